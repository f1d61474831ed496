// The number board: solved layout, slides and their budgets and result codes, swipes, home marks.
#include <gtest/gtest.h>

#include <initializer_list>

#include "hr/HRBoard.h"
#include "hr/HRLevelSet.h"

namespace {

// A board from rows written top row first, as the player sees it.
HRBoard fromRows(int n, std::initializer_list<int> topDown) {
    HRBoard b(n);
    int k = 0;
    for (int v : topDown) {
        b.setNum(k % n, n - 1 - k / n, v);
        ++k;
    }
    return b;
}

}  // namespace

TEST(HRBoard, SolvedLayoutReadsInOrderWithTheEmptyCellBottomRight) {
    EXPECT_EQ(HRBoard(3), fromRows(3, {1, 2, 3, 4, 5, 6, 7, 8, 0}));
    for (int n = 3; n <= 10; ++n) {
        HRBoard b(n);
        EXPECT_TRUE(b.hadOver()) << n;
        EXPECT_EQ(b.num(n - 1, 0), 0);
        EXPECT_EQ(b.num(0, n - 1), 1);
    }
    EXPECT_FALSE(fromRows(3, {1, 2, 3, 4, 5, 6, 7, 0, 8}).hadOver());
}

TEST(HRBoard, SlidesMoveMinOfBudgetAndTilesOnThatSide) {
    struct Case {
        const char* name;
        int (HRBoard::*op)();
        int budget;
        HRBoard start;
        HRBoard expected;
        int result;
    };
    // Empty cell in the middle of a 3 x 3 board.
    const HRBoard mid = fromRows(3, {1, 2, 3, 4, 0, 5, 7, 8, 6});
    const Case cases[] = {
        {"left, one tile to the right, budget 3", &HRBoard::leftRowAdd, 3, mid,
         fromRows(3, {1, 2, 3, 4, 5, 0, 7, 8, 6}), kHRMovedHome},
        {"right, budget 1", &HRBoard::rightRowAdd, 1, mid, fromRows(3, {1, 2, 3, 0, 4, 5, 7, 8, 6}),
         kHRMoved},
        {"down, tile above", &HRBoard::downColAdd, 2, mid, fromRows(3, {1, 0, 3, 4, 2, 5, 7, 8, 6}),
         kHRMoved},
        {"up, tile below", &HRBoard::upColAdd, 1, mid, fromRows(3, {1, 2, 3, 4, 8, 5, 7, 0, 6}), kHRMoved},
        {"budget 0 moves nothing", &HRBoard::leftRowAdd, 0, mid, mid, kHRNothingMoved},
        {"no tile on that side", &HRBoard::leftRowAdd, 2, HRBoard(3), HRBoard(3), kHRNothingMoved},
        // Two tiles right of the empty cell on the top row: both move, the last lands home.
        {"left, two tiles", &HRBoard::leftRowAdd, 5, fromRows(3, {0, 1, 2, 3, 4, 5, 6, 7, 8}),
         fromRows(3, {1, 2, 0, 3, 4, 5, 6, 7, 8}), kHRMovedHome},
        // The result reports the last tile moved, not the first.
        {"up, first home then not", &HRBoard::upColAdd, 2, fromRows(3, {1, 0, 3, 4, 2, 6, 7, 8, 5}),
         fromRows(3, {1, 2, 3, 4, 8, 6, 7, 0, 5}), kHRMoved},
    };
    for (const Case& c : cases) {
        HRBoard b = c.start;
        b.horizontalDistance = b.verticalDistance = c.budget;
        EXPECT_EQ((b.*c.op)(), c.result) << c.name;
        EXPECT_EQ(b, c.expected) << c.name;
    }
}

TEST(HRBoard, BudgetThreeWithOneTileToTheRightMovesThatTile) {
    // 4 x 4, empty cell in column 2 of the bottom row: one tile (the 15's neighbour) to its right.
    HRBoard b(4);
    b.horizontalDistance = 1;
    b.rightRowAdd();  // 15 slides right, empty cell now at column 2
    ASSERT_EQ(b.num(2, 0), 0);
    b.horizontalDistance = 3;
    EXPECT_EQ(b.leftRowAdd(), kHRMovedHome);
    EXPECT_TRUE(b.hadOver());
}

