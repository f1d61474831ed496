// Tests of the level data: goals table, pattern file reader and the singleton's table filling.
#include <gtest/gtest.h>

#include "common/Rand48.h"
#include "elsfk/ElsfkDefine.h"

namespace {

// Checks the built-in goal table, the reader of pattern texts and the singleton that loads pattern
// tables on demand. parsePatterns is called directly with small rules to try its faults, and with
// the rules of mode 1 on random text. The singleton gets its files and its log through functions,
// so its test can count reads and messages without touching the disk.
TEST(ElsfkDefine, GoalTable) {
    int rowsLevels = 0;
    for (int level = 1; level <= 80; ++level) {
        const ElsfkLevelGoal* g = ElsfkDefine::levelGoal(level);
        ASSERT_NE(g, nullptr) << level;
        EXPECT_EQ(g->rowsGoal, ElsfkDefine::isRowsLevel(level)) << level;
        EXPECT_LE(g->first, g->second) << level;
        EXPECT_LE(g->second, g->third) << level;
        // The flag adds 1 for a level with a rows goal, so the sum is the number of such levels.
        rowsLevels += g->rowsGoal;
    }
    EXPECT_EQ(rowsLevels, 31);
    // Levels count from 1 to 80, and a number outside that gives a null pointer, which callers
    // must check.
    EXPECT_EQ(ElsfkDefine::levelGoal(0), nullptr);
    EXPECT_EQ(ElsfkDefine::levelGoal(81), nullptr);
    const ElsfkLevelGoal* l47 = ElsfkDefine::levelGoal(47);
    EXPECT_FALSE(l47->rowsGoal);
    EXPECT_EQ(l47->goalCount, 4);
    const ElsfkLevelGoal* l80 = ElsfkDefine::levelGoal(80);
    EXPECT_EQ(l80->stepLimit, 61);
    EXPECT_EQ(l80->goalCount, 25);
    EXPECT_EQ(ElsfkDefine::stepLimitText(1), "10");
    EXPECT_EQ(ElsfkDefine::levelGoal(75)->goalCount, 12);
}

TEST(ElsfkDefine, ParseReportsFaultsByLine) {
    // In order: the number of levels, the characters allowed in a string, and the fewest and most
    // strings a line may have.
    const ElsfkPatternRules rules{3, "01", 1, 2};
    const std::string text =
        "0000000000 1111000000\n"
        "00000 1111000000\n"
        "0000000000 1111000002\n";
    ElsfkPatternParse p = ElsfkDefine::parsePatterns(text, rules);
    ASSERT_EQ(p.table.size(), 1u);
    EXPECT_EQ(p.table.at(1), (ElsfkPattern{"0000000000", "1111000000"}));
    ASSERT_EQ(p.errors.size(), 2u);
    // Searching backwards from position 0 can match at the very start only, so this tests for a
    // prefix.
    EXPECT_EQ(p.errors[0].rfind("line 2: ", 0), 0u) << p.errors[0];
    EXPECT_EQ(p.errors[1].rfind("line 3: ", 0), 0u) << p.errors[1];
}

TEST(ElsfkDefine, ParseFaultCases) {
    const ElsfkPatternRules rules{2, "012", 2, 3};
    struct Case {
        const char* what;
        const char* text;
        size_t levels;
        size_t errors;
    };
    const Case cases[] = {
        {"good, no final newline", "0000000000 0000000001\n0000000000 0000000002", 2, 0},
        {"CRLF lines", "0000000000 0000000001\r\n0000000000 0000000002\r\n", 2, 0},
        {"too few strings", "0000000000\n0000000000 0000000002\n", 1, 1},
        {"too many strings", "0000000000 0000000000 0000000000 0000000000\n0000000000 0000000002\n", 1, 1},
        {"double space", "0000000000  0000000000\n0000000000 0000000002\n", 1, 1},
        {"a line too many", "0000000000 0000000001\n0000000000 0000000002\n0000000000 0000000002\n", 2, 1},
        {"short file", "0000000000 0000000001\n", 1, 1},
        {"empty", "", 0, 1},
        {"binary noise", "\x01\xff\n\n", 0, 2},
    };
    for (const Case& c : cases) {
        // Missing lines give one error however many levels are absent: the empty text lacks both
        // levels and still reports once. A surplus line adds an error but no level.
        ElsfkPatternParse p = ElsfkDefine::parsePatterns(c.text, rules);
        EXPECT_EQ(p.table.size(), c.levels) << c.what;
        EXPECT_EQ(p.errors.size(), c.errors) << c.what;
    }
}

TEST(ElsfkDefine, TablesFillOnceAndKeepPresentEntries) {
    ElsfkDefine& d = ElsfkDefine::getInstance();
    // The singleton may hold tables from earlier tests, and these would keep the reader below from
    // being called.
    d.reset();
    int reads = 0;
    std::vector<std::string> logs;
    std::string text = "0000000000 1111000000 0000000000 0000000000\n";
    for (int i = 2; i <= 20; ++i) text += "0000000000 0000000000 0000000000 0000000001\n";
    d.setFileReader([&](const std::string& path) -> std::optional<std::string> {
        ++reads;
        if (path == ElsfkDefine::kCanjuFile) return text;
        return std::nullopt;
    });
    d.setLogger([&](const std::string& l) { logs.push_back(l); });
    // Asking for a pattern loads its table first. The index 1 is the second string, as the strings
    // count from 0 while levels count from 1.
    EXPECT_EQ(d.pattern(2, 1).at(1), "1111000000");
    d.addCJLevel();
    d.addCJLevel();
    EXPECT_EQ(d.pattern(2, 20).size(), 4u);
    // One read served the lookup, both explicit fills and the later lookups of the same mode.
    EXPECT_EQ(reads, 1);
    EXPECT_TRUE(d.pattern(2, 21).empty());
    EXPECT_TRUE(logs.empty());

    // A table whose file is missing logs one line and its levels start empty.
    EXPECT_TRUE(d.pattern(3, 1).empty());
    EXPECT_TRUE(d.pattern(3, 2).empty());
    // Two levels were asked for but the message came once, so a failed load is not tried again at
    // each lookup.
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("elsfk/manda.txt"), std::string::npos);
    EXPECT_TRUE(d.pattern(0, 1).empty()) << "classic has no pattern";
    d.reset();
    // The reader and logger refer to local variables of this test, while the singleton lives on,
    // so both must be taken out before the test ends.
    d.setFileReader(nullptr);
    d.setLogger(nullptr);
}

