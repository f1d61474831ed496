// Tests of the line-connecting board: drawing, extending, cutting, erasing, coverage and the win.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "flow/FlowBoard.h"

namespace {

// "level0_1": colour 0 joins 13 and 11, 1: 21-24, 2: 19-20, 3: 8-6, 4: 10-14.
//    0  1  2  3  4
//    5  6  7  8  9
//   10 11 12 13 14
//   15 16 17 18 19
//   20 21 22 23 24
FlowBoard level0_1() {
    return FlowBoard(5, stringToIntarry("13,11;21,24;19,20;8,6;10,14"));
}

// The two are apart because a drag can join its pair while other cells are still free: connects is
// 1 and won stays false.
struct DragOutcome {
    int connects = 0;
    bool won = false;
};

// One drag: began on the first cell, a move over each cell in turn (the first included, as a finger
// reports its start), ended on the last.
DragOutcome drag(FlowBoard& board, const std::vector<int>& cells) {
    DragOutcome out;
    board.touchBegan(cells.front());
    for (int cell : cells) out.connects += board.touchMoved(cell).connected;
    FlowTouchResult end = board.touchEnded(cells.back());
    out.won = end.won;
    return out;
}

// The cells of the path through `cell`, from its start.
std::vector<int> pathThrough(const FlowBoard& board, int cell) {
    // Walks back to the cell without a predecessor, then on along the successors, so each cell of
    // a path gives the same list. A cell on no path gives just itself. The links must not form a
    // ring, since nothing bounds the walk.
    int at = cell;
    while (board.cell(at).predecessor >= 0) at = board.cell(at).predecessor;
    std::vector<int> path{at};
    while (board.cell(at).successor >= 0) path.push_back(at = board.cell(at).successor);
    return path;
}

// Checks the stored fields and also what the board shows for the cell. The ball fields are left
// out, so a ball with no path on it counts as empty.
bool empty(const FlowBoard& board, int cell) {
    const FlowCell& c = board.cell(cell);
    return !c.covered && !c.inPath && c.lineColour == -1 && c.predecessor == -1 && c.successor == -1 &&
           !c.endMark && board.piece(cell).kind == FlowPieceKind::None && !board.showsSquare(cell);
}

// The name tells the side on which the path goes on from the end cell: in 13-12-11 ball 13 has its
// neighbour to the left and shows kEndLeft, ball 11 shows kEndRight.
const FlowPiece kEndUp{FlowPieceKind::End, 180}, kEndLeft{FlowPieceKind::End, 90},
    kEndRight{FlowPieceKind::End, -90}, kEndDown{FlowPieceKind::End, 0};
const FlowPiece kAcross{FlowPieceKind::Straight, 90}, kUpright{FlowPieceKind::Straight, 0};

}  // namespace

TEST(FlowBoard, StartsWithTheBallsOfThePairs) {
    FlowBoard board = level0_1();
    EXPECT_EQ(board.pairCount(), 5);
    EXPECT_TRUE(board.cell(13).isBall);
    EXPECT_EQ(board.cell(13).ballColour, 0);
    EXPECT_EQ(board.cell(20).ballColour, 2);
    EXPECT_FALSE(board.cell(12).isBall);
    EXPECT_EQ(board.cell(12).ballColour, -1);
    for (int i = 0; i < 25; ++i) EXPECT_TRUE(empty(board, i)) << i;
    EXPECT_EQ(board.converNum(), 0);
}

TEST(FlowBoard, NeighboursDoNotWrapAroundRows) {
    // Cells 4 and 5 follow each other in number but lie at opposite ends of two rows, and 0 and 6
    // touch only at a corner. 24 is the last cell of the board, so 25 has no place on it.
    FlowBoard board = level0_1();
    EXPECT_FALSE(board.isNeighbour(4, 5));
    EXPECT_FALSE(board.isNeighbour(9, 10));
    EXPECT_TRUE(board.isNeighbour(3, 4));
    EXPECT_TRUE(board.isNeighbour(4, 9));
    EXPECT_FALSE(board.isNeighbour(0, 6));
    EXPECT_FALSE(board.isNeighbour(24, 25));
}

