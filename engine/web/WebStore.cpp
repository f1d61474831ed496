// The settings store in the browser: every value of a store lives in one item of the page's localStorage,
// a JSON object of key and text, written whole for each transaction, so that a batch lands complete or
// not at all. A store that cannot be read or written there (storage denied, full) plays on from memory.
#include <cstdlib>
#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/Clock.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"

// In library_web_store.js.
extern "C" {
// Loads the whole store into a memory cache on open and writes it back as one JSON text, so reads
// never go to the page. A write outside a batch lands at once; inside one it stays in the cache
// until commitBatch lands it or rollbackBatch undoes it. When the page's storage fails on open,
// the store runs under the path ":memory:", which keepsWrites uses to skip landing.
char* ph_web_storage_get(const char* name, char** error);
char* ph_web_storage_set(const char* name, const char* text);
}

namespace ph {
namespace {

// Takes over a text allocated on the C side: copies it, then frees it. A null pointer gives an
// empty string, so callers need no check of their own.
std::string taken(char* text) {
    std::string s = text ? text : "";
    std::free(text);
    return s;
}

std::string itemOf(const std::string& dir) {
    return dir + "/settings";
}

}  // namespace

SettingsStore::~SettingsStore() {
    close();
}

bool SettingsStore::keepsWrites() const {
    return ready_ && !readOnly_ && path_ != ":memory:";
}

std::string SettingsStore::asideName(const std::string& path) {
    char stamp[32];
    std::time_t now = static_cast<std::time_t>(wallSeconds());
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::gmtime(&now));
    return path + ".damaged-" + stamp;
}

// Forgets everything without landing it, so an uncommitted batch is lost here. Clearing
// failLogged_ lets the next store report its own first failure.
void SettingsStore::close() {
    landing_ = nullptr;
    cache_.clear();
    undo_.clear();
    path_.clear();
    inBatch_ = sqlBatch_ = false;
    ready_ = readOnly_ = failLogged_ = false;
    writes_ = 0;
}

bool SettingsStore::open(const std::string& dir) {
    close();
    if (dir.empty()) {
        log("settings: no data folder given");
        return false;
    }
    const std::string item = itemOf(dir);
    char* error = nullptr;
    const std::string text = taken(ph_web_storage_get(item.c_str(), &error));
    if (error) {
        log("settings: the browser's storage cannot be used (%s); progress will not be kept",
            taken(error).c_str());
        return openInMemory();
    }
    Json values;
    std::string why;
    // Empty text counts as a new store, not a damaged one. Otherwise the text must be a JSON
    // object, and the loop below also demands string values: {"a":1} parses but is set aside.
    bool good = text.empty() || (Json::parse(text, values, why) && values.view().isObject());
    if (good) {
        for (const auto& member : values.view().value().items()) good = good && member.value().is_string();
    }
    if (!good) {
        // Kept beside it under another name, never deleted.
        const std::string aside = asideName(item);
        if (char* e = ph_web_storage_set(aside.c_str(), text.c_str())) {
            log("settings: \"%s\" is not a usable store and cannot be kept aside (%s); progress will not be "
                "kept",
                item.c_str(), taken(e).c_str());
            return openInMemory();
        }
        log("settings: \"%s\" is not a usable store; moved it to \"%s\" and started a new one", item.c_str(),
            aside.c_str());
        values = Json::object();
    }
    if (!text.empty() && good) {
        for (const auto& member : values.view().value().items())
            cache_[member.key()] = member.value().get<std::string>();
    }
    path_ = item;
    ready_ = true;
    // Replaces the damaged item only after its copy was written. path_ and ready_ must be set
    // first, as land() writes to path_. A refused write is logged, and open still succeeds.
    if (!good) land();
    return true;
}

bool SettingsStore::openInMemory() {
    close();
    path_ = ":memory:";
    ready_ = true;
    return true;
}

void SettingsStore::failed(const char* what) {
    if (failLogged_) return;
    failLogged_ = true;
    log("settings: %s; progress of this run is kept in memory only", what);
}

// Writes every value again, whichever one changed, because the item holds them all.
bool SettingsStore::land() {
    if (landing_) landing_();
    Json values = Json::object();
    for (auto& [key, value] : all()) values.set(key, Json(value));
    if (char* e = ph_web_storage_set(path_.c_str(), values.dump().c_str())) {
        failed(("the browser's storage refused a write (" + taken(e) + ")").c_str());
        return false;
    }
    return true;
}

void SettingsStore::write(const std::string& key, const std::optional<std::string>& value) {
    if (!changes(key, value)) return;
    keep(key, value);
    if (keepsWrites() && !inBatch_) land();
}

// False means a batch is already open. The caller must then leave the commit to whoever began it.
bool SettingsStore::beginBatch() {
    if (!ready_) find("");
    if (inBatch_) return false;
    inBatch_ = true;
    return true;
}

bool SettingsStore::commitBatch() {
    if (!inBatch_) return false;
    inBatch_ = false;
    const bool changed = !undo_.empty();
    undo_.clear();
    // A batch that changed nothing succeeds without touching the page. If landing fails the result
    // is false, yet the cache keeps the new values because undo_ is already empty.
    return !changed || !keepsWrites() || land();
}

void SettingsStore::rollbackBatch() {
    if (!inBatch_) return;
    inBatch_ = false;
    undoBatch();
}

}  // namespace ph
