// Tests of the level keys, the pair strings, the table file reader and the menu mapping.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "flow/FlowLevelTable.h"

TEST(FlowLevelTable, PairStringsOfTheFirstLevels) {
    EXPECT_EQ(stringToIntarry("13,11;21,24;19,20;8,6;10,14"),
              (FlowPairList{{13, 11}, {21, 24}, {19, 20}, {8, 6}, {10, 14}}));
    FlowPairList nine = stringToIntarry("34,76;58,53;51,49;80,77;40,50;25,13;59,44;24,66;65,12");
    ASSERT_EQ(nine.size(), 9u);
    EXPECT_EQ(nine.front(), (FlowPair{34, 76}));
    EXPECT_EQ(nine.back(), (FlowPair{65, 12}));
    EXPECT_EQ(flowPairsToString(nine), "34,76;58,53;51,49;80,77;40,50;25,13;59,44;24,66;65,12");
}

TEST(FlowLevelTable, MalformedPairStrings) {
    struct Case {
        const char* value;
        FlowPairList pairs;
    };
    const Case cases[] = {
        {"", {}},                           // a key never written
        {"13;11", {}},                      // no comma, no pair
        {"1,2,3;4", {{1, 2}, {3, 4}}},      // two commas: two pairs filled in order
        {"1,2;3", {{1, 2}}},                // surplus number ignored
        {"1,2;3,4;5", {{1, 2}, {3, 4}}},    // surplus number ignored
        {",", {{0, 0}}},                    // empty numbers read as 0
        {"7x,9", {{7, 9}}},                 // trailing junk after the digits
        {"99999999999,1", {{1000000, 1}}},  // huge numbers stay huge, never wrap
    };
    for (const Case& c : cases) EXPECT_EQ(stringToIntarry(c.value), c.pairs) << '"' << c.value << '"';
}

TEST(FlowLevelTable, CheckPairsAgainstTheBoard) {
    EXPECT_EQ(checkFlowPairs({{13, 11}, {21, 24}}, 5), "");
    EXPECT_NE(checkFlowPairs({{13, 25}}, 5), "");  // off a 5 by 5 board
    EXPECT_NE(checkFlowPairs({{-1, 3}}, 5), "");
    EXPECT_NE(checkFlowPairs({{1, 2}, {2, 3}}, 5), "");              // cell used twice
    EXPECT_NE(checkFlowPairs(FlowPairList(10, FlowPair{}), 9), "");  // ten colours
}

TEST(FlowLevelTable, KeysAndBoardSizes) {
    EXPECT_EQ(flowLevelKey(0, 1), "level0_1");
    EXPECT_EQ(flowLevelKey(3, 100), "level3_100");
    EXPECT_EQ(flowBoardSize(40), 6);  // "level2_40"
    EXPECT_EQ(flowBoardSize(41), 7);  // "level2_41"
    EXPECT_EQ(flowBoardSize(1), 5);
    EXPECT_EQ(flowBoardSize(100), 9);
    EXPECT_EQ(flowBoardSize(0), 0);
    EXPECT_EQ(flowBoardSize(101), 0);
    int g = -1, t = -1;
    EXPECT_TRUE(parseFlowLevelKey("level2_41", g, t));
    EXPECT_EQ(g, 2);
    EXPECT_EQ(t, 41);
    for (const char* bad :
         {"level", "level2", "level2_", "level_3", "Level2_4", "level02_4", "level2_4x", "level-1_4"})
        EXPECT_FALSE(parseFlowLevelKey(bad, g, t)) << bad;
    int count = 0;
    for (int group = 0; group < kFlowGroups; ++group)
        for (int table = 1; table <= kFlowTablesPerGroup; ++table) count += isFlowTableKey(group, table);
    EXPECT_EQ(count, 399);
    EXPECT_FALSE(isFlowTableKey(3, 15));
    EXPECT_TRUE(isFlowTableKey(3, 14));
    EXPECT_TRUE(isFlowTableKey(3, 16));
}

