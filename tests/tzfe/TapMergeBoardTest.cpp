// The tap-merge 2048 board: group search, taps, refills, finish test, bomb, undo and reorder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "tests/tzfe/BoardText.h"
#include "tzfe/TapMergeBoard.h"

using tzfe::Cell;
using tzfe::Point;
using tzfe::Rand48;
using tzfe::TapCells;
using tzfe::TapMergeBoard;
using tzfe::TapTouch;
using tzfe::TapUndo;

namespace {

constexpr double kW = 540;

// The last string is row y = 0. The board works with the caller's h as its one-step undo snapshot;
// tests that need just the expected cells pass nullptr.
TapMergeBoard board(const std::vector<std::string>& rows, TapCells* h) {
    TapMergeBoard b(h);
    tzfe::test::fillFromRows(rows, [&](int x, int y, int v) { b.set(x, y, v); });
    return b;
}

// Three 4s in an L around the lower-left corner; no other equal neighbours.
const std::vector<std::string> kL = {
    "2 8 2 8 2",  //
    "8 2 8 2 8",  //
    "2 8 2 8 2",  //
    "4 2 8 2 8",  //
    "4 4 2 8 2",
};
// A checkerboard of 2 and 8, so no cell equals a neighbour in its row or column and a tap cannot
// merge anything.
const std::vector<std::string> kNoMove = {
    "2 8 2 8 2",  //
    "8 2 8 2 8",  //
    "2 8 2 8 2",  //
    "8 2 8 2 8",  //
    "2 8 2 8 2",
};

// Maps a draw modulo ten to a refill tile: 0 to 5 give 2, 6 to 8 give 4, and 9 gives 8, so six,
// three and one in ten.
int refillValue(long d) {
    return d <= 5 ? 2 : (d <= 8 ? 4 : 8);
}

}  // namespace

// For a group, findAllSame returns one more than the number of flagged cells: the L of three gives
// 4 and a full board of 2s gives 26 for 25 cells. A lone tile returns 1 with no flag, and a start
// outside the board returns -1.
TEST(TapMergeBoard, GroupSearchCountsTheStartTwice) {
    TapCells h{};
    struct Case {
        std::vector<std::string> rows;
        Cell start;
        int count;
        int flagged;
    };
    const Case cases[] = {
        {kL, {0, 0}, 4, 3},  // the L of three
        {kL, {1, 0}, 4, 3},  // from its end
        {kL, {2, 2}, 1, 0},  // a lone tile is not flagged
        {{"2 8 2 8 2", "8 2 8 2 8", "2 8 2 8 2", "8 4 8 2 8", "2 2 8 2 8"}, {0, 0}, 3, 2},
        {{"2 2 2 2 2", "2 2 2 2 2", "2 2 2 2 2", "2 2 2 2 2", "2 2 2 2 2"}, {2, 2}, 26, 25},
        {kL, {-1, 0}, -1, 0},
        {kL, {0, 5}, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "case " << (&c - cases));
        TapMergeBoard b = board(c.rows, &h);
        b.initAllStarSelected();
        EXPECT_EQ(b.findAllSame(c.start.x, c.start.y), c.count);
        int flagged = 0;
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y) flagged += b.flag(x, y);
        EXPECT_EQ(flagged, c.flagged);
    }
}

