// The star screens' decisions: judging a board, the end-of-board plan, level progress and map places.
#include <gtest/gtest.h>

#include "common/MemoryKeyValue.h"
#include "star/StarRules.h"

using namespace star;

namespace {

using MapStore = ph::MemoryKeyValue;

}  // namespace

// Rows sit on or just below a target: 1000 for level 1, 2500 for level 2, 31000 for level 11,
// 35000 for level 12. Reaching it passes, even with no revives. Below it, the revives left choose
// between the continue and lost dialogs.
TEST(StarRules, JudgeEndless) {
    struct Case {
        int grade, level, revives;
        EndlessVerdict verdict;
    } cases[] = {
        {999, 1, 3, EndlessVerdict::ContinueDialog},    {999, 1, 0, EndlessVerdict::LostDialog},
        {1000, 1, 0, EndlessVerdict::NextLevelOverlay}, {2500, 2, 3, EndlessVerdict::LevelPassedDialog},
        {2499, 2, 1, EndlessVerdict::ContinueDialog},   {31000, 11, 3, EndlessVerdict::NextLevelOverlay},
        {30999, 11, 3, EndlessVerdict::ContinueDialog}, {35000, 12, 0, EndlessVerdict::LevelPassedDialog},
    };
    for (const auto& tc : cases)
        EXPECT_EQ(judgeEndless(tc.grade, tc.level, tc.revives), tc.verdict) << tc.grade << " " << tc.level;
}

// The bonus falls with the square of the stars left: 3 give 2000 - 20 * 9 = 1820 and 9 give 380.
// From 10 stars on there is no bonus, and the step stays at 10.
TEST(StarRules, FinishPlan) {
    struct Case {
        int left;
        bool bonusTime;
        int step, bonus;
    } cases[] = {
        {0, true, 0, 2000}, {3, true, 3, 1820}, {9, true, 9, 380},
        {10, false, 10, 0}, {11, false, 10, 0}, {60, false, 10, 0},
    };
    for (const auto& tc : cases) {
        FinishPlan plan = planFinish(tc.left);
        EXPECT_EQ(plan.bonusTime, tc.bonusTime) << tc.left;
        EXPECT_EQ(plan.step, tc.step) << tc.left;
        EXPECT_EQ(plan.bonus, tc.bonus) << tc.left;
    }
}

TEST(StarRules, LevelWinStoresProgress) {
    MapStore store;
    store.setInt("star_max_level", 5);
    LevelWin win = recordLevelWin(store, 12, 940, 0);
    EXPECT_FALSE(win.allLevelsWon);
    EXPECT_FALSE(win.interstitial);
    EXPECT_EQ(store.getInt("level_12_grade"), 940);
    EXPECT_EQ(store.getInt("at_present_level"), 13);
    // The highest level jumps from 5 to 13, the level after the one won, not up by one.
    EXPECT_EQ(store.getInt("star_max_level"), 13);
    EXPECT_EQ(win.maxLevel, 13);

    // Replaying an earlier level keeps the highest level reached.
    recordLevelWin(store, 3, 120, 0);
    EXPECT_EQ(store.getInt("at_present_level"), 4);
    EXPECT_EQ(store.getInt("star_max_level"), 13);
    EXPECT_EQ(store.getInt("level_3_grade"), 120);

    // A damaged highest level is brought back within the 75 levels.
    store.setInt("star_max_level", 9000);
    EXPECT_EQ(recordLevelWin(store, 20, 0, 0).maxLevel, 75);
    EXPECT_EQ(store.getInt("star_max_level"), 75);

    // Level 75 stores nothing.
    MapStore last;
    last.setInt("star_max_level", 75);
    last.setInt("at_present_level", 75);
    // The interval still counts on the last level: 75 is a multiple of 5, so the interstitial is
    // due although nothing is stored.
    LevelWin all = recordLevelWin(last, 75, 5000, 5);
    EXPECT_TRUE(all.allLevelsWon);
    EXPECT_TRUE(all.interstitial);
    EXPECT_EQ(last.values.size(), 2u);
    EXPECT_EQ(last.getInt("at_present_level"), 75);
}

TEST(StarRules, InterstitialInterval) {
    for (int interval : {-3, 0, 1, 5}) {
        for (int level = 1; level <= 20; ++level) {
            MapStore store;
            // The sign is tested first, so an interval of 0 never reaches the remainder and means
            // no interstitial, as a negative one does.
            bool expected = interval > 0 && level % interval == 0;
            EXPECT_EQ(recordLevelWin(store, level, 0, interval).interstitial, expected)
                << interval << " " << level;
        }
    }
}

// Each level stands 120 above the one before, starting at 80, so level 75 is at 80 + 120 * 74 =
// 8960. The x switches between two lanes, at half and a quarter of the width, each shifted by 30.
TEST(StarRules, LevelMapPlaces) {
    const float w = 540;
    struct Case {
        int level;
        float x, y;
    } cases[] = {
        {1, w / 2 + 30, 80},    {2, w / 2 + 30, 200},   {3, w / 4 + 30, 320},
        {5, w / 4 + 30, 560},   {6, w / 4 + 30, 680},   {7, w / 2 + 30, 800},
        {10, w / 2 + 30, 1160}, {11, w / 4 + 30, 1280}, {75, w / 4 + 30, 80 + 120 * 74},
    };
    for (const auto& tc : cases)
        EXPECT_EQ(levelMapPosition(tc.level, w), (StarPoint{tc.x, tc.y})) << tc.level;
    EXPECT_FLOAT_EQ(levelMapScroll(1, 960), 50 - 70);
    EXPECT_FLOAT_EQ(levelMapScroll(8, 960), 50 - 910);
    // Levels 8 and 9 lie on either side of a switch: 910 is within the view height of 960 and is
    // scrolled to 50, while 1030 is beyond it and is scrolled to the middle, 480.
    EXPECT_FLOAT_EQ(levelMapScroll(9, 960), 480 - 1030);
}

// The offset from the star changes with its x: +170 at 0 and 162, +27 at 170 and 370, and -170 at
// 486, which keeps the bar from running off the right side.
TEST(StarRules, ColourBarBesideTheStar) {
    EXPECT_FLOAT_EQ(colourBarX(0), 170);
    EXPECT_FLOAT_EQ(colourBarX(162), 332);
    EXPECT_FLOAT_EQ(colourBarX(170), 197);
    EXPECT_FLOAT_EQ(colourBarX(370), 397);
    EXPECT_FLOAT_EQ(colourBarX(486), 316);
}