TEST(FlowBoard, ClassifiesTheCellUnderTheFinger) {
    FlowBoard board = level0_1();
    drag(board, {13, 12});  // a path 13-12, not joined
    struct Case {
        int cell;
        bool ball, paint, line;
    };
    // 13 is a ball with a path on it, 11 the ball not yet reached, 12 a plain cell of the path and
    // 7 a free one. A covered ball is painted but does not count as line, which tells 13 from 12.
    const Case cases[] = {
        {13, true, true, false}, {11, true, false, false}, {12, false, true, true}, {7, false, false, false}};
    for (const Case& c : cases) {
        board.touchBegan(-1);  // no drag under way: the finger is only looked at
        board.touchMoved(c.cell);
        EXPECT_EQ(board.current(), c.cell);
        EXPECT_EQ(board.isInballbox(), c.ball) << c.cell;
        EXPECT_EQ(board.isPaint(), c.paint) << c.cell;
        EXPECT_EQ(board.isInLineBox(), c.line) << c.cell;
        board.touchEnded(-1);
    }
    board.touchMoved(-1);  // off the board: the current cell stays
    EXPECT_EQ(board.current(), 7);
}

TEST(FlowBoard, DragFromBallToBallJoinsThePair) {
    FlowBoard board = level0_1();
    DragOutcome out = drag(board, {13, 12, 11});
    EXPECT_EQ(out.connects, 1);
    EXPECT_FALSE(out.won);
    EXPECT_EQ(board.converNum(), 12);  // 3 * 100 / 25
    EXPECT_EQ(pathThrough(board, 12), (std::vector<int>{13, 12, 11}));
    for (int cell : {13, 12, 11}) {
        EXPECT_TRUE(board.cell(cell).covered);
        EXPECT_EQ(board.cell(cell).lineColour, 0);
        EXPECT_TRUE(board.showsSquare(cell));
    }
    EXPECT_EQ(board.piece(13), kEndLeft);  // the start ball points to the path
    EXPECT_EQ(board.piece(12), kAcross);
    EXPECT_EQ(board.piece(11), kEndRight);  // the second ball points back
}

TEST(FlowBoard, AMoveOffTheStartBallBeforeItIsEnteredDrawsNothing) {
    FlowBoard board = level0_1();
    // Beginning on a ball only prepares the drawing; the ball is covered by the first move over
    // it. With that move left out, 12 has nothing to join on to, so nothing is drawn. The repeated
    // first cell in drag supplies this move.
    board.touchBegan(13);
    board.touchMoved(12);  // the ball itself was never reported under the finger
    board.touchMoved(11);
    board.touchEnded(11);
    for (int cell : {13, 12, 11}) EXPECT_TRUE(empty(board, cell)) << cell;
}

TEST(FlowBoard, ASkippedCellStopsDrawing) {
    FlowBoard board = level0_1();
    // The head stays at 5, whose neighbours are 0, 6 and 10. None of 1, 2 and 3 is among them, so
    // the rest of the drag cannot take the path up again.
    DragOutcome out = drag(board, {10, 5, 1, 2, 3});  // 5 to 1 skips cell 0
    EXPECT_EQ(out.connects, 0);
    EXPECT_EQ(pathThrough(board, 5), (std::vector<int>{10, 5}));
    EXPECT_EQ(board.piece(5), kEndDown);
    for (int cell : {0, 1, 2, 3}) EXPECT_TRUE(empty(board, cell)) << cell;
}

TEST(FlowBoard, AJumpOntoTheSecondBallLeavesItUncovered) {
    FlowBoard board = level0_1();
    DragOutcome out = drag(board, {11, 13});  // 11 to 13 skips 12
    EXPECT_EQ(out.connects, 0);
    EXPECT_FALSE(board.cell(13).covered);
    EXPECT_FALSE(board.showsSquare(13));
    EXPECT_EQ(board.converNum(), 4);  // only the start ball
}