TEST(FlowLevelTable, ChangeIndexMapsSizeAndLevelToTheKey) {
    struct Case {
        int size, level, kind, section;
    };
    const Case cases[] = {
        {2, 23, 1, 43},                                  // 7 by 7, level 23
        {0, 1, 0, 1},    {0, 20, 0, 20}, {0, 21, 1, 1},  // level 21 lies in the next group
        {0, 75, 3, 15},                                  // the position without data
        {4, 80, 3, 100}, {1, 5, 0, 25},
    };
    for (const Case& c : cases) {
        int kind = -1, section = -1;
        EXPECT_TRUE(changeIndex(c.size, c.level, kind, section));
        EXPECT_EQ(kind, c.kind) << c.size << "," << c.level;
        EXPECT_EQ(section, c.section) << c.size << "," << c.level;
    }
    for (auto [size, level] : {std::pair{0, 81}, {0, 0}, {-1, 5}, {5, 5}}) {
        int kind = 7, section = 9;
        EXPECT_FALSE(changeIndex(size, level, kind, section));
        EXPECT_EQ(kind, 7);
        EXPECT_EQ(section, 9);
    }
}

TEST(FlowLevelTable, TableFileReaderReportsBadLines) {
    FlowTableFile file = parseFlowTableFile(
        "level0_1 13,11;21,24;19,20;8,6;10,14\n"
        "\n"
        "level0_2\n"           // no value
        "level3_15 1,2;3,4\n"  // the missing position
        "levelx_1 1,2\n"       // no key
        "level0_3 1,2;3\n"     // not a list of pairs
        "level0_4 1,2;2,3\n"   // a cell used twice
        "level0_5 1,25\n"      // off the 5 by 5 board
        "level0_1 1,2;3,4\n"   // a key twice
        "level0_81 34,76;58,53\r\n");
    ASSERT_EQ(file.entries.size(), 2u);
    EXPECT_EQ(file.entries[0].key, "level0_1");
    EXPECT_EQ(file.entries[1].key, "level0_81");
    EXPECT_EQ(file.entries[1].value, "34,76;58,53");
    ASSERT_EQ(file.errors.size(), 7u);
    EXPECT_EQ(file.errors[0].rfind("line 3:", 0), 0u) << file.errors[0];
    EXPECT_EQ(file.errors[6].rfind("line 9:", 0), 0u) << file.errors[6];
}

TEST(FlowLevelTable, RandomTextNeverYieldsABadEntry) {
    const unsigned seed = 77;
    std::mt19937 rng(seed);
    const std::string alphabet = "level0123456789_,; \n\r-x";
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        // Half the rounds start from a good line and damage it.
        if (round % 2) text = "level0_1 13,11;21,24;19,20;8,6;10,14\n";
        for (int k = 0, len = static_cast<int>(rng() % 60); k < len; ++k) {
            const char ch = alphabet[rng() % alphabet.size()];
            if (!text.empty() && rng() % 3 == 0)
                text[rng() % text.size()] = ch;
            else
                text += ch;
        }
        FlowTableFile file = parseFlowTableFile(text);
        for (const FlowTableEntry& e : file.entries) {
            int g = 0, t = 0;
            ASSERT_TRUE(parseFlowLevelKey(e.key, g, t)) << "seed " << seed << ": " << e.key;
            ASSERT_TRUE(isFlowTableKey(g, t)) << e.key;
            FlowPairList pairs = stringToIntarry(e.value);
            ASSERT_FALSE(pairs.empty()) << e.value;
            ASSERT_EQ(checkFlowPairs(pairs, flowBoardSize(t)), "") << e.value;
        }
        FlowPairList pairs = stringToIntarry(text);  // any text: as many pairs as commas, no crash
        EXPECT_EQ(pairs.size(), static_cast<size_t>(std::count(text.begin(), text.end(), ',')));
    }
}
