// Settings keys of the Sudoku game per board type.
#include <gtest/gtest.h>

#include "sudu/SuduKeys.h"
#include "sudu/SuduShape.h"

// Pins the exact text of the settings keys, with one row per board type and level 12 throughout.
// Saved progress is found again only under the same text, so a changed spelling would lose it.
TEST(SuduKeys, FormatsEachTypesKeys) {
    struct Case {
        int type;
        const char *cont, *cell, *time, *best, *max;
    };
    // The four row has no type prefix on its continue and cell keys but has one on its times, so
    // no single prefix rule fits all rows.
    const Case cases[] = {
        {kSuduFour, "isContinue_12_level_12", "_row3_1_col_12", "four_12_level_time",
         "four_min_12_level_time", "su_four_max_level"},
        {kSuduSix, "six_isContinue_12_level_12", "six_row3_1_col_12", "six_12_level_time",
         "six_min_12_level_time", "su_six_max_level"},
        {kSuduNine, "nine_isContinue_12_level_12", "nine_row3_1_col_12", "nine_12_level_time",
         "nine_min_12_level_time", "su_nine_max_level"},
        {kSuduX, "x_isContinue_12_level_12", "x_row3_1_col_12", "x_12_level_time", "x_min_12_level_time",
         "su_x_max_level"},
    };
    for (const auto& tc : cases) {
        EXPECT_EQ(suduContinueKey(tc.type, 12), tc.cont);
        // Three different numbers expose swapped arguments; the one after "col" is the level.
        EXPECT_EQ(suduCellKey(tc.type, 3, 1, 12), tc.cell);
        EXPECT_EQ(suduTimeKey(tc.type, 12), tc.time);
        EXPECT_EQ(suduBestTimeKey(tc.type, 12), tc.best);
        EXPECT_EQ(suduMaxLevelKey(tc.type), tc.max);
    }
    EXPECT_EQ(suduTitle(kSuduX), "X数独");
    EXPECT_EQ(suduLogoPicture(kSuduSix), "suduGame/six_logo.png");
}
