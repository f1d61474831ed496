// The settings store: defaults, typed reads of text, durability across a killed process, damage.
#include <grp.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "common/MemoryKeyValue.h"
#include "tests/engine/EngineFixture.h"

using namespace ph;
namespace fs = std::filesystem;

namespace {
// The process id in the name keeps test programs running at the same time out of each other's
// folders. What an earlier run left under the name is removed, but the folder is not created: a
// test that places files in it first has to make it.
fs::path tempDir(const char* name) {
    fs::path p =
        fs::temp_directory_path() / (std::string("ph-store-") + name + "-" + std::to_string(::getpid()));
    fs::remove_all(p);
    return p;
}
}  // namespace

// The default answers for an absent key only. Once the key holds text, that text decides, so "abc"
// read with a default of 5 is 0, not 5.
TEST_F(EngineTest, DefaultsForUnwrittenKeysAndAtoiStyleReads) {
    auto& s = SettingsStore::getInstance();
    EXPECT_EQ(s.getIntegerForKey("never"), 0);
    EXPECT_EQ(s.getIntegerForKey("never", 7), 7);
    EXPECT_FALSE(s.getBoolForKey("never"));
    EXPECT_TRUE(s.getBoolForKey("never", true));
    EXPECT_EQ(s.getStringForKey("history_max_point", "1"), "1");
    // As a flag, text counts as true when its number is not zero or when it is the word itself:
    // "12abc" reads as 12 and so true, "true" reads as 0 and is still true. Numbers beyond the
    // range of int stop at its limits instead of wrapping.
    struct Case {
        const char* text;
        int asInt;
        bool asBool;
    } cases[] = {{"12", 12, true},
                 {"  -7", -7, true},
                 {"12abc", 12, true},
                 {"abc", 0, false},
                 {"", 0, false},
                 {"true", 0, true},
                 {"false", 0, false},
                 {"99999999999", INT_MAX, true},
                 {"-99999999999", INT_MIN, true}};
    // The store as the rules take it, and the in-memory store their tests use, read the same text alike.
    KeyValue& rules = s;
    MemoryKeyValue memory;
    for (auto& c : cases) {
        s.setStringForKey("k", c.text);
        EXPECT_EQ(s.getIntegerForKey("k", 5), c.asInt) << c.text;
        EXPECT_EQ(s.getBoolForKey("k"), c.asBool) << c.text;
        EXPECT_EQ(rules.getInt("k", 5), c.asInt) << c.text;
        memory.setString("k", c.text);
        EXPECT_EQ(memory.getInt("k", 5), c.asInt) << c.text;
        EXPECT_EQ(memory.getBool("k"), c.asBool) << c.text;
    }
    s.setIntegerForKey("n", -3);
    s.setBoolForKey("b", true);
    EXPECT_EQ(s.getStringForKey("n"), "-3");
    EXPECT_EQ(s.getStringForKey("b"), "true");
}

TEST_F(EngineTest, AWriteSurvivesTheProcessBeingKilled) {
    // The path is made before the fork, since it holds the process id: the child would otherwise
    // get a folder of its own name.
    fs::path dir = tempDir("kill");
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto& s = SettingsStore::getInstance();
        s.open(dir.string());
        s.setIntegerForKey("gold_coin", 60);
        // SIGKILL cannot be caught, so no destructor or close runs after it. What the parent finds
        // later must have left the process by the time flush returns.
        s.flush();
        ::kill(::getpid(), SIGKILL);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    auto& s = SettingsStore::getInstance();
    ASSERT_TRUE(s.open(dir.string()));
    EXPECT_EQ(s.getIntegerForKey("gold_coin"), 60);
    // The store is one instance shared by the tests, so it is turned to memory before its folder
    // is deleted and the next test does not start on a file that is gone.
    s.openInMemory();
    fs::remove_all(dir);
}

