// What every settings store shares, whatever keeps its values: the typed reads and writes of the text.
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/Log.h"
#include "engine/SettingsStore.h"

namespace ph {

// Serves typed settings from an in-memory map of text, so a read is a lookup plus a conversion.
// The getters go through find, which falls back to a memory-only store when nothing was opened;
// the setters turn their value into text and hand it to write. A change has two halves that must
// run in order: changes compares with the old value and records it for a running batch, then keep
// alters the map. undoBatch puts the recorded values back.
SettingsStore& SettingsStore::getInstance() {
    static SettingsStore s;
    return s;
}

// The pointer reaches into cache_ and is dead once the key is erased. Null means an absent key,
// which is not the same as a stored empty text.
const std::string* SettingsStore::find(const std::string& key) {
    if (!ready_) {
        log("settings: store used before it was opened; keeping settings in memory");
        openInMemory();
    }
    auto it = cache_.find(key);
    return it == cache_.end() ? nullptr : &it->second;
}

bool SettingsStore::changes(const std::string& key, const std::optional<std::string>& value) {
    const std::string* old = find(key);
    // With a value stored, only an equal text is no change; with none stored, only a delete is.
    if (old ? value && *old == *value : !value) return false;
    if (inBatch_) {
        // The value before the batch, taken at the key's first change in it.
        auto [it, first] = undo_.try_emplace(key);
        // Later changes in the batch find the entry already there, so 0 set to 1 and then to 2
        // still rolls back to 0. An entry left without a value marks a key the batch added, which
        // undoBatch erases.
        if (first && old) it->second = *old;
    }
    return true;
}

void SettingsStore::keep(const std::string& key, const std::optional<std::string>& value) {
    if (value) {
        cache_[key] = *value;
    } else {
        cache_.erase(key);
    }
    ++writes_;
}

void SettingsStore::undoBatch() {
    for (auto& [key, old] : undo_) {
        if (old) {
            cache_[key] = *old;
        } else {
            cache_.erase(key);
        }
    }
    undo_.clear();
}

int SettingsStore::parseInt(const std::string& text) {
    const char* p = text.c_str();
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' || *p == '\v') ++p;
    bool neg = false;
    if (*p == '+' || *p == '-') neg = *p++ == '-';
    long long v = 0;
    while (*p >= '0' && *p <= '9') {
        v = v * 10 + (*p++ - '0');
        // Stopping here keeps v far from overflow however many digits follow, yet lets the
        // magnitude 2147483648 through, so that INT_MIN parses exactly.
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
    // Any other text is read as a number: "1" is true, while "0", "yes" and an empty text are
    // false rather than def.
    return parseInt(*v) != 0;
}

double SettingsStore::getDoubleForKey(const std::string& key, double def) {
    const std::string* v = find(key);
    if (!v) return def;
    double d = std::strtod(v->c_str(), nullptr);
    // Text that is no number gives 0 from strtod, not def; def only replaces an infinity or a NaN.
    return std::isfinite(d) ? d : def;
}

std::string SettingsStore::getStringForKey(const std::string& key, const std::string& def) {
    const std::string* v = find(key);
    return v ? *v : def;
}

bool SettingsStore::hasKey(const std::string& key) {
    return find(key) != nullptr;
}

void SettingsStore::setIntegerForKey(const std::string& key, int v) {
    write(key, std::to_string(v));
}
void SettingsStore::setBoolForKey(const std::string& key, bool v) {
    write(key, std::string(v ? "true" : "false"));
}
void SettingsStore::setStringForKey(const std::string& key, const std::string& v) {
    write(key, v);
}

void SettingsStore::deleteValueForKey(const std::string& key) {
    write(key, std::nullopt);
}

// Reads cache_ directly, so unlike the getters it does not open a store by itself.
std::map<std::string, std::string> SettingsStore::all() const {
    return std::map<std::string, std::string>(cache_.begin(), cache_.end());
}

}  // namespace ph