TEST(TapMergeBoard, TheLOfThreeFoursMergesIntoTheCornerAndRefills) {
    TapCells h{};
    TapMergeBoard b = board(kL, &h);
    b.setScore(10);
    // Point (60, 240) falls in column 0, row 0, the corner of the L. The reported count is the
    // true 3, not the 4 of the group search, so the gain is 4 * 3 = 12 and the score goes from 10
    // to 22.
    const auto r = b.touchBegan({60, 240}, kW);
    ASSERT_EQ(r.kind, TapTouch::Merged);
    EXPECT_TRUE(r.saveScore);
    EXPECT_EQ(r.merge.value, 4);
    EXPECT_EQ(r.merge.count, 3);
    EXPECT_EQ(r.merge.gain, 12);
    EXPECT_EQ(b.score(), 22);
    // The tapped cell is listed as emptied too, although it ends up holding the doubled tile, 8.
    // The list runs column by column, bottom to top.
    EXPECT_EQ(r.merge.emptied, (std::vector<Cell>{{0, 0}, {0, 1}, {1, 0}}));
    EXPECT_EQ(b.at(0, 0), 8);
    EXPECT_EQ(b.at(0, 1), 0);
    EXPECT_EQ(b.at(1, 0), 0);
    EXPECT_EQ(h, board(kL, nullptr).cells());  // the snapshot is the board before the tap
    EXPECT_TRUE(b.refillPending());

    // Until the refill, touches are not taken at all.
    EXPECT_EQ(b.touchBegan({160, 240}, kW).kind, TapTouch::Ignored);
    // An ignored touch must not take a snapshot either, or undo would return to the half-empty
    // board between merge and refill.
    EXPECT_EQ(h, board(kL, nullptr).cells());

    // The same seed on both sides lets the C library predict the refill. Cells are filled column
    // by column, so [0][1] takes the first draw and [1][0] the second.
    Rand48 rng(77);
    srand48(77);
    const int first = refillValue(lrand48() % 10);
    const int second = refillValue(lrand48() % 10);
    const auto refill = b.addGridNum(rng);
    EXPECT_EQ(refill.filled, (std::vector<Cell>{{0, 1}, {1, 0}}));
    EXPECT_EQ(b.at(0, 1), first);
    EXPECT_EQ(b.at(1, 0), second);
    EXPECT_EQ(b.at(0, 0), 8);
    EXPECT_FALSE(b.refillPending());
    // The finish result must describe the board after the new tiles are in, since they can create
    // or rule out a move.
    EXPECT_EQ(refill.finished, b.isFinish());
}

TEST(TapMergeBoard, ALoneTileChangesNothingButIsStillRecorded) {
    TapCells h{};
    TapMergeBoard b = board(kNoMove, &h);
    // A fresh board with no move left is not ended by taps: only a refill runs the finish test.
    EXPECT_TRUE(b.isFinish());
    // Raises the press count to 1 so the test can see that a tap on a lone tile leaves it alone,
    // unlike a merge or a miss.
    b.pressBack(false);
    const auto r = b.touchBegan({250, 400}, kW);
    EXPECT_EQ(r.kind, TapTouch::Lone);
    EXPECT_FALSE(r.saveScore);
    EXPECT_FALSE(b.refillPending());
    EXPECT_EQ(b.backPresses(), 1);  // not reset
    EXPECT_EQ(h, b.cells());

    // A new board starts without the back press made on b, so this undo is the first after its
    // touch. It counts as restored even though the snapshot equals the current board.
    TapMergeBoard c = board(kNoMove, &h);
    c.touchBegan({250, 400}, kW);
    EXPECT_EQ(c.pressBack(true), TapUndo::Restored);
    EXPECT_EQ(c.cells(), board(kNoMove, nullptr).cells());
}

TEST(TapMergeBoard, TapBandsAreAHundredPixelsWide) {
    struct Case {
        double p;
        int x, y;
    };
    // Each value goes through both lookups. Column 0 takes everything below 126, and columns 1 to
    // 4 start at 126, 226, 326 and 426; from 526 on there is no column. Rows follow the same
    // pattern 170 pixels higher, from 296 up to 696. So 425.5 is column 3, row 2.
    const Case cases[] = {
        {-40, 0, 0},  {0, 0, 0},    {120, 0, 0},   {125.9, 0, 0}, {126, 1, 0},   {130, 1, 0},
        {225, 1, 0},  {226, 2, 0},  {290, 2, 0},   {295, 2, 0},   {296, 2, 1},   {300, 2, 1},
        {395, 3, 1},  {396, 3, 2},  {425.5, 3, 2}, {426, 4, 2},   {525, 4, 3},   {525.9, 4, 3},
        {526, -1, 3}, {595, -1, 3}, {596, -1, 4},  {695, -1, 4},  {696, -1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TapMergeBoard::getX(c.p), c.x) << c.p;
        EXPECT_EQ(TapMergeBoard::getY(c.p), c.y) << c.p;
    }
    // NaN fails every ordered comparison, so it has to come out as no column rather than as some
    // index.
    EXPECT_EQ(TapMergeBoard::getX(std::nan("")), -1);
    // The edge cases of the screen: (120, 290) is [0][0], (130, 300) is [1][1].
    EXPECT_EQ(TapMergeBoard::getX(120) * 10 + TapMergeBoard::getY(290), 0);
    // Column times ten plus row packs the cell into one number, so 11 means [1][1].
    EXPECT_EQ(TapMergeBoard::getX(130) * 10 + TapMergeBoard::getY(300), 11);

    TapCells h{};
    TapMergeBoard b = board(kL, &h);
    // x = 600 is past the last column. The board stays as it was, yet the result still asks for
    // the score to be saved, which a lone tile does not.
    const auto r = b.touchBegan({600, 300}, kW);
    EXPECT_EQ(r.kind, TapTouch::NoCell);
    EXPECT_TRUE(r.saveScore);
    EXPECT_EQ(b.cells(), board(kL, nullptr).cells());
}