TEST_F(EngineTest, OnlyChangedValuesAreWrittenAndARewrittenKeyKeepsOneRow) {
    fs::path dir = tempDir("rewrite");
    auto& s = SettingsStore::getInstance();
    ASSERT_TRUE(s.open(dir.string()));
    // The steps carry on from each other. "b" set to "x" again costs nothing, its deletion counts
    // as one write, deleting it once more as none, and "y" is a fresh write; what remains is a=2
    // and b=y.
    struct Step {
        const char* key;
        const char* value;  // nullptr deletes
        int writes;         // writes it adds to the count
    } steps[] = {{"a", "1", 1}, {"a", "1", 0},     {"a", "2", 1},     {"b", "x", 1},
                 {"b", "x", 0}, {"b", nullptr, 1}, {"b", nullptr, 0}, {"b", "y", 1}};
    for (const Step& st : steps) {
        const uint64_t before = s.writeCount();
        if (st.value) {
            s.setStringForKey(st.key, st.value);
        } else {
            s.deleteValueForKey(st.key);
        }
        EXPECT_EQ(s.writeCount() - before, static_cast<uint64_t>(st.writes)) << st.key;
    }
    // A batch of a whole board where one cell moved writes that cell only.
    for (int i = 0; i < 36; ++i) s.setIntegerForKey("cell" + std::to_string(i), i);
    const uint64_t before = s.writeCount();
    ASSERT_TRUE(s.beginBatch());
    // Cell 7 goes from 7 to 70; the other 35 get the number they already hold and add nothing to
    // the count.
    for (int i = 0; i < 36; ++i) s.setIntegerForKey("cell" + std::to_string(i), i == 7 ? 70 : i);
    ASSERT_TRUE(s.commitBatch());
    EXPECT_EQ(s.writeCount() - before, 1u);

    // A connection of its own reads the table from the file, past what the store holds in memory.
    // A key stored twice would show here as two entries, such as a=1 and a=2.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2((dir / "settings.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* q = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key, value FROM settings WHERE key IN ('a', 'b', 'cell7')", -1,
                                 &q, nullptr),
              SQLITE_OK);
    std::vector<std::string> rows;
    while (sqlite3_step(q) == SQLITE_ROW)
        rows.push_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(q, 0))) + "=" +
                       reinterpret_cast<const char*>(sqlite3_column_text(q, 1)));
    sqlite3_finalize(q);
    sqlite3_close(db);
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (std::vector<std::string>{"a=2", "b=y", "cell7=70"}));
    s.openInMemory();
    fs::remove_all(dir);
}

// New stores keep their rows by key alone (no row ids); a store made with the earlier table, which has them,
// is read and written as before.
TEST_F(EngineTest, AStoreWithTheEarlierTableIsReadAndWritten) {
    fs::path dir = tempDir("earlier");
    fs::create_directories(dir);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "settings.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(db,
                     "PRAGMA journal_mode=WAL; CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value "
                     "TEXT NOT NULL); INSERT INTO settings VALUES('level', '7'), ('name', 'old');",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    // Closing the last connection brings the write-ahead log into the main file and leaves the
    // database free for the store.
    sqlite3_close(db);
    auto& s = SettingsStore::getInstance();
    ASSERT_TRUE(s.open(dir.string()));
    EXPECT_EQ(s.getIntegerForKey("level"), 7);
    ASSERT_TRUE(s.beginBatch());
    for (int i = 0; i < 40; ++i) s.setIntegerForKey("cell" + std::to_string(i), i);
    s.setIntegerForKey("level", 8);
    ASSERT_TRUE(s.commitBatch());
    s.close();
    ASSERT_TRUE(s.open(dir.string()));
    EXPECT_EQ(s.getIntegerForKey("level"), 8);
    EXPECT_EQ(s.getIntegerForKey("cell39"), 39);
    EXPECT_EQ(s.getStringForKey("name"), "old");
    s.openInMemory();
    fs::remove_all(dir);
}

TEST_F(EngineTest, ADamagedDatabaseIsMovedAsideAndANewOneStarted) {
    fs::path dir = tempDir("damaged");
    fs::create_directories(dir);
    {
        std::ofstream f(dir / "settings.db");
        f << "this is not a database, just some text that a crash left behind\n";
        for (int i = 0; i < 200; ++i) f << "garbage garbage garbage\n";
    }
    auto& s = SettingsStore::getInstance();
    ASSERT_TRUE(s.open(dir.string()));
    EXPECT_EQ(s.path(), (dir / "settings.db").string());
    s.setIntegerForKey("x", 1);
    EXPECT_EQ(s.getIntegerForKey("x"), 1);
    int aside = 0;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("settings.db.damaged-", 0) == 0) ++aside;
    EXPECT_EQ(aside, 1);
    auto lines = Log::take();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("moved it to"), std::string::npos);
    s.openInMemory();
    fs::remove_all(dir);
}

TEST_F(EngineTest, ABatchLandsWholeOrNotAtAll) {
    auto& s = SettingsStore::getInstance();
    ASSERT_TRUE(s.beginBatch());
    s.setStringForKey("level0_1", "1,2");
    s.setStringForKey("level0_2", "3,4");
    // The rollback has to take the values out of what the store answers, not just keep them from
    // the file, and leave it ready for another batch.
    s.rollbackBatch();
    EXPECT_FALSE(s.hasKey("level0_1"));
    ASSERT_TRUE(s.beginBatch());
    s.setStringForKey("level0_1", "1,2");
    EXPECT_TRUE(s.commitBatch());
    EXPECT_EQ(s.getStringForKey("level0_1"), "1,2");
}

