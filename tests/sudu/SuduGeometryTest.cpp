// Cell and button positions of the Sudoku play screen, and which cell a touch selects.
#include <gtest/gtest.h>

#include "sudu/SuduGeometry.h"
#include "sudu/SuduHolders.h"
#include "tests/sudu/SuduTestFiles.h"

// Checks the pixel layout of the boards and the way back from a touch to a cell. The first index,
// c, sets x and the second, r, sets y, which grows with r. The touch test needs a loaded level,
// because a cell's content decides whether it can be hit.
TEST(SuduGeometry, CellCentresIncludeTheBoxGaps) {
    struct Case {
        int type, c, r;
        float x, y;
    };
    const Case cases[] = {
        {kSuduFour, 0, 0, 82, 281},  {kSuduFour, 3, 3, 457, 656}, {kSuduSix, 3, 2, 312, 428},
        {kSuduNine, 8, 8, 493, 692}, {kSuduX, 3, 0, 214, 244},
    };
    for (const auto& tc : cases) {
        const SuduPoint p = suduCellCentre(tc.type, tc.c, tc.r);
        EXPECT_FLOAT_EQ(p.x, tc.x) << tc.type << " [" << tc.c << "][" << tc.r << "]";
        EXPECT_FLOAT_EQ(p.y, tc.y) << tc.type << " [" << tc.c << "][" << tc.r << "]";
    }
}

TEST(SuduGeometry, DigitButtonsOfNineSplitAcrossTwoRows) {
    // Digits 1 and 2 lie 410 apart, so x does not grow by one fixed step per digit.
    EXPECT_FLOAT_EQ(suduDigitPosition(kSuduNine, 1).x, 65);
    EXPECT_FLOAT_EQ(suduDigitPosition(kSuduNine, 2).x, 475);
    EXPECT_FLOAT_EQ(suduDigitPosition(kSuduNine, 9).x, 465);
    EXPECT_FLOAT_EQ(suduDigitPosition(kSuduNine, 9).y, 105);
    EXPECT_FLOAT_EQ(suduDigitPosition(kSuduSix, 6).x, 475);
    EXPECT_FLOAT_EQ(suduDigitPosition(kSuduFour, 0).y, 770);
}

TEST(SuduGeometry, TouchSelectsOnlyNonGivenCellsInsideTheirSquare) {
    FourGlobal g;
    g.loadTables(readShippedTable(kSuduFour));
    ASSERT_TRUE(g.createSudoku(1));
    // Level 1: [0][0] is empty, [0][1] holds the given 2.
    EXPECT_EQ(suduCellAt(g, 82, 281), 0);
    EXPECT_EQ(suduCellAt(g, 82, 405), -1) << "a given is never selected";
    EXPECT_EQ(suduCellAt(g, 22, 281), -1) << "the bounds are strict";
    // The centre is (82, 281), so 23 and 222 are 59 away and hit, while x = 22 is 60 away and
    // misses.
    EXPECT_EQ(suduCellAt(g, 23, 222), 0);
    EXPECT_EQ(suduCellAt(g, 10, 10), -1);
}
