// The settings store: defaults, typed reads of text, durability across a killed process, damage.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tests/engine/EngineFixture.h"

using namespace ph;
namespace fs = std::filesystem;

namespace {
fs::path tempDir(const char* name) {
    fs::path p =
        fs::temp_directory_path() / (std::string("ph-store-") + name + "-" + std::to_string(::getpid()));
    fs::remove_all(p);
    return p;
}
}  // namespace

TEST_F(EngineTest, DefaultsForUnwrittenKeysAndAtoiStyleReads) {
    auto& s = SettingsStore::getInstance();
    EXPECT_EQ(s.getIntegerForKey("never"), 0);
    EXPECT_EQ(s.getIntegerForKey("never", 7), 7);
    EXPECT_FALSE(s.getBoolForKey("never"));
    EXPECT_TRUE(s.getBoolForKey("never", true));
    EXPECT_EQ(s.getStringForKey("history_max_point", "1"), "1");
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
    for (auto& c : cases) {
        s.setStringForKey("k", c.text);
        EXPECT_EQ(s.getIntegerForKey("k", 5), c.asInt) << c.text;
        EXPECT_EQ(s.getBoolForKey("k"), c.asBool) << c.text;
    }
    s.setIntegerForKey("n", -3);
    s.setBoolForKey("b", true);
    EXPECT_EQ(s.getStringForKey("n"), "-3");
    EXPECT_EQ(s.getStringForKey("b"), "true");
}

TEST_F(EngineTest, AWriteSurvivesTheProcessBeingKilled) {
    fs::path dir = tempDir("kill");
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto& s = SettingsStore::getInstance();
        s.open(dir.string());
        s.setIntegerForKey("gold_coin", 60);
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
    s.rollbackBatch();
    EXPECT_FALSE(s.hasKey("level0_1"));
    ASSERT_TRUE(s.beginBatch());
    s.setStringForKey("level0_1", "1,2");
    EXPECT_TRUE(s.commitBatch());
    EXPECT_EQ(s.getStringForKey("level0_1"), "1,2");
}
