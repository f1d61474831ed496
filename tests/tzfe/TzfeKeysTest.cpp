// The 2048 settings keys as stored files know them, and the mode table.
#include <gtest/gtest.h>

#include <set>

#include "tzfe/TzfeKeys.h"

// Pins down how 2048 maps its boards, scores and modes to settings keys, save indexes, sizes and
// tile colours. The expected strings are the contract with settings already stored, so they must
// match letter for letter; changing one would leave saved values unread. The tests only call
// lookup functions and share no state, so their order does not matter.
TEST(TzfeKeys, KeysKeepTheirStoredNames) {
    EXPECT_EQ(tzfe::cellKey(4, 1, 3), "row13_col");
    EXPECT_EQ(tzfe::cellKey(5, 4, 0), "row40_col_five");
    EXPECT_EQ(tzfe::cellKey(6, 5, 2), "row52_col_six");
    EXPECT_EQ(tzfe::tapCellKey(0, 4), "row04_col_com");
    EXPECT_EQ(tzfe::scoreKey(2), "currentSore_2");
    EXPECT_EQ(tzfe::bestKey(3), "heightScore_3");
    EXPECT_EQ(tzfe::scoreKey(4), "com_score");
    EXPECT_EQ(tzfe::bestKey(4), "comHeight_score");
    EXPECT_EQ(tzfe::continueKey(4), "is_game_continue_4");
}

TEST(TzfeKeys, EveryBoardSavesUnderItsOwnKeys) {
    // A set drops duplicates, so its size reaches the sum only when no two keys collide: 16 + 25 +
    // 36 cells plus 25 from the tap board make 102.
    std::set<std::string> keys;
    size_t expected = 0;
    for (int n = 4; n <= 6; ++n) {
        for (int x = 0; x < n; ++x)
            for (int y = 0; y < n; ++y) keys.insert(tzfe::cellKey(n, x, y));
        expected += static_cast<size_t>(n * n);
    }
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) keys.insert(tzfe::tapCellKey(x, y));
    expected += 25;
    EXPECT_EQ(keys.size(), expected);
    for (const auto& k : keys) EXPECT_NE(k.rfind("star_", 0), 0u) << k;
}

TEST(TzfeKeys, ModesMapToSizesAndSaveIndexes) {
    struct Case {
        int mode, index, size;
    };
    // 205 has a save index but no board size, while 201 and 0 get 0 from both lookups.
    const Case cases[] = {{200, 1, 4}, {202, 2, 5}, {204, 3, 6}, {205, 4, 0}, {201, 0, 0}, {0, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(tzfe::saveIndexOfMode(c.mode), c.index) << c.mode;
        EXPECT_EQ(tzfe::boardSizeOfMode(c.mode), c.size) << c.mode;
        if (c.index) {
            EXPECT_EQ(tzfe::modeOfSaveIndex(c.index), c.mode);
        }
    }
    EXPECT_EQ(tzfe::modeOfSaveIndex(5), 0);
}

TEST(TzfeKeys, TileColours) {
    EXPECT_EQ(tzfe::tileColor(0), (std::array<int, 3>{46, 88, 147}));
    EXPECT_EQ(tzfe::tileColor(2), (std::array<int, 3>{244, 198, 31}));
    EXPECT_EQ(tzfe::tileColor(1024), (std::array<int, 3>{216, 50, 223}));
    EXPECT_EQ(tzfe::tileColor(2048), (std::array<int, 3>{194, 41, 233}));
    EXPECT_EQ(tzfe::tileColor(4096), (std::array<int, 3>{130, 41, 233}));
}