TEST(FlowBoard, CrossingAnotherColoursPathErasesItWhole) {
    FlowBoard board = level0_1();
    drag(board, {10, 5, 0, 1, 2});
    ASSERT_EQ(pathThrough(board, 2), (std::vector<int>{10, 5, 0, 1, 2}));
    board.touchBegan(6);
    board.touchMoved(6);
    // The path of colour 3 stays at 6 while the other one is erased, so cell 1 is still next to
    // its head when the second move comes.
    board.touchMoved(1);  // over colour 4's path: erased at once
    for (int cell : {10, 5, 0, 1, 2}) EXPECT_TRUE(empty(board, cell)) << cell;
    board.touchMoved(1);  // the freed cell is taken on the next move over it
    EXPECT_EQ(board.cell(1).lineColour, 3);
    EXPECT_EQ(pathThrough(board, 1), (std::vector<int>{6, 1}));
    board.touchEnded(1);
    EXPECT_EQ(board.piece(1), kEndDown);
}

TEST(FlowBoard, AForeignBallStopsThePathWithAnEndPiece) {
    FlowBoard board = level0_1();
    // Cell 17 lies right below 12, the last cell of the path, and would be a valid next step. It
    // stays empty, so the foreign ball ends the drawing for the rest of the drag, not just for
    // that one move.
    DragOutcome out = drag(board, {8, 7, 12, 11, 16, 17});  // 11 is colour 0's ball
    EXPECT_EQ(out.connects, 0);
    EXPECT_EQ(pathThrough(board, 12), (std::vector<int>{8, 7, 12}));
    EXPECT_TRUE(board.cell(12).endMark);
    EXPECT_EQ(board.piece(12), kEndUp);
    EXPECT_FALSE(board.cell(11).covered);
    EXPECT_TRUE(empty(board, 16));
    EXPECT_TRUE(empty(board, 17));
}

TEST(FlowBoard, GoingBackOverOnesOwnPathDoesNotShortenIt) {
    FlowBoard board = level0_1();
    board.touchBegan(10);
    for (int cell : {10, 5, 0, 1, 2}) board.touchMoved(cell);
    const std::vector<FlowCell> before = board.cells();
    for (int cell : {1, 0, 5}) board.touchMoved(cell);
    EXPECT_EQ(board.cells(), before);
    EXPECT_EQ(board.head(), 2);
    // 0, 1 and 2 are already on the path and change nothing; 3 is next to the head at 2 and is
    // added. Unlike a foreign ball, passing over one's own path does not end the drawing.
    for (int cell : {0, 1, 2, 3}) board.touchMoved(cell);  // and the path goes on from its head
    board.touchEnded(3);
    EXPECT_EQ(pathThrough(board, 3), (std::vector<int>{10, 5, 0, 1, 2, 3}));
}

TEST(FlowBoard, TouchingEitherBallOfADrawnPathErasesIt) {
    // 13 is where the path was drawn from and 11 where it ended. No move follows the touch, so
    // erasing needs none.
    for (int touched : {13, 11}) {
        FlowBoard board = level0_1();
        drag(board, {13, 12, 11});
        board.touchBegan(touched);
        board.touchEnded(touched);
        for (int cell : {13, 12, 11}) EXPECT_TRUE(empty(board, cell)) << touched << ": " << cell;
        EXPECT_EQ(board.converNum(), 0);
    }
}