TEST(TapMergeBoard, FillsDrawFromTheGeneratorModuloThreeAndTen) {
    for (long seed : {1L, 2026L}) {
        SCOPED_TRACE(seed);
        TapMergeBoard b(nullptr);
        Rand48 rng(seed);
        b.initGrid(rng);
        // The library generator is seeded once and then follows rng through both fills. This works
        // because each fill takes exactly one draw per cell, column by column; an extra draw
        // anywhere would shift all later values.
        srand48(seed);
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y) EXPECT_EQ(b.at(x, y), 2 << (lrand48() % 3));

        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y) b.set(x, y, 0);
        // Clearing the cells by hand is enough here: the refill looks for zeros and needs no merge
        // before it.
        const auto r = b.addGridNum(rng);
        EXPECT_EQ(r.filled.size(), 25u);
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y) EXPECT_EQ(b.at(x, y), refillValue(lrand48() % 10));
    }
}

TEST(TapMergeBoard, FinishNeedsNoEqualNeighbours) {
    TapCells h{};
    EXPECT_TRUE(board(kNoMove, &h).isFinish());
    EXPECT_FALSE(board(kL, &h).isFinish());
    TapMergeBoard top = board(kNoMove, &h);
    // The 8 to its left matches as well.
    top.set(4, 4, 8);  // equal to the cell below it
    EXPECT_FALSE(top.isFinish());
}

TEST(TapMergeBoard, BombHalvesDownToTwoAndStaysArmedBelowFour) {
    TapCells h{};
    TapMergeBoard b = board(kL, &h);
    b.armBomb();
    // The press count is set to 1 first, so the zero below shows that an armed touch resets it
    // even when the bomb changes nothing.
    b.pressBack(false);
    // [1][1] holds 2: nothing happens, still armed.
    auto r = b.touchBegan({130, 300}, kW);
    EXPECT_EQ(r.kind, TapTouch::Bomb);
    EXPECT_TRUE(r.bomb.onBoard);
    EXPECT_FALSE(r.bomb.changed);
    EXPECT_TRUE(b.bombArmed());
    EXPECT_EQ(b.backPresses(), 0);
    // Off the board: still armed.
    r = b.touchBegan({530, 100}, kW);
    EXPECT_FALSE(r.bomb.onBoard);
    EXPECT_TRUE(b.bombArmed());
    // [0][0] holds 4: it becomes 2, no group search, no refill.
    r = b.touchBegan({30, 210}, kW);
    EXPECT_TRUE(r.bomb.changed);
    EXPECT_EQ(r.bomb.cell, (Cell{0, 0}));
    EXPECT_EQ(b.at(0, 0), 2);
    EXPECT_FALSE(b.bombArmed());
    EXPECT_FALSE(b.refillPending());
    // The neighbouring 4 was part of the same group. It keeps its value because a bomb touch acts
    // on the one cell and never starts a merge.
    EXPECT_EQ(b.at(0, 1), 4);
    EXPECT_TRUE(r.saveScore);
}