TEST_F(EngineTest, ABatchLandsItsRowsManyToAStatementAndTheFileMatchesMemory) {
    struct Case {
        const char* what;
        int added;                  // new keys
        bool deletes, changesBack;  // one present key deleted; one changed and changed back
        uint64_t statements;        // BEGIN, the rows, COMMIT
    };
    // The row counts fit sixteen rows to a statement and the rest one by one. 81 is 5 * 16 + 1, so
    // 5 + 1 statements; 36 is 2 * 16 + 4, so 2 + 4, and the deletion is one more. The leading 2 is
    // BEGIN and COMMIT, which run even if nothing is left to write.
    const Case cases[] = {
        {"a whole sudoku board", 81, false, false, 2 + 5 + 1},
        {"a 2048 board and a deletion", 36, true, false, 2 + 2 + 4 + 1},
        {"one cell, one changed back", 1, false, true, 2 + 1},
        {"nothing left changed", 0, false, true, 2},
    };
    fs::path dir = tempDir("many");
    for (const Case& c : cases) {
        auto& s = SettingsStore::getInstance();
        // Each case needs an empty folder: a cell left by an earlier case would hold the same
        // number already and would not be written.
        fs::remove_all(dir);
        ASSERT_TRUE(s.open(dir.string()));
        s.setStringForKey("gone", "1");
        s.setStringForKey("back", "old");
        const uint64_t before = s.statementsRun();
        ASSERT_TRUE(s.beginBatch());
        for (int i = 0; i < c.added; ++i) s.setIntegerForKey("cell" + std::to_string(i), i * 7);
        if (c.deletes) s.deleteValueForKey("gone");
        if (c.changesBack) {
            // The value ends where it began, so no row is due for it: what counts is the
            // difference from the value stored before the batch, not the number of times it was
            // set.
            s.setStringForKey("back", "new");
            s.setStringForKey("back", "old");
        }
        ASSERT_TRUE(s.commitBatch());
        EXPECT_EQ(s.statementsRun() - before, c.statements) << c.what;
        const auto inMemory = s.all();
        s.close();
        ASSERT_TRUE(s.open(dir.string()));
        EXPECT_EQ(s.all(), inMemory) << c.what;
        EXPECT_EQ(s.hasKey("gone"), !c.deletes) << c.what;
        // With 81 cells this is cell80 and 80 * 7 = 560. With none it asks for cell-1, which is
        // not stored, and gets the default of -1.
        EXPECT_EQ(s.getIntegerForKey("cell" + std::to_string(c.added - 1), -1),
                  c.added ? (c.added - 1) * 7 : -1)
            << c.what;
    }
    SettingsStore::getInstance().openInMemory();
    fs::remove_all(dir);
}

namespace {
// A store of many values (several pages), closed so that everything is in the main file.
void writeStore(const fs::path& dir) {
    auto& s = SettingsStore::getInstance();
    ASSERT_TRUE(s.open(dir.string()));
    ASSERT_TRUE(s.keepsWrites());
    ASSERT_TRUE(s.beginBatch());
    // The letter follows the number modulo 26, so key5 is forty times 'f', which the tests below
    // look for, and key26 is 'a' again.
    for (int i = 0; i < 300; ++i) s.setStringForKey("key" + std::to_string(i), std::string(40, 'a' + i % 26));
    ASSERT_TRUE(s.commitBatch());
    s.close();
}
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
void writeFile(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}
std::vector<fs::path> asideOf(const fs::path& dir, const std::string& stem) {
    // A damaged file is kept within the data folder, a damaged folder next to where it was, so
    // both places are searched. The full prefix keeps "settings.db" from matching
    // "settings.db-wal.damaged-".
    std::vector<fs::path> found;
    for (auto& e : fs::directory_iterator(dir.parent_path()))
        if (e.path().filename().string().rfind(stem + ".damaged-", 0) == 0) found.push_back(e.path());
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind(stem + ".damaged-", 0) == 0) found.push_back(e.path());
    return found;
}
int storeLines(const std::vector<std::string>& lines) {
    int n = 0;
    for (auto& l : lines) n += l.rfind("settings:", 0) == 0;
    return n;
}
}  // namespace

