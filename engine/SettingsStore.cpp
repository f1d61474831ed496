// The settings store over SQLite (WAL journal, synchronous=NORMAL); every value is read once at open.
#include "engine/SettingsStore.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "engine/Clock.h"
#include "engine/Log.h"

namespace ph {
namespace {
bool makeDirs(const std::string& dir) {
    std::string cur;
    for (size_t i = 0; i <= dir.size(); ++i) {
        if (i == dir.size() || dir[i] == '/') {
            if (!cur.empty() && ::mkdir(cur.c_str(), 0755) != 0 && errno != EEXIST) return false;
        }
        if (i < dir.size()) cur += dir[i];
    }
    return true;
}
bool exists(const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0;
}
}  // namespace

SettingsStore& SettingsStore::getInstance() {
    static SettingsStore s;
    return s;
}

SettingsStore::~SettingsStore() {
    close();
}

void SettingsStore::finalize() {
    sqlite3_finalize(put_);
    sqlite3_finalize(del_);
    put_ = del_ = nullptr;
}

void SettingsStore::close() {
    finalize();
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    cache_.clear();
    inBatch_ = false;
}

bool SettingsStore::prepare() {
    const char* schema =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=NORMAL;"
        "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);";
    if (sqlite3_exec(db_, schema, nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    if (sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO settings(key, value) VALUES(?1, ?2)", -1, &put_,
                           nullptr) != SQLITE_OK)
        return false;
    if (sqlite3_prepare_v2(db_, "DELETE FROM settings WHERE key = ?1", -1, &del_, nullptr) != SQLITE_OK)
        return false;
    return load();
}

bool SettingsStore::load() {
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, value FROM settings", -1, &q, nullptr) != SQLITE_OK)
        return false;
    int rc;
    while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
        auto* k = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
        auto* v = reinterpret_cast<const char*>(sqlite3_column_text(q, 1));
        if (k) cache_[k] = v ? v : "";
    }
    sqlite3_finalize(q);
    return rc == SQLITE_DONE;
}

bool SettingsStore::openPath(const std::string& path) {
    close();
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        if (db_) sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    if (!prepare()) {
        close();
        return false;
    }
    path_ = path;
    writes_ = 0;
    return true;
}

bool SettingsStore::open(const std::string& dir) {
    if (!makeDirs(dir)) {
        log("settings: cannot create the data folder \"%s\"; keeping settings in memory", dir.c_str());
        return openInMemory();
    }
    std::string path = dir + "/settings.db";
    if (openPath(path)) return true;
    // Damaged: keep the old file aside for inspection and start a fresh store.
    char stamp[32];
    std::time_t now = static_cast<std::time_t>(wallSeconds());
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::gmtime(&now));
    std::string aside = path + ".damaged-" + stamp;
    for (int n = 1; exists(aside); ++n) aside = path + ".damaged-" + stamp + "-" + std::to_string(n);
    if (std::rename(path.c_str(), aside.c_str()) != 0) {
        log("settings: \"%s\" is not a usable database and cannot be moved aside; keeping settings in memory",
            path.c_str());
        return openInMemory();
    }
    for (const char* extra : {"-wal", "-shm"}) {
        std::string p = path + extra;
        if (exists(p)) std::rename(p.c_str(), (aside + extra).c_str());
    }
    log("settings: \"%s\" is not a usable database; moved it to \"%s\" and started a new one", path.c_str(),
        aside.c_str());
    if (openPath(path)) return true;
    log("settings: cannot start a new database at \"%s\"; keeping settings in memory", path.c_str());
    return openInMemory();
}

bool SettingsStore::openInMemory() {
    if (!openPath(":memory:")) return false;
    path_ = ":memory:";
    return true;
}

const std::string* SettingsStore::find(const std::string& key) {
    if (!db_) {
        log("settings: store used before it was opened; keeping settings in memory");
        openInMemory();
    }
    auto it = cache_.find(key);
    return it == cache_.end() ? nullptr : &it->second;
}

int SettingsStore::parseInt(const std::string& text) {
    const char* p = text.c_str();
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' || *p == '\v') ++p;
    bool neg = false;
    if (*p == '+' || *p == '-') neg = *p++ == '-';
    long long v = 0;
    while (*p >= '0' && *p <= '9') {
        v = v * 10 + (*p++ - '0');
        if (v > static_cast<long long>(INT_MAX) + 1) break;
    }
    if (neg) v = -v;
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

int SettingsStore::getIntegerForKey(const std::string& key, int def) {
    const std::string* v = find(key);
    return v ? parseInt(*v) : def;
}

bool SettingsStore::getBoolForKey(const std::string& key, bool def) {
    const std::string* v = find(key);
    if (!v) return def;
    if (*v == "true") return true;
    if (*v == "false") return false;
    return parseInt(*v) != 0;
}

double SettingsStore::getDoubleForKey(const std::string& key, double def) {
    const std::string* v = find(key);
    if (!v) return def;
    double d = std::strtod(v->c_str(), nullptr);
    return std::isfinite(d) ? d : def;
}

float SettingsStore::getFloatForKey(const std::string& key, float def) {
    return static_cast<float>(getDoubleForKey(key, def));
}

std::string SettingsStore::getStringForKey(const std::string& key, const std::string& def) {
    const std::string* v = find(key);
    return v ? *v : def;
}

bool SettingsStore::hasKey(const std::string& key) {
    return find(key) != nullptr;
}

void SettingsStore::write(const std::string& key, const std::string& value) {
    if (!db_) find(key);  // opens the in-memory fallback
    auto it = cache_.find(key);
    if (it != cache_.end() && it->second == value) return;  // unchanged: nothing to write
    sqlite3_reset(put_);
    sqlite3_bind_text(put_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(put_, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(put_) != SQLITE_DONE) {
        log("settings: cannot write \"%s\": %s", key.c_str(), sqlite3_errmsg(db_));
    }
    sqlite3_reset(put_);
    cache_[key] = value;
    ++writes_;
}

void SettingsStore::setIntegerForKey(const std::string& key, int v) {
    write(key, std::to_string(v));
}
void SettingsStore::setBoolForKey(const std::string& key, bool v) {
    write(key, v ? "true" : "false");
}
void SettingsStore::setDoubleForKey(const std::string& key, double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    write(key, buf);
}
void SettingsStore::setFloatForKey(const std::string& key, float v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    write(key, buf);
}
void SettingsStore::setStringForKey(const std::string& key, const std::string& v) {
    write(key, v);
}

void SettingsStore::deleteValueForKey(const std::string& key) {
    if (!find(key)) return;
    sqlite3_reset(del_);
    sqlite3_bind_text(del_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(del_) != SQLITE_DONE)
        log("settings: cannot delete \"%s\": %s", key.c_str(), sqlite3_errmsg(db_));
    sqlite3_reset(del_);
    cache_.erase(key);
    ++writes_;
}

bool SettingsStore::beginBatch() {
    if (!db_) find("");
    if (inBatch_) return false;
    inBatch_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    return inBatch_;
}

bool SettingsStore::commitBatch() {
    if (!inBatch_) return false;
    inBatch_ = false;
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    log("settings: batch not committed: %s", sqlite3_errmsg(db_));
    rollbackBatch();
    return false;
}

void SettingsStore::rollbackBatch() {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    inBatch_ = false;
    // The cache may hold values of the dropped batch: read the truth again.
    cache_.clear();
    load();
}

std::map<std::string, std::string> SettingsStore::all() const {
    return std::map<std::string, std::string>(cache_.begin(), cache_.end());
}

}  // namespace ph