TEST(FlowBoard, CuttingInTheMiddleLeavesAnEndPieceToDrawOn) {
    FlowBoard board = level0_1();
    drag(board, {10, 5, 0, 1, 2, 3});
    board.touchBegan(1);  // cut: 2 and 3 go, 1 ends the path
    EXPECT_TRUE(empty(board, 2));
    EXPECT_TRUE(empty(board, 3));
    EXPECT_TRUE(board.cell(1).endMark);
    EXPECT_EQ(board.piece(1), kEndLeft);
    EXPECT_EQ(board.head(), 1);
    int connects = 0;
    for (int cell : {1, 2, 3, 4, 9, 14}) connects += board.touchMoved(cell).connected;
    board.touchEnded(14);
    EXPECT_EQ(connects, 1);
    EXPECT_EQ(pathThrough(board, 14), (std::vector<int>{10, 5, 0, 1, 2, 3, 4, 9, 14}));
    EXPECT_FALSE(board.cell(1).endMark);
    EXPECT_EQ(board.piece(1), kAcross);                                  // the end piece gave way
    EXPECT_EQ(board.piece(4), (FlowPiece{FlowPieceKind::Corner, 180}));  // bottom and left
    EXPECT_EQ(board.piece(0), (FlowPiece{FlowPieceKind::Corner, 90}));   // right and bottom
    EXPECT_EQ(board.piece(5), kUpright);
    EXPECT_EQ(board.piece(14), kEndUp);
}

TEST(FlowBoard, CornerPiecesFollowTheTurn) {
    FlowBoard board(6, {{0, 35}});
    //  0 -> 1 turns down to 7, right to 8, up to 2: corners at 1 (left, bottom), 7 (top, right),
    //  8 (left, top) and 2 (bottom, right).
    drag(board, {0, 1, 7, 8, 2, 3});
    // The rotation names the two open sides: 0 is top and right, 90 right and bottom, 180 bottom
    // and left, -90 left and top. The path has one corner of each, so a mixed-up pair of sides
    // would show.
    EXPECT_EQ(board.piece(1), (FlowPiece{FlowPieceKind::Corner, 180}));
    EXPECT_EQ(board.piece(7), (FlowPiece{FlowPieceKind::Corner, 0}));
    EXPECT_EQ(board.piece(8), (FlowPiece{FlowPieceKind::Corner, -90}));
    EXPECT_EQ(board.piece(2), (FlowPiece{FlowPieceKind::Corner, 90}));
    EXPECT_EQ(board.piece(3), kEndLeft);
}

TEST(FlowBoard, SmallBoardErasesADragTakenBackToItsStart) {
    // On 5 by 5 lifting the finger on the drag's start cell erases the path; larger boards keep it.
    for (int n : {5, 6}) {
        // The second ball sits in the last corner, 24 or 35, well away from the drag. Moving back
        // does not shorten the path, so 0, 1 and 2 are still linked when the finger is lifted, and
        // the place of lifting decides.
        FlowBoard board(n, {{0, n * n - 1}});
        drag(board, {0, 1, 2, 1, 0});
        if (n == 5) {
            for (int cell : {0, 1, 2}) EXPECT_TRUE(empty(board, cell)) << cell;
        } else {
            EXPECT_EQ(pathThrough(board, 1), (std::vector<int>{0, 1, 2}));
            EXPECT_EQ(board.piece(2), kEndLeft);
        }
    }
}

TEST(FlowBoard, SmallBoardErasesWhenCutWhereTheLastDragBegan) {
    for (int n : {5, 6}) {
        FlowBoard board(n, {{0, n * n - 1}});
        drag(board, {0, 1, 2, 3});
        board.touchBegan(2);  // cut at 2: a plain cut
        for (int cell : {2, 3}) board.touchMoved(cell);
        board.touchEnded(3);
        ASSERT_EQ(pathThrough(board, 3), (std::vector<int>{0, 1, 2, 3}));
        // The first drag began at 0, so the earlier touch at 2 cut on both sizes. On 5 by 5 the
        // same touch now takes the whole path, ball 0 included; on 6 by 6 it cuts as before.
        board.touchBegan(2);  // 2 is where the last drag began
        if (n == 5) {
            for (int cell : {0, 1, 2, 3}) EXPECT_TRUE(empty(board, cell)) << cell;
        } else {
            EXPECT_EQ(pathThrough(board, 2), (std::vector<int>{0, 1, 2}));
            EXPECT_TRUE(board.cell(2).endMark);
        }
        board.touchEnded(2);
    }
}

