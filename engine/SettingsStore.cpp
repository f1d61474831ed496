// The settings store over SQLite (WAL journal, synchronous=NORMAL); every value is read once at open.
#include "engine/SettingsStore.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>

#include "engine/Clock.h"
#include "engine/Log.h"

namespace ph {
namespace {
// Makes the folders from the top down: for "a/b/c" it tries "a", "a/b" and "a/b/c". A leading
// slash leaves cur empty at first, and that step is skipped.
bool makeDirs(const std::string& dir) {
    std::string cur;
    for (size_t i = 0; i <= dir.size(); ++i) {
        if (i == dir.size() || dir[i] == '/') {
            // A name that exists already is accepted here even if it is a plain file; the next
            // mkdir or the stat at the end then fails on it.
            if (!cur.empty() && ::mkdir(cur.c_str(), 0755) != 0 && errno != EEXIST) return false;
        }
        if (i < dir.size()) cur += dir[i];
    }
    struct stat st;
    return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
// lstat does not follow links, so a link that points nowhere still counts as present and its name
// as taken.
bool exists(const std::string& p) {
    struct stat st;
    return ::lstat(p.c_str(), &st) == 0;
}
// stat follows links, so a link to a folder counts as a folder.
bool isFolder(const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
// A journal that is not empty and does not start with the journal's magic number is garbage.
bool garbageJournal(const std::string& wal) {
    std::ifstream in(wal, std::ios::binary);
    if (!in) return false;
    unsigned char head[4] = {};
    in.read(reinterpret_cast<char*>(head), 4);
    // An empty journal is normal and passes; one to three bytes cannot hold the magic number and
    // do not.
    if (in.gcount() == 0) return false;
    if (in.gcount() < 4) return true;
    // Put together byte by byte, highest first, so the result is the same on hosts of either byte
    // order.
    const uint32_t magic =
        (uint32_t(head[0]) << 24) | (uint32_t(head[1]) << 16) | (uint32_t(head[2]) << 8) | uint32_t(head[3]);
    return magic != 0x377f0682u && magic != 0x377f0683u;
}
// A file name as an SQLite URI path.
std::string uriOf(const std::string& path) {
    std::string out = "file:";
    for (unsigned char c : path) {
        // '%', '?' and '#' have a meaning of their own in a URI, and blanks, control and non-ASCII
        // bytes may not stand bare: "my db" becomes "my%20db". The unsigned char keeps each escape
        // to two digits, which with '%' and the end mark fill buf exactly.
        if (c == '%' || c == '?' || c == '#' || c < 0x21 || c >= 0x7f) {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}
// Moves path and its journal files aside; returns where it went, or "" when it could not be moved.
std::string moveAside(const std::string& path) {
    const std::string aside = SettingsStore::asideName(path);
    // The database goes first: if it cannot be moved, its journal files stay beside it.
    if (std::rename(path.c_str(), aside.c_str()) != 0) return "";
    // SQLite finds these files by the database's name plus the suffix. Under the new name they
    // still belong to the moved file, and a new database at path does not meet an old journal.
    for (const char* extra : {"-wal", "-shm"}) {
        std::string p = path + extra;
        if (exists(p)) std::rename(p.c_str(), (aside + extra).c_str());
    }
    return aside;
}
}  // namespace

SettingsStore::~SettingsStore() {
    close();
}

bool SettingsStore::keepsWrites() const {
    return db_ != nullptr && !readOnly_;
}

std::string SettingsStore::asideName(const std::string& path) {
    char stamp[32];
    std::time_t now = static_cast<std::time_t>(wallSeconds());
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::gmtime(&now));
    std::string aside = path + ".damaged-" + stamp;
    // Two moves within one second share a stamp, so "-1", "-2" and so on are added until the name
    // is free.
    for (int n = 1; exists(aside); ++n) aside = path + ".damaged-" + stamp + "-" + std::to_string(n);
    return aside;
}

void SettingsStore::finalize() {
    // sqlite3_finalize takes null without harm, so this also works after a prepare that stopped
    // halfway; clearing the pointers lets it be called again.
    for (sqlite3_stmt** st : {&put_, &putMany_, &del_, &begin_, &commit_, &rollback_}) {
        sqlite3_finalize(*st);
        *st = nullptr;
    }
}

void SettingsStore::close() {
    // open and openPath both come through here, so a landing callback has to be set after opening,
    // not before.
    landing_ = nullptr;
    // A batch still open is dropped, not committed.
    if (db_ && inBatch_ && sqlBatch_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    // Statements go before the connection: sqlite3_close refuses to close one that still has any.
    finalize();
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    cache_.clear();
    undo_.clear();
    inBatch_ = sqlBatch_ = false;
    ready_ = readOnly_ = failLogged_ = false;
    writes_ = 0;
}

SettingsStore::Check SettingsStore::classify(int rc, bool permitted) {
    // The low byte is the primary code: SQLITE_IOERR_READ is 266, and 266 & 0xff is 10,
    // SQLITE_IOERR, which ends in the default case.
    switch (rc & 0xff) {
        // A full disk, a lock or a lack of memory says nothing against the file, so it must not be
        // judged damaged: open would move it aside.
        case SQLITE_FULL:
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
            return Check::ReadOnly;
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            // Refused although the files may be written: the file itself says no.
            return permitted ? Check::Damaged : Check::ReadOnly;
        default:
            return Check::Damaged;
    }
}

bool SettingsStore::prepare() {
    // An upsert changes a present row in place; a replace would delete it and insert it anew.
    if (sqlite3_prepare_v2(db_,
                           "INSERT INTO settings(key, value) VALUES(?1, ?2) "
                           "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                           -1, &put_, nullptr) != SQLITE_OK)
        return false;
    // The parameters are numbered by position: row k has its key at 2k + 1 and its value at 2k +
    // 2, which writeBatch relies on.
    std::string many = "INSERT INTO settings(key, value) VALUES";
    for (size_t k = 0; k < kRowsAStatement; ++k) many += k ? ", (?, ?)" : " (?, ?)";
    many += " ON CONFLICT(key) DO UPDATE SET value = excluded.value";
    if (sqlite3_prepare_v2(db_, many.c_str(), -1, &putMany_, nullptr) != SQLITE_OK) return false;
    // The batch's own statements, prepared once rather than parsed at every save.
    return sqlite3_prepare_v2(db_, "DELETE FROM settings WHERE key = ?1", -1, &del_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_, "BEGIN IMMEDIATE", -1, &begin_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_, "COMMIT", -1, &commit_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_, "ROLLBACK", -1, &rollback_, nullptr) == SQLITE_OK;
}

bool SettingsStore::run(sqlite3_stmt* st) {
    ++steps_;
    // Only for statements that give no rows; a row would count as failure.
    const bool done = sqlite3_step(st) == SQLITE_DONE;
    // Reset after a failure too, since SQLite refuses to bind to a statement that is still in the
    // middle of a step.
    sqlite3_reset(st);
    return done;
}

// Bound without a copy: key and value outlive the step, and every use binds afresh.
void SettingsStore::bind(sqlite3_stmt* st, int at, const std::string& text) {
    sqlite3_bind_text(st, at, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

bool SettingsStore::writeRow(const std::string& key, const std::optional<std::string>& value) {
    // No value means delete. Deleting a key that has no row still succeeds.
    sqlite3_stmt* st = value ? put_ : del_;
    bind(st, 1, key);
    if (value) bind(st, 2, *value);
    return run(st);
}

bool SettingsStore::writeBatch() {
    // Pointers to the keys in undo_ and to the current values, so neither may change before the
    // statements below have run.
    std::vector<std::pair<const std::string*, const std::string*>> puts;
    for (const auto& [key, old] : undo_) {
        const std::string* now = find(key);
        // undo_ holds the value from before the batch. A key that went from "a" to "b" and back to
        // "a" is skipped, and so is one both added and removed within the batch.
        if (now ? old && *old == *now : !old) continue;  // back to what the file holds
        if (!now) {
            if (!writeRow(key, std::nullopt)) return false;
            continue;
        }
        puts.emplace_back(&key, now);
    }
    size_t i = 0;
    // Full groups share one statement and the rest go singly: if kRowsAStatement were 8, 19 rows
    // would take two grouped statements and three single ones.
    for (; i + kRowsAStatement <= puts.size(); i += kRowsAStatement) {
        for (size_t k = 0; k < kRowsAStatement; ++k) {
            bind(putMany_, static_cast<int>(2 * k + 1), *puts[i + k].first);
            bind(putMany_, static_cast<int>(2 * k + 2), *puts[i + k].second);
        }
        if (!run(putMany_)) return false;
    }
    for (; i < puts.size(); ++i)
        if (!writeRow(*puts[i].first, *puts[i].second)) return false;
    return true;
}

bool SettingsStore::load() {
    cache_.clear();
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, value FROM settings", -1, &q, nullptr) != SQLITE_OK)
        return false;
    int rc;
    while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
        auto* k = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
        auto* v = reinterpret_cast<const char*>(sqlite3_column_text(q, 1));
        // The column text lasts only until the next step, so it is stored now; a null value
        // becomes an empty string.
        if (k) cache_[k] = v ? v : "";
    }
    sqlite3_finalize(q);
    // The loop also ends on an error, so only SQLITE_DONE proves that every row was read.
    return rc == SQLITE_DONE;
}

SettingsStore::Check SettingsStore::trialWrite() {
    // Takes the write lock and writes a row, then rolls it back: a refusal shows up now rather
    // than at the first save, and the file keeps no trace.
    int rc = sqlite3_exec(db_,
                          "BEGIN IMMEDIATE;"
                          "INSERT OR REPLACE INTO settings(key, value) VALUES(' trial', '');",
                          nullptr, nullptr, nullptr);
    // Read before the ROLLBACK, which replaces the connection's error code.
    const int err = rc == SQLITE_OK ? SQLITE_OK : sqlite3_extended_errcode(db_);
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return err == SQLITE_OK ? Check::Good : classify(err, true);
}

// On Good the connection stays open with its statements prepared. On ReadOnly the values are in
// cache_ and the connection is closed. On any other result db_ is null and the caller chooses what
// to try next.
SettingsStore::Check SettingsStore::openPath(const std::string& path, bool writable, bool immutable) {
    close();
    auto fail = [this](Check c) {
        finalize();
        // SQLite usually hands out a connection even when opening fails, and it must be closed all
        // the same.
        if (db_) sqlite3_close(db_);
        db_ = nullptr;
        return c;
    };
    auto error = [this, writable, &fail]() {
        // The code lives in the connection, so it is fetched before fail closes it.
        const int rc = sqlite3_extended_errcode(db_);
        // Read-only, a journal that cannot be opened is no damage: the caller reads the file as it stands.
        if (!writable && (rc & 0xff) != SQLITE_CORRUPT && (rc & 0xff) != SQLITE_NOTADB)
            return fail(Check::Unopenable);
        return fail(classify(rc, writable));
    };
    const int flags =
        (writable ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY | SQLITE_OPEN_URI) |
        SQLITE_OPEN_NOMUTEX;
    // Only a read-only open uses a URI, since immutable can be given only as a URI parameter; a
    // writable path is passed as it is.
    const std::string name =
        writable || path == ":memory:" ? path : uriOf(path) + (immutable ? "?immutable=1" : "");
    if (sqlite3_open_v2(name.c_str(), &db_, flags, nullptr) != SQLITE_OK) return fail(Check::Unopenable);
    // Another connection's lock is waited for up to 250 ms before a call gives SQLITE_BUSY.
    sqlite3_busy_timeout(db_, 250);
    sqlite3_extended_result_codes(db_, 1);
    // Opening alone does not read the file, so content that is no database first shows at the
    // statements from here on.
    if (writable && sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr,
                                 nullptr) != SQLITE_OK)
        return error();
    sqlite3_stmt* q = nullptr;
    // The full check: the quick one misses damage inside pages that a later write then trips over.
    if (sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &q, nullptr) != SQLITE_OK) return error();
    int rc = sqlite3_step(q);
    // A sound database answers with the single row "ok", a damaged one with descriptions of its
    // faults. The text is compared before the finalize frees it.
    const bool ok = rc == SQLITE_ROW && sqlite3_column_text(q, 0) &&
                    std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)), "ok") == 0;
    sqlite3_finalize(q);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return error();
    if (!ok) return fail(Check::Damaged);
    if (writable && sqlite3_exec(db_,
                                 "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, "
                                 "value TEXT NOT NULL) WITHOUT ROWID;",
                                 nullptr, nullptr, nullptr) != SQLITE_OK)
        return error();
    if (!load()) {
        // A store made by this program always has the table; a readable file without it is not ours.
        return error();
    }
    if (!writable) {
        // All values are in cache_ by now, so the connection is not needed. Calling close() here
        // would empty that cache.
        sqlite3_close(db_);
        db_ = nullptr;
        return Check::ReadOnly;
    }
    if (Check t = trialWrite(); t != Check::Good) {
        // As above, the loaded values are kept while the connection goes, and the game can play
        // from them.
        if (t == Check::ReadOnly) {
            sqlite3_close(db_);
            db_ = nullptr;
        }
        return t == Check::ReadOnly ? Check::ReadOnly : fail(t);
    }
    if (!prepare()) return error();
    return Check::Good;
}

bool SettingsStore::open(const std::string& dir) {
    close();
    if (dir.empty()) {
        log("settings: no data folder given");
        return false;
    }
    // A link that points nowhere also lands here: it exists, but is no folder.
    if (exists(dir) && !isFolder(dir)) {
        const std::string aside = asideName(dir);
        if (std::rename(dir.c_str(), aside.c_str()) != 0) {
            log("settings: \"%s\" is not a folder and cannot be moved aside: %s", dir.c_str(),
                std::strerror(errno));
            return false;
        }
        log("settings: \"%s\" is not a folder; moved it to \"%s\" and started a new store", dir.c_str(),
            aside.c_str());
    }
    if (!makeDirs(dir)) {
        log("settings: cannot use the data folder \"%s\": %s", dir.c_str(), std::strerror(errno));
        return false;
    }
    const std::string path = dir + "/settings.db";
    const bool folderWritable = ::access(dir.c_str(), W_OK | X_OK) == 0;
    const bool present = exists(path);
    // The folder's rights count as well as the file's, because SQLite creates the journal files
    // beside the database.
    const bool writable = folderWritable && (!present || ::access(path.c_str(), W_OK) == 0);
    const std::string wal = path + "-wal";
    if (folderWritable && present && garbageJournal(wal)) {
        const std::string aside = asideName(wal);
        if (std::rename(wal.c_str(), aside.c_str()) == 0) {
            // The "-shm" file is an index into the journal just moved away, so it goes too; SQLite
            // builds a new one.
            std::remove((path + "-shm").c_str());
            log("settings: the journal \"%s\" is damaged; moved it to \"%s\"", wal.c_str(), aside.c_str());
        }
    }
    Check c = openPath(path, writable);
    // A read-only folder without the journal's shared memory: read the file as it stands.
    if (c == Check::Unopenable && !writable && present) c = openPath(path, false, true);
    // With no file to read and no right to make one, there is nothing to move aside either.
    if (c != Check::Good && c != Check::ReadOnly && !present && !writable) {
        log("settings: the data folder \"%s\" cannot be written; progress will not be kept", dir.c_str());
        return openInMemory();
    }
    switch (c) {
        case Check::Good:
            path_ = path;
            ready_ = true;
            return true;
        case Check::ReadOnly:
            path_ = path;
            ready_ = readOnly_ = true;
            log("settings: \"%s\" cannot be written; playing from it, but progress will not be kept",
                path.c_str());
            return true;
        case Check::Damaged:
        case Check::Unopenable:
            break;
    }
    // Moving the file aside would need a writable folder.
    if (!writable) {
        log("settings: \"%s\" is not a usable database and its folder cannot be written; progress will not "
            "be kept",
            path.c_str());
        return openInMemory();
    }
    const std::string aside = moveAside(path);
    if (aside.empty()) {
        log("settings: \"%s\" is not a usable database and cannot be moved aside; progress will not be kept",
            path.c_str());
        return openInMemory();
    }
    // The name is free now, so this open creates an empty database there.
    if (openPath(path, true) != Check::Good) {
        log("settings: \"%s\" is not a usable database; moved it to \"%s\", but no new one can be started; "
            "progress will not be kept",
            path.c_str(), aside.c_str());
        return openInMemory();
    }
    log("settings: \"%s\" is not a usable database; moved it to \"%s\" and started a new one", path.c_str(),
        aside.c_str());
    path_ = path;
    ready_ = true;
    return true;
}

bool SettingsStore::openInMemory() {
    // The same path as for a file, so the table, the statements and batches work alike. openPath
    // begins with close(), which resets the fields, so path_ and ready_ are set after it.
    if (openPath(":memory:", true) != Check::Good) return false;
    path_ = ":memory:";
    ready_ = true;
    return true;
}

void SettingsStore::failed(const char* what) {
    // Logged once per opened store; close() clears the flag.
    if (failLogged_) return;
    failLogged_ = true;
    log("settings: %s: %s; progress of this run is kept in memory only", what,
        db_ ? sqlite3_errmsg(db_) : "no database");
}

void SettingsStore::write(const std::string& key, const std::optional<std::string>& value) {
    // Setting a key to the value it has costs no disk write.
    if (!changes(key, value)) return;
    // In a batch the changed keys land together at the commit.
    if (keepsWrites() && !inBatch_) {
        if (landing_) landing_();
        if (!writeRow(key, value)) failed(("cannot write \"" + key + "\"").c_str());
    }
    // Kept in memory even when the row could not be written, so this run goes on with the new
    // value.
    keep(key, value);
}

bool SettingsStore::beginBatch() {
    if (!ready_) find("");
    // Batches do not nest: the inner caller gets false, and the outer batch stays open.
    if (inBatch_) return false;
    inBatch_ = true;
    sqlBatch_ = false;
    if (keepsWrites()) {
        // BEGIN IMMEDIATE takes the write lock at once, so a store locked by another connection is
        // noticed here and not at the commit.
        sqlBatch_ = run(begin_);
        // Without a transaction the batch stays in memory rather than landing in pieces.
        if (!sqlBatch_) failed("cannot start a transaction");
    }
    return true;
}

bool SettingsStore::commitBatch() {
    if (!inBatch_) return false;
    inBatch_ = false;
    // With no transaction the new values are already in memory, so ending the batch only drops the
    // record for undoing it.
    if (!sqlBatch_) {
        undo_.clear();
        return true;
    }
    sqlBatch_ = false;
    if (landing_) landing_();
    // COMMIT runs only when every row was written. undo_ is cleared after this, since writeBatch
    // works from it.
    const bool landed = writeBatch() && run(commit_);
    undo_.clear();
    if (landed) return true;
    // Logged before the rollback, which would replace SQLite's error message.
    failed("a batch was not committed");
    run(rollback_);
    return false;
}

void SettingsStore::rollbackBatch() {
    if (!inBatch_) return;
    // The transaction holds no rows yet, as they are written only at the commit; this gives back
    // the write lock.
    if (sqlBatch_) run(rollback_);
    inBatch_ = sqlBatch_ = false;
    undoBatch();
}

}  // namespace ph
