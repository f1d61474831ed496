// Stored settings for the game fuzz targets: text under string keys, read as the real store reads it.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "common/MemoryKeyValue.h"
#include "engine/SettingsStore.h"

namespace phfuzz {

// Settings as the store holds them: text under string keys. The input gives one "KEY VALUE" per line
// (the value is the rest of the line); ints are read as the real store reads them.
class StoredText {
  public:
    explicit StoredText(std::string_view text) {
        size_t pos = 0;
        while (pos < text.size()) {
            size_t end = text.find('\n', pos);
            if (end == std::string_view::npos) end = text.size();
            std::string_view line = text.substr(pos, end - pos);
            pos = end + 1;
            const size_t blank = line.find(' ');
            if (blank == std::string_view::npos) continue;
            values_[std::string(line.substr(0, blank))] = std::string(line.substr(blank + 1));
        }
    }
    bool has(const std::string& key) const { return values_.count(key) != 0; }
    int getInt(const std::string& key, int def = 0) const {
        auto it = values_.find(key);
        return it == values_.end() ? def : ph::SettingsStore::parseInt(it->second);
    }
    void setInt(const std::string& key, int value) { values_[key] = std::to_string(value); }
    const std::map<std::string, std::string>& values() const { return values_; }

  private:
    std::map<std::string, std::string> values_;
};

// The same settings as the key-value store the games' rules take, ints read as the real store reads them.
class StoredKeyValue : public ph::MemoryKeyValue {
  public:
    explicit StoredKeyValue(std::string_view text) { values = StoredText(text).values(); }
    int getInt(const std::string& key, int def = 0) override {
        auto it = values.find(key);
        return it == values.end() ? def : ph::SettingsStore::parseInt(it->second);
    }
};

}  // namespace phfuzz