TEST(FlowBoard, WinsOnlyWhenEveryCellIsCovered) {
    // Columns 0 to 2 join straight down; colour 3 joins 3 and 4 either directly or around 8 and 9;
    // colour 4 winds from 13 to 14 through the bottom corner.
    FlowBoard board(5, {{0, 20}, {1, 21}, {2, 22}, {3, 4}, {13, 14}});
    // The three columns cover 15 cells and colour 4 six, 21 in all. Joining 3 and 4 directly makes
    // 23, which is 23 * 100 / 25 = 92; going round by 8 and 9 makes 25.
    for (int c = 0; c < 3; ++c) EXPECT_FALSE(drag(board, {c, c + 5, c + 10, c + 15, c + 20}).won);
    EXPECT_FALSE(drag(board, {13, 18, 23, 24, 19, 14}).won);
    DragOutcome direct = drag(board, {3, 4});
    EXPECT_EQ(direct.connects, 1);
    EXPECT_FALSE(direct.won);  // every pair joined, 8 and 9 still empty
    EXPECT_EQ(board.converNum(), 92);
    EXPECT_FALSE(board.locked());
    // Touching ball 3 again first erases the direct path, so the pair is joined a second time and
    // reports it again.
    DragOutcome around = drag(board, {3, 8, 9, 4});
    EXPECT_EQ(around.connects, 1);
    EXPECT_TRUE(around.won);
    EXPECT_EQ(board.converNum(), 100);
    EXPECT_TRUE(board.locked());
    // After the win the board refuses touches.
    EXPECT_FALSE(board.touchBegan(0).claimed);
    EXPECT_FALSE(board.touchEnded(0).won);
    EXPECT_EQ(pathThrough(board, 0), (std::vector<int>{0, 5, 10, 15, 20}));
}

TEST(FlowBoard, TouchesOffTheBoardStartNothing) {
    FlowBoard board = level0_1();
    drag(board, {13, 12, 11});
    const std::vector<FlowCell> before = board.cells();
    // A touch off the board is still claimed while the board is in play, unlike one after the win.
    // It starts no drag, so the moves over 10 and 19, both balls, draw nothing.
    EXPECT_TRUE(board.touchBegan(-1).claimed);
    board.touchMoved(10);
    board.touchMoved(19);  // a ball: with no drag under way nothing is drawn
    board.touchEnded(-1);
    EXPECT_EQ(board.cells(), before);
    FlowBoard board2 = level0_1();
    board2.touchBegan(12);  // an empty cell starts no drawing
    for (int cell : {12, 7, 2}) board2.touchMoved(cell);
    board2.touchEnded(2);
    EXPECT_EQ(board2.converNum(), 0);
}

TEST(FlowBoard, LevelsWithoutUsablePairsAreEmpty) {
    // A board with no pairs at all has no problem to report. Touches on it draw nothing, and it is
    // not won although no pair is left open.
    FlowBoard none(5, {});
    EXPECT_EQ(none.problem(), "");
    EXPECT_EQ(none.pairCount(), 0);
    none.touchBegan(12);
    none.touchMoved(13);
    EXPECT_FALSE(none.touchEnded(13).won);
    EXPECT_EQ(none.converNum(), 0);
    // Cell 30 lies beyond the 25 cells of the board. One bad pair empties the list as a whole: 1
    // and 2 would be fine but are not set either.
    FlowBoard bad(5, {{1, 2}, {3, 30}});
    EXPECT_NE(bad.problem(), "");
    EXPECT_EQ(bad.pairCount(), 0);
    EXPECT_FALSE(bad.cell(1).isBall);
}

