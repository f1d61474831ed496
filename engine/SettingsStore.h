// The persistent key/value settings store: text values under string keys in an SQLite database.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace ph {

class SettingsStore {
  public:
    static SettingsStore& getInstance();

    // Opens (or creates) dir/settings.db. A damaged database is moved aside, logged, and a new one started.
    bool open(const std::string& dir);
    // A store that lives in memory only (tests, or when no data folder can be opened).
    bool openInMemory();
    void close();
    bool isOpen() const { return db_ != nullptr; }
    const std::string& path() const { return path_; }

    // Typed reads of the stored text; def for a key never written.
    int getIntegerForKey(const std::string& key, int def = 0);
    bool getBoolForKey(const std::string& key, bool def = false);
    float getFloatForKey(const std::string& key, float def = 0);
    double getDoubleForKey(const std::string& key, double def = 0);
    std::string getStringForKey(const std::string& key, const std::string& def = "");
    bool hasKey(const std::string& key);

    // Each write is committed at once.
    void setIntegerForKey(const std::string& key, int v);
    void setBoolForKey(const std::string& key, bool v);
    void setFloatForKey(const std::string& key, float v);
    void setDoubleForKey(const std::string& key, double v);
    void setStringForKey(const std::string& key, const std::string& v);
    void deleteValueForKey(const std::string& key);
    // Writes are already durable; kept for callers that flush after writing.
    void flush() {}

    // Several writes as one transaction: all of them land or none.
    bool beginBatch();
    bool commitBatch();
    void rollbackBatch();

    // Every key and its text, in key order.
    std::map<std::string, std::string> all() const;
    // Number of writes since opening (tests and the driver).
    uint64_t writeCount() const { return writes_; }

    // The C library's atoi, without its undefined overflow: leading blanks, a sign, digits, clamped.
    static int parseInt(const std::string& text);

  private:
    SettingsStore() = default;
    ~SettingsStore();
    bool openPath(const std::string& path);
    bool prepare();
    bool load();
    void write(const std::string& key, const std::string& value);
    void finalize();
    const std::string* find(const std::string& key);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* del_ = nullptr;
    std::string path_;
    std::unordered_map<std::string, std::string> cache_;
    uint64_t writes_ = 0;
    bool inBatch_ = false;
};

}  // namespace ph
