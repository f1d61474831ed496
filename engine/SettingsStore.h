// The persistent key/value settings store: text values under string keys in an SQLite database (in the
// browser, in the page's storage).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>

#include "common/KeyValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace ph {

class SettingsStore : public KeyValue {
  public:
    static SettingsStore& getInstance();

    // Opens (or creates) dir/settings.db after checking it. A damaged database (or a file where the folder
    // should be) is moved aside with one log line and a new one started; an intact store that cannot be
    // written is read and played from, with one warning. False, with one log line, when dir is empty or
    // no store can be kept there at all.
    bool open(const std::string& dir);
    // A store that lives in memory only (tests, or when no data folder can be opened).
    bool openInMemory();
    void close();
    const std::string& path() const { return path_; }
    // False when writes only reach memory (a read-only store, or the in-memory one).
    bool keepsWrites() const;

    // Typed reads of the stored text; def for a key never written.
    int getIntegerForKey(const std::string& key, int def = 0);
    bool getBoolForKey(const std::string& key, bool def = false);
    double getDoubleForKey(const std::string& key, double def = 0);
    std::string getStringForKey(const std::string& key, const std::string& def = "");
    bool hasKey(const std::string& key) override;

    // Each write is committed at once (or with its batch). A failing write is logged once per run and the
    // value is still served from memory.
    void setIntegerForKey(const std::string& key, int v);
    void setBoolForKey(const std::string& key, bool v);
    void setStringForKey(const std::string& key, const std::string& v);
    void deleteValueForKey(const std::string& key);
    // Writes are already durable; kept for callers that flush after writing.
    void flush() override {}

    // The same reads and writes for rules code that takes any key-value store.
    int getInt(const std::string& key, int def) override { return getIntegerForKey(key, def); }
    bool getBool(const std::string& key, bool def) override { return getBoolForKey(key, def); }
    std::string getString(const std::string& key, const std::string& def) override {
        return getStringForKey(key, def);
    }
    void setInt(const std::string& key, int v) override { setIntegerForKey(key, v); }
    void setBool(const std::string& key, bool v) override { setBoolForKey(key, v); }
    void setString(const std::string& key, const std::string& v) override { setStringForKey(key, v); }

    // Several writes as one transaction: all of them land or none. A begin inside a running batch returns
    // false and its writes join the outer batch.
    bool beginBatch() override;
    bool commitBatch() override;
    void rollbackBatch();

    // Called just before each transaction (a lone write or a batch) lands; tests end the process there to
    // stand for a kill between two transactions.
    void setLandingHook(std::function<void()> hook) { landing_ = std::move(hook); }

    // Every key and its text, in key order.
    std::map<std::string, std::string> all() const;
    // Number of writes since opening (tests and the driver).
    uint64_t writeCount() const { return writes_; }
    // SQL statements run to write so far (a batch's rows go many to a statement).
    uint64_t statementsRun() const { return steps_; }

    // The C library's atoi, without its undefined overflow: leading blanks, a sign, digits, clamped.
    static int parseInt(const std::string& text);
    // Where a damaged file is kept: beside it, named with the time, never over an earlier one.
    static std::string asideName(const std::string& path);

    enum class Check { Good, Damaged, ReadOnly, Unopenable };

  private:
    static Check classify(int rc, bool permitted);

    SettingsStore() = default;
    ~SettingsStore();
    Check openPath(const std::string& path, bool writable, bool immutable = false);
    bool prepare();
    bool load();
    Check trialWrite();
    void write(const std::string& key, const std::optional<std::string>& value);
    // False when value (none: the key removed) is what the key holds; else true, and a running batch
    // remembers what the key held.
    bool changes(const std::string& key, const std::optional<std::string>& value);
    // The value in memory, counted as a write.
    void keep(const std::string& key, const std::optional<std::string>& value);
    // The values a rolled-back batch replaced, back in memory.
    void undoBatch();
    void failed(const char* what);
    // In the browser: every value written as one transaction; false (logged once) when it was refused.
    bool land();
    void finalize();
    // Steps a statement to its end and resets it; false when it failed.
    bool run(sqlite3_stmt* st);
    static void bind(sqlite3_stmt* st, int at, const std::string& text);
    // One row written (or deleted, without a value) by its own statement.
    bool writeRow(const std::string& key, const std::optional<std::string>& value);
    // The keys the running batch changed, put kRowsAStatement to a statement.
    bool writeBatch();
    static constexpr size_t kRowsAStatement = 16;
    const std::string* find(const std::string& key);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* del_ = nullptr;
    sqlite3_stmt* putMany_ = nullptr;
    sqlite3_stmt *begin_ = nullptr, *commit_ = nullptr, *rollback_ = nullptr;
    std::string path_;
    std::unordered_map<std::string, std::string> cache_;
    // Values the running batch replaced (none for a key it added), to undo a rollback in memory.
    std::unordered_map<std::string, std::optional<std::string>> undo_;
    std::function<void()> landing_;
    uint64_t writes_ = 0, steps_ = 0;
    bool ready_ = false;
    bool inBatch_ = false;
    bool sqlBatch_ = false;  // the batch runs in an SQL transaction
    bool readOnly_ = false;
    bool failLogged_ = false;
};

}  // namespace ph