TEST(FlowGeometry, CellCentresAndHits) {
    const float w = 540, h = 960;
    float x = 0, y = 0;
    // y grows upwards and cell 0 is at the top left, so its y lies above the middle of the 540 by
    // 960 area. On 5 by 5 the corner is two columns from the middle at 87 each, 174; on 6 by 6 it
    // is two and a half at 72.5, 181.25.
    flowCellCentre(5, w, h, 0, x, y);
    EXPECT_FLOAT_EQ(x, 270 - 174);
    EXPECT_FLOAT_EQ(y, 480 + 174);
    flowCellCentre(6, w, h, 35, x, y);
    EXPECT_FLOAT_EQ(x, 270 + 181.25f);
    EXPECT_FLOAT_EQ(y, 480 - 181.25f);
    flowCellCentre(7, w, h, 6, x, y);
    EXPECT_FLOAT_EQ(x, 270 + 186);
    for (int n = 5; n <= 9; ++n) {
        EXPECT_FLOAT_EQ(flowGeometry(n).hitHalfWidth, 435.0f / (2 * n)) << n;
        for (int i = 0; i < n * n; ++i) {
            flowCellCentre(n, w, h, i, x, y);
            EXPECT_EQ(flowCellAt(n, w, h, x, y), i);
            EXPECT_EQ(flowCellAt(n, w, h, x + flowGeometry(n).hitHalfWidth * 0.9f, y), i);
        }
    }
    // The top row reaches to 654 + 43.5 = 697.5, so 780 is above it; the left column reaches to 96
    // - 43.5 = 52.5, so 20 is outside it.
    EXPECT_EQ(flowCellAt(5, w, h, 270, 480 + 300), -1);
    EXPECT_EQ(flowCellAt(5, w, h, 20, 480), -1);
    EXPECT_EQ(flowGeometry(4).pitch, 0);
}

namespace {

// Checks what any sequence of touches must leave: links that agree both ways, every path running from
// a ball of its colour, one path per colour, and on a covered board every pair joined.
std::string boardFault(const FlowBoard& board) {
    const int cells = board.size() * board.size();
    std::vector<int> starts(kFlowColours, 0);
    for (int i = 0; i < cells; ++i) {
        const FlowCell& c = board.cell(i);
        if (c.covered != c.inPath) return "cell " + std::to_string(i) + ": covered and in path differ";
        if (!c.covered) {
            if (c.lineColour != -1 || c.predecessor != -1 || c.successor != -1 || c.endMark)
                return "cell " + std::to_string(i) + ": an empty cell keeps path fields";
            continue;
        }
        if (c.successor >= 0 && board.cell(c.successor).predecessor != i)
            return "cell " + std::to_string(i) + ": successor does not point back";
        if (c.predecessor >= 0 && board.cell(c.predecessor).successor != i)
            return "cell " + std::to_string(i) + ": predecessor does not point on";
        if (c.predecessor >= 0 && !board.isNeighbour(i, c.predecessor))
            return "cell " + std::to_string(i) + ": linked to a cell that is no neighbour";
        // The bound on the steps ends the walk even if the links form a ring, which pathThrough
        // could not do.
        int at = i, steps = 0;
        while (board.cell(at).predecessor >= 0 && steps++ <= cells) at = board.cell(at).predecessor;
        const FlowCell& start = board.cell(at);
        if (!start.isBall || start.ballColour != c.lineColour)
            return "cell " + std::to_string(i) + ": its path does not start at a ball of its colour";
        if (c.isBall && c.ballColour != c.lineColour)
            return "cell " + std::to_string(i) + ": a ball on a foreign path";
        // A cell without a predecessor begins a path. Its colour can serve as the index because
        // the check above has matched it to the colour of a ball.
        if (c.predecessor < 0) ++starts[c.lineColour];
    }
    for (int k = 0; k < kFlowColours; ++k)
        if (starts[k] > 1) return "colour " + std::to_string(k) + " has two paths";
    if (board.isAllPaint()) {
        for (int i = 0; i < cells; ++i) {
            const FlowCell& c = board.cell(i);
            // A ball without a predecessor starts its path, so the far end must be another ball.
            // Its colour needs no test here, since a ball on a foreign path has been reported
            // above.
            if (c.isBall && c.predecessor < 0) {
                int at = i, steps = 0;
                while (board.cell(at).successor >= 0 && steps++ <= cells) at = board.cell(at).successor;
                if (at == i || !board.cell(at).isBall)
                    return "covered board with colour " + std::to_string(c.ballColour) + " not joined";
            }
        }
    }
    return {};
}

}  // namespace