TEST(HRBoard, SwipeBudgetsComeFromTheStartCellAndDirectionFromTheMotion) {
    const float cell = 490.0f / 3;
    const HRBoard mid = fromRows(3, {1, 2, 3, 4, 0, 5, 7, 8, 6});
    // Board coordinates of the centre of cell (c, r).
    auto at = [&](int c) { return (c + 0.5f) * cell; };
    struct Case {
        const char* name;
        float sx, sy, ex, ey;
        bool counted;
        HRBoard expected;
    };
    const Case cases[] = {
        // Horizontal swipe started in the empty cell's column: budget 0, still a move.
        {"horizontal from the empty column", at(1), at(2), at(1) - 100, at(2), true, mid},
        {"left from the right column", at(2), at(1), at(2) - 100, at(1) + 10, true,
         fromRows(3, {1, 2, 3, 4, 5, 0, 7, 8, 6})},
        // 4 pixels to the right is still taken as a left slide.
        {"4 px right", at(2), at(1), at(2) + 4, at(1), true, fromRows(3, {1, 2, 3, 4, 5, 0, 7, 8, 6})},
        {"right from the left column", at(0), at(1), at(0) + 60, at(1), true,
         fromRows(3, {1, 2, 3, 0, 4, 5, 7, 8, 6})},
        // A tap one row above the empty cell, in another column: a downward slide, not counted.
        {"tap above", at(0), at(2), at(0), at(2), false, fromRows(3, {1, 0, 3, 4, 2, 5, 7, 8, 6})},
        {"up from the bottom row", at(1), at(0), at(1), at(0) + 80, true,
         fromRows(3, {1, 2, 3, 4, 8, 5, 7, 0, 6})},
        {"diagonal is vertical and not counted", at(2), at(2), at(2) + 50, at(2) + 50, false,
         fromRows(3, {1, 2, 3, 4, 8, 5, 7, 0, 6})},
    };
    for (const Case& c : cases) {
        HRBoard b = mid;
        const HRSwipeOutcome out = b.swipe(c.sx, c.sy, c.ex, c.ey, cell);
        EXPECT_EQ(out.counted, c.counted) << c.name;
        EXPECT_EQ(b, c.expected) << c.name;
    }
}

TEST(HRBoard, TapTwoRowsAboveMovesTwoTilesDownUncounted) {
    HRBoard b(4);  // empty cell at (3, 0)
    const float cell = 490.0f / 4;
    const HRSwipeOutcome out = b.swipe(0.5f * cell, 2.5f * cell, 0.5f * cell, 2.5f * cell, cell);
    EXPECT_FALSE(out.counted);
    EXPECT_EQ(out.result, kHRMoved);
    EXPECT_EQ(b.num(3, 2), 0);
    EXPECT_EQ(b.num(3, 0), 12);
    EXPECT_EQ(b.num(3, 1), 8);
}

TEST(HRBoard, CheckOutMarksTilesOnTheirHomes) {
    HRBoard b = fromRows(3, {2, 1, 3, 4, 5, 6, 7, 0, 8});
    b.checkOut();
    EXPECT_FALSE(b.atHome(0, 2));  // 2 is in 1's place
    EXPECT_FALSE(b.atHome(1, 2));
    EXPECT_TRUE(b.atHome(2, 2));
    EXPECT_TRUE(b.atHome(0, 0));   // 7
    EXPECT_FALSE(b.atHome(1, 0));  // the empty cell is never marked
    EXPECT_FALSE(b.atHome(2, 0));
    HRBoard solved(3);
    solved.checkOut();
    EXPECT_FALSE(solved.atHome(2, 0));
    EXPECT_TRUE(solved.atHome(1, 0));
}