TEST(ElsfkDefine, RandomTextNeverYieldsABadPattern) {
    const uint64_t seed = 20261230;
    SCOPED_TRACE("seed " + std::to_string(seed));
    ph::Rand48 rng(seed);
    // Mixes allowed characters, separators and line ends with two characters that the rules
    // refuse.
    const std::string alphabet = "0120 \n\r9x";
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        const int n = rng.lrand() % 200;
        for (int i = 0; i < n; ++i) text += alphabet[rng.lrand() % (static_cast<int>(alphabet.size()))];
        // Random text seldom forms a valid line, so every third round begins with one and the
        // checks below have a stored level to look at.
        if (round % 3 == 0) text = "0000000000 1111100000\n" + text;
        const ElsfkPatternParse p = ElsfkDefine::parsePatterns(text, ElsfkDefine::rulesFor(1));
        for (const auto& [level, strings] : p.table) {
            ASSERT_GE(level, 1);
            ASSERT_LE(level, 80);
            ASSERT_GE(strings.size(), 2u);
            ASSERT_LE(strings.size(), 13u);
            for (const std::string& row : strings) {
                ASSERT_EQ(row.size(), 10u);
                ASSERT_EQ(row.find_first_not_of("012"), std::string::npos);
            }
        }
    }
}

}  // namespace