// Each damage: the program starts, says so in one line, keeps the damaged file aside, and what it writes
// then is there at the next start.
TEST_F(EngineTest, DamagedStoresAreKeptAsideAndWhatIsWrittenNextIsKept) {
    struct Case {
        const char* name;
        const char* damagedFile;  // the file expected aside, relative to the data folder's parent
        std::function<void(const fs::path& dir)> damage;
        bool oldValuesKept;
    };
    auto db = [](const fs::path& dir) { return dir / "settings.db"; };
    auto pageSize = [&](const fs::path& dir) {
        std::string b = readFile(db(dir));
        // An SQLite file gives its page size in bytes 16 and 17, high byte first: 0x10 0x00 is
        // 4096. The value 1 stands for 65536, which two bytes cannot hold. The casts keep bytes
        // above 127 from turning negative.
        int size = (static_cast<unsigned char>(b[16]) << 8) | static_cast<unsigned char>(b[17]);
        return size == 1 ? 65536 : size;
    };
    const Case cases[] = {
        {"truncated", "settings.db",
         [&](const fs::path& d) { fs::resize_file(db(d), fs::file_size(db(d)) / 2 + 7); }, false},
        {"magic changed", "settings.db",
         [&](const fs::path& d) {
             std::string b = readFile(db(d));
             b.replace(0, 6, "Sqlxte");
             writeFile(db(d), b);
         },
         false},
        {"write version raised", "settings.db",
         [&](const fs::path& d) {
             std::string b = readFile(db(d));
             b[18] = 3;  // readable, but no longer writable
             b[19] = 3;
             writeFile(db(d), b);
         },
         false},
        {"page zeroed", "settings.db",
         [&](const fs::path& d) {
             std::string b = readFile(db(d));
             // Page 2 is zeroed and page 1 stays whole, so the header still looks right and the
             // damage shows only to a reader that goes further. At 4096 bytes a page that is bytes
             // 4096 to 8191.
             const size_t page = static_cast<size_t>(pageSize(d));
             ASSERT_GE(b.size(), 3 * page);
             std::fill(b.begin() + static_cast<long>(page), b.begin() + static_cast<long>(2 * page), '\0');
             writeFile(db(d), b);
         },
         false},
        {"garbage journal", "settings.db-wal",
         [&](const fs::path& d) { writeFile(d / "settings.db-wal", std::string(5000, 'x')); }, true},
        {"a file in place of the folder", "",
         [&](const fs::path& d) {
             fs::remove_all(d);
             writeFile(d, "not a folder");
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path root = tempDir("damage");
        // The data folder lies one level down so that a folder moved aside lands inside root and
        // is removed with it.
        const fs::path dir = root / "data";
        fs::create_directories(root);
        writeStore(dir);
        c.damage(dir);
        // An empty name stands for the data folder itself, which one case replaces by a plain
        // file.
        const fs::path damaged = *c.damagedFile ? dir / c.damagedFile : dir;
        const std::string before = fs::is_regular_file(damaged) ? readFile(damaged) : "";
        Log::clear();

        auto& s = SettingsStore::getInstance();
        ASSERT_TRUE(s.open(dir.string()));
        const auto lines = Log::take();
        EXPECT_EQ(storeLines(lines), 1) << (lines.empty() ? "" : lines[0]);
        EXPECT_TRUE(s.keepsWrites());
        EXPECT_EQ(s.getStringForKey("key5") == std::string(40, 'f'), c.oldValuesKept);
        const auto aside = asideOf(dir, fs::path(damaged).filename().string());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(readFile(aside[0]), before);

        // One single write and one batch cover both ways of writing to the new store. The second
        // opening must then be silent, since the damage was dealt with in the first.
        s.setIntegerForKey("gold_coin", 60);
        ASSERT_TRUE(s.beginBatch());
        s.setStringForKey("row00_col", "2");
        s.setStringForKey("currentSore_1", "8");
        ASSERT_TRUE(s.commitBatch());
        s.close();
        ASSERT_TRUE(s.open(dir.string()));
        EXPECT_EQ(storeLines(Log::take()), 0);
        EXPECT_EQ(s.getIntegerForKey("gold_coin"), 60);
        EXPECT_EQ(s.getStringForKey("currentSore_1"), "8");
        s.openInMemory();
        fs::remove_all(root);
    }
}

TEST_F(EngineTest, AnEmptyOrUnusableDataFolderIsAnError) {
    auto& s = SettingsStore::getInstance();
    EXPECT_FALSE(s.open(""));
    const fs::path root = tempDir("unusable");
    fs::create_directories(root);
    writeFile(root / "file", "x");
    Log::clear();
    // A folder below a file can neither be made nor moved aside.
    EXPECT_FALSE(s.open((root / "file" / "data").string()));
    EXPECT_EQ(storeLines(Log::take()), 1);
    EXPECT_TRUE(fs::is_regular_file(root / "file"));
    s.openInMemory();
    fs::remove_all(root);
}

TEST_F(EngineTest, AFailingWriteIsLoggedOnceAndServedFromMemory) {
    const fs::path dir = tempDir("failing");
    auto& s = SettingsStore::getInstance();
    ASSERT_TRUE(s.open(dir.string()));
    s.setIntegerForKey("gold_coin", 1);
    // Another connection holds the write lock: every write of this one fails.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "settings.db").c_str(), &other), SQLITE_OK);
    sqlite3_busy_timeout(other, 0);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    Log::clear();
    // Two single writes and a batch meet the lock here, yet one line is expected: only the first
    // failure is reported. The store goes on answering with the new values, so gold_coin reads as
    // 2 although the file still holds 1.
    s.setIntegerForKey("gold_coin", 2);
    s.setIntegerForKey("level", 3);
    ASSERT_TRUE(s.beginBatch());
    s.setIntegerForKey("grade", 4);
    s.commitBatch();
    EXPECT_EQ(storeLines(Log::take()), 1);
    EXPECT_EQ(s.getIntegerForKey("gold_coin"), 2);
    EXPECT_EQ(s.getIntegerForKey("grade"), 4);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    s.openInMemory();
    fs::remove_all(dir);
}

namespace {
// Runs body as an unprivileged user in a child process; its exit code tells the failed check (0: none).
int asNobody(const std::function<int()>& body) {
    // A child is used because the change of user cannot be taken back: real, effective and saved
    // ids are all set. The groups go first, then the group id, then the user id, since a process
    // that is no longer root may not change its groups.
    pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0 ||
            ::setresuid(65534, 65534, 65534) != 0)
            ::_exit(100);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // 100 and 200 lie clear of the numbers the body returns: 100 for ids that could not be
    // changed, 200 for a child ended by a signal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
}
}  // namespace

// An intact store the user may not write: its values are played from, one warning, nothing moved.
TEST_F(EngineTest, AReadOnlyStoreIsReadWithOneWarningAndNothingMoved) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to drop to an unprivileged user";
    // In the first case the user can read everything but create nothing in the folder, which root
    // owns. In the second the folder is the user's, but the file itself refuses writing.
    struct Case {
        const char* name;
        mode_t folderMode;
        mode_t fileMode;
        bool folderOwnedByUser;
    } cases[] = {{"read-only folder", 0755, 0644, false}, {"read-only file", 0755, 0444, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path root = tempDir("readonly");
        const fs::path dir = root / "data";
        fs::create_directories(root);
        fs::permissions(root, fs::perms(0755));
        writeStore(dir);
        ::chmod((dir / "settings.db").c_str(), c.fileMode);
        ::chmod(dir.c_str(), c.folderMode);
        if (c.folderOwnedByUser) {
            ASSERT_EQ(::chown(dir.c_str(), 65534, 65534), 0);
        }
        // Assertions that fail in the child would not reach the parent's result, so each check
        // returns a number of its own. writeStore closed the store before the fork, so no open
        // database connection is carried over.
        const int failed = asNobody([&] {
            auto& s = SettingsStore::getInstance();
            Log::clear();
            if (!s.open(dir.string())) return 1;
            const auto lines = Log::take();
            if (storeLines(lines) != 1 || lines[0].find("will not be kept") == std::string::npos) return 2;
            if (s.getStringForKey("key5") != std::string(40, 'f')) return 3;
            if (s.keepsWrites()) return 4;
            // Neither the write nor the batch may log a second line, and both values must still be
            // served from memory.
            s.setIntegerForKey("gold_coin", 9);
            if (!s.beginBatch()) return 7;
            s.setIntegerForKey("grade", 9);
            s.commitBatch();
            if (s.getIntegerForKey("gold_coin") != 9 || s.getIntegerForKey("grade") != 9) return 5;
            if (!Log::take().empty()) return 6;
            return 0;
        });
        if (failed == 100) GTEST_SKIP() << "cannot drop to uid 65534 here";
        EXPECT_EQ(failed, 0);
        EXPECT_TRUE(asideOf(dir, "settings.db").empty());
        // SQLite pages are at least 512 bytes and a power of two, so a database of whole pages has
        // a size divisible by 512.
        EXPECT_EQ(readFile(dir / "settings.db").size() % 512, 0u);
        ::chmod(dir.c_str(), 0755);
        fs::remove_all(root);
    }
}
