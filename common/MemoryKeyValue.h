// Settings held in memory only, as text the way the program's store keeps them (tests and tools).
#pragma once

#include <climits>
#include <cstdlib>
#include <map>
#include <string>

#include "common/KeyValue.h"

namespace ph {

// Keeps settings in a map as text, whatever type they were written with, and converts them when
// they are read. A value may therefore be written as one type and read as another, and the
// caller's default serves only for an absent key. Batches are left to the base class, so each
// write lands at once.
class MemoryKeyValue : public KeyValue {
  public:
    int getInt(const std::string& key, int def = 0) override {
        auto it = values.find(key);
        if (it == values.end()) return def;
        const long long v = std::strtoll(it->second.c_str(), nullptr, 10);
        // Saturates: "3000000000" reads as INT_MAX. Text that does not start with a number reads
        // as 0, not as def.
        return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
    }
    bool getBool(const std::string& key, bool def = false) override {
        auto it = values.find(key);
        if (it == values.end()) return def;
        if (it->second == "true" || it->second == "false") return it->second == "true";
        // Other text counts by its number: "2" is true, "yes" is false.
        return getInt(key) != 0;
    }
    std::string getString(const std::string& key, const std::string& def = "") override {
        auto it = values.find(key);
        return it == values.end() ? def : it->second;
    }
    // A key holding empty text still counts as present.
    bool hasKey(const std::string& key) override { return values.count(key) != 0; }

    void setInt(const std::string& key, int value) override { values[key] = std::to_string(value); }
    void setBool(const std::string& key, bool value) override { values[key] = value ? "true" : "false"; }
    void setString(const std::string& key, const std::string& value) override { values[key] = value; }
    // Nothing is held back, so only the calls are counted.
    void flush() override { ++flushes; }

    std::map<std::string, std::string> values;  // every key and its text
    int flushes = 0;
};

}  // namespace ph