TEST(FlowBoard, RandomTouchesKeepTheBoardSound) {
    const unsigned seed = 1230;
    std::mt19937 rng(seed);
    // Each level with its covering, so that drags along it (whole, cut short, reversed, with a slip)
    // bring boards close to covered and sometimes to the win.
    struct Level {
        int n;
        const char* pairs;
        std::vector<std::vector<int>> solution;
    };
    const Level levels[] = {
        {5,
         "13,11;21,24;19,20;8,6;10,14",
         {{13, 12, 11},
          {21, 22, 23, 24},
          {19, 18, 17, 16, 15, 20},
          {8, 7, 6},
          {10, 5, 0, 1, 2, 3, 4, 9, 14}}},
        {5,
         "0,20;1,21;2,22;3,4;13,14",
         {{0, 5, 10, 15, 20},
          {1, 6, 11, 16, 21},
          {2, 7, 12, 17, 22},
          {3, 8, 9, 4},
          {13, 18, 23, 24, 19, 14}}},
    };
    int wins = 0, events = 0;
    for (int round = 0; round < 400; ++round) {
        const Level& level = levels[round % 2];
        const int n = level.n;
        FlowBoard board(n, stringToIntarry(level.pairs));
        // Phase 0 begins, 1 moves and 2 ends. The board is checked after each event, so a fault
        // shows at the touch that made it.
        auto send = [&](int phase, int cell) {
            if (phase == 0)
                board.touchBegan(cell);
            else if (phase == 1)
                board.touchMoved(cell);
            else
                board.touchEnded(cell);
            ++events;
            return boardFault(board);
        };
        for (int action = 0; action < 30 && !board.locked(); ++action) {
            std::vector<int> cells;
            // Two out of three actions follow a covering path. The cut length is 1 plus a number
            // below the size, so at least one cell remains for front and back.
            if (rng() % 3) {
                std::vector<int> path = level.solution[rng() % level.solution.size()];
                if (rng() % 4 == 0) std::reverse(path.begin(), path.end());
                if (rng() % 4 == 0) path.resize(1 + rng() % path.size());
                if (rng() % 6 == 0)
                    path.insert(path.begin() + rng() % path.size(), static_cast<int>(rng() % (n * n)));
                cells = path;
            } else {
                // The other actions walk at random over 1 to 8 cells. A step that would leave the
                // board is not taken, so the same cell is sent again.
                int at = static_cast<int>(rng() % (n * n));
                for (int k = 0, len = 1 + static_cast<int>(rng() % 8); k < len; ++k) {
                    cells.push_back(at);
                    const int r = at / n, c = at % n, d = static_cast<int>(rng() % 4);
                    const int nr = r + (d == 0) - (d == 1), nc = c + (d == 2) - (d == 3);
                    if (nr >= 0 && nr < n && nc >= 0 && nc < n) at = nr * n + nc;
                }
            }
            // One time in 20 the touch begins off the board, and one move in 30 leaves it, so that
            // gaps and drags that start nothing are tried too.
            std::string fault = send(0, rng() % 20 == 0 ? -1 : cells.front());
            for (size_t k = 0; k < cells.size() && fault.empty(); ++k)
                fault = send(1, rng() % 30 == 0 ? -1 : cells[k]);
            if (fault.empty()) fault = send(2, cells.back());
            ASSERT_EQ(fault, "") << "seed " << seed << " round " << round << " action " << action;
        }
        wins += board.locked();
    }
    EXPECT_GT(wins, 20);  // the random play reached covered boards, where the joined-pairs check bites
    EXPECT_GT(events, 10000);
}