TEST(TapMergeBoard, UndoActsOnceAfterEachTouch) {
    TapCells h{};
    TapMergeBoard b = board(kL, &h);
    b.touchBegan({60, 240}, kW);
    Rand48 rng(9);
    b.addGridNum(rng);
    const int score = b.score();
    EXPECT_EQ(b.pressBack(true), TapUndo::Restored);
    EXPECT_EQ(b.cells(), board(kL, nullptr).cells());
    EXPECT_EQ(b.score(), score);  // the score is not given back
    // After the first undo the board equals the snapshot, so a second restore would go unnoticed.
    // The 64 marks the board: it would turn back into 2 if the snapshot were copied again.
    b.set(2, 2, 64);
    EXPECT_EQ(b.pressBack(true), TapUndo::Nothing);
    EXPECT_EQ(b.at(2, 2), 64);

    // Without a prop, presses 1 to 3 ask for the offer and later ones do nothing.
    TapMergeBoard c = board(kL, &h);
    c.touchBegan({250, 400}, kW);
    c.touchBegan({600, 400}, kW);  // resets the count
    const TapUndo expected[] = {TapUndo::OfferProp, TapUndo::OfferProp, TapUndo::OfferProp, TapUndo::Nothing};
    // Each press without a prop still counts, which is why the fourth call in a row gets a
    // different answer from the first three.
    for (TapUndo e : expected) EXPECT_EQ(c.pressBack(false), e);

    // A snapshot never taken (empty) is not restored and costs nothing.
    TapCells fresh{};
    // This board needs a snapshot of its own, because h already holds a position from the touches
    // above.
    TapMergeBoard d = board(kL, &fresh);
    EXPECT_EQ(d.pressBack(true), TapUndo::Nothing);
    EXPECT_EQ(d.cells(), board(kL, nullptr).cells());
}

TEST(TapMergeBoard, TwoReordersInOneSecondGiveTheSameBoard) {
    TapCells h{};
    const TapMergeBoard start = board(kL, &h);
    Rand48 rng(3);
    // Both boards share rng, so the second reorder starts from whatever state the first one left.
    // Equal results show that the given second alone decides the deal.
    for (long second : {5L, 1767052800L}) {
        TapMergeBoard a = start, b = start;
        a.reorder(rng, second);
        b.reorder(rng, second);
        EXPECT_EQ(a.cells(), b.cells());
        std::vector<int> before, after;
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y) {
                before.push_back(start.at(x, y));
                after.push_back(a.at(x, y));
            }
        // Sorting removes the positions, so equal lists mean the reorder moved the tiles without
        // losing, adding or changing one.
        std::sort(before.begin(), before.end());
        std::sort(after.begin(), after.end());
        EXPECT_EQ(before, after);
    }
    TapMergeBoard a = start, b = start;
    a.reorder(rng, 1767052800L);
    b.reorder(rng, 1767052801L);
    EXPECT_NE(a.cells(), b.cells());
}

TEST(TapMergeBoard, SavedBoardsStayFullAndLargestTilesStayPut) {
    TapCells h{};
    TapMergeBoard b(&h);
    const int bad[5] = {0, -4, 3, 1, INT32_MAX};
    // The five values in row 0 are not valid tiles and are each replaced by 2; the return value
    // counts them. Zero is replaced too, since a tap board has empty cells only between a merge
    // and its refill.
    EXPECT_EQ(b.readGrid([&](int x, int y) { return y == 0 ? bad[x] : 16; }), 5);
    for (int x = 0; x < 5; ++x) EXPECT_EQ(b.at(x, 0), 2);
    EXPECT_EQ(b.at(3, 3), 16);

    b.set(0, 4, tzfe::kMaxTile);
    b.set(1, 4, tzfe::kMaxTile);
    b.setScore(5);
    // The tap lands on [0][4], whose right neighbour is equal. It still counts as a lone tile,
    // because doubling the largest tile is not allowed, and the score stays at 5.
    EXPECT_EQ(b.touchBegan({60, 650}, kW).kind, TapTouch::Lone);
    EXPECT_EQ(b.at(0, 4), tzfe::kMaxTile);
    EXPECT_EQ(b.score(), 5);
}
