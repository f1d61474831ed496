// The board's move test, occupancy map, level checks and solver.
#include <gtest/gtest.h>

#include "blockgo/BlockgoBoard.h"
#include "blockgo/BlockgoSolver.h"

using namespace blockgo;

namespace {

// Checks a 6 by 6 sliding-block board through hand-built positions: which slides are allowed, how
// a step changes the occupancy map, which level data is refused, and what the solver finds. Rows
// count upwards from the bottom, and a piece is placed by its lowest row and leftmost column. The
// move tests share the two boards below, so changing a piece there changes what several table rows
// mean. The solver tests build their own boards and replay the path found through the board's own
// step, so solver and board must agree on the rules.
BlockgoPiece piece(int type, int row, int col, int w, int h) {
    return BlockgoPiece{0, type, row, col, w, h};
}

// . = free; the pieces by index:
// row 5: 4 4 4 3 . .
// row 4: . . . 3 . .
// row 3: . 0 0 3 . .
// row 2: . . . . . 2
// row 1: . . 5 . . 2
// row 0: 1 1 . . . .
BlockgoBoard mixedBoard() {
    // The order of this list fixes the piece indexes used by the tests. The last two arguments are
    // the exit's row and column. The kLongHor piece slides up and down in spite of its name, as
    // the table below expects.
    return BlockgoBoard({piece(Role::kBoss, 3, 1, 2, 1), piece(Role::kShortHor, 0, 0, 2, 1),
                         piece(Role::kLongVer, 1, 5, 1, 2), piece(Role::kLongHor, 3, 3, 1, 3),
                         piece(Role::kShortVer, 5, 0, 3, 1), piece(Role::kFixed, 1, 2, 1, 1)},
                        3, 4);
}

// A sideways-sliding piece three cells tall, and an up-and-down piece three cells wide, each with one
// cell of its leading edge covered by a fixed piece (the last of the three).
BlockgoBoard edgeBoard() {
    // Piece 0 covers rows 0 to 2 of column 0 and meets the fixed piece only at row 2; piece 2
    // covers columns 3 to 5 of row 4 and meets the other only at column 5. A move test that looked
    // at just the first cell of the leading edge would wrongly let both through.
    return BlockgoBoard(
        {piece(Role::kShortHor, 0, 0, 1, 3), piece(Role::kFixed, 2, 1, 1, 1),
         piece(Role::kLongVer, 4, 3, 3, 1), piece(Role::kFixed, 5, 5, 1, 1), piece(Role::kBoss, 3, 4, 2, 1)},
        3, 4);
}

}  // namespace

TEST(BlockgoBoard, MoveTestTable) {
    struct Case {
        const char* what;
        int board;
        int piece;
        bool horizontal;
        bool forward;
        bool allowed;
    };
    // Forward means right or up, and not forward means left or down. The last two rows use indexes
    // outside the piece list, which must give false rather than be read.
    const Case cases[] = {
        {"boss right into the long piece", 0, 0, true, true, false},
        {"boss left onto a free cell", 0, 0, true, false, true},
        {"boss up: wrong axis", 0, 0, false, true, false},
        {"short_hor at column 0 left", 0, 1, true, false, false},
        {"short_hor right", 0, 1, true, true, true},
        {"short_hor up: wrong axis", 0, 1, false, true, false},
        {"long_ver sideways: wrong axis", 0, 2, true, false, false},
        {"long_ver up", 0, 2, false, true, true},
        {"long_ver down", 0, 2, false, false, true},
        {"long_hor at the top up", 0, 3, false, true, false},
        {"long_hor down", 0, 3, false, false, true},
        {"long_hor sideways: wrong axis", 0, 3, true, true, false},
        {"short_ver right into the long piece", 0, 4, true, true, false},
        {"short_ver at column 0 left", 0, 4, true, false, false},
        {"fixed piece never moves", 0, 5, true, true, false},
        {"fixed piece never moves up", 0, 5, false, true, false},
        {"tall sideways piece, last edge cell covered", 1, 0, true, true, false},
        {"wide up-and-down piece, last edge cell covered", 1, 2, false, true, false},
        {"wide up-and-down piece down onto the boss", 1, 2, false, false, false},
        {"boss of width 2 at column 4 right", 1, 4, true, true, false},
        {"no such piece", 0, 9, true, true, false},
        {"no such piece", 0, -1, true, true, false},
    };
    const BlockgoBoard boards[] = {mixedBoard(), edgeBoard()};
    for (const Case& c : cases)
        EXPECT_EQ(boards[c.board].isCanMove(c.piece, c.horizontal, c.forward), c.allowed) << c.what;
}

TEST(BlockgoBoard, LongerDistancesNeedEveryCellFree) {
    const BlockgoBoard board = mixedBoard();
    // Piece 1 covers columns 0 and 1, so three cells to the right sweeps columns 2 to 4, four ends
    // on columns 4 and 5, and five would need column 6.
    EXPECT_TRUE(board.isCanMove(1, true, true, 3));  // columns 2 to 4 of row 0 are free
    EXPECT_TRUE(board.isCanMove(1, true, true, 4));
    EXPECT_FALSE(board.isCanMove(1, true, true, 5));  // off the board
    // Piece 2 covers rows 1 and 2 of column 5: three cells up puts it on rows 4 and 5, four would
    // need row 6.
    EXPECT_TRUE(board.isCanMove(2, false, true, 3));
    EXPECT_FALSE(board.isCanMove(2, false, true, 4));
}

TEST(BlockgoBoard, StepMovesOneCellAndRebuildsTheMap) {
    BlockgoBoard board = mixedBoard();
    EXPECT_EQ(board.mapAt(3, 0), 0);
    ASSERT_TRUE(board.step(0, true, false));
    EXPECT_EQ(board.pieces()[0].col, 0);
    // The boss went from columns 1 and 2 to columns 0 and 1, so the map must both gain the new
    // cell and lose the old one at column 2.
    EXPECT_EQ(board.mapAt(3, 0), 1);
    EXPECT_EQ(board.mapAt(3, 2), 0);
    // Already at column 0, the boss cannot step left again; a refused step returns false and
    // leaves the piece where it was.
    EXPECT_FALSE(board.step(0, true, false));
    EXPECT_EQ(board.pieces()[0].col, 0);
    // A lone piece leaves the map clear.
    const BlockgoBoard lone({piece(Role::kBoss, 3, 0, 2, 1)}, 3, 4);
    // The loop also passes row 3, columns 0 and 1, where the piece itself lies: on a one-piece
    // board those read 0 too.
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c) EXPECT_EQ(lone.mapAt(r, c), 0);
}

TEST(BlockgoBoard, FromLevelRefusesWhatCannotBePlayed) {
    // Fills the shared table Role::s_roleVec that fromLevel is given below. It has four entries,
    // so role ID 4 is the first one outside it, and the type "rock" comes out as kFixed.
    ASSERT_TRUE(Role::parseText(R"(<roles>
        <role id="0" image_name="boss.png" type="boss" width="2" height="1"/>
        <role id="1" image_name="v2.png" type="long_ver" width="1" height="2"/>
        <role id="2" image_name="wide.png" type="short_hor" width="4" height="1"/>
        <role id="3" image_name="rock.png" type="rock" width="1" height="1"/></roles>)"));
    struct Case {
        const char* what;
        std::vector<int> ids;
        std::vector<RolePos> pos;
        int exitRow, exitCol;
        const char* reason;  // nullptr: accepted
    };
    // Positions are column first, then row, the reverse of the piece helper: {5, 3} puts the
    // two-cell boss on columns 5 and 6. In the overlap case piece 1 stands on rows 2 and 3 of
    // column 1, and so shares row 3, column 1 with the boss.
    const std::vector<Case> cases = {
        {"a playable level", {0, 1, 3}, {{0, 3}, {2, 2}, {5, 5}}, 3, 4, nullptr},
        {"role ID beyond the table", {0, 4}, {{0, 3}, {2, 2}}, 3, 4, "role ID 4"},
        {"negative role ID", {0, -1}, {{0, 3}, {2, 2}}, 3, 4, "role ID -1"},
        {"piece too wide", {0, 2}, {{0, 3}, {0, 0}}, 3, 4, "4 by 1"},
        {"piece off the right edge", {0, 1}, {{5, 3}, {2, 2}}, 3, 4, "off the board"},
        {"piece off the top", {0, 1}, {{0, 3}, {2, 5}}, 3, 4, "off the board"},
        {"piece below the board", {0, 1}, {{0, 3}, {2, -1}}, 3, 4, "off the board"},
        {"pieces overlap", {0, 1}, {{0, 3}, {1, 2}}, 3, 4, "lies over piece 1"},
        {"no boss", {1, 3}, {{0, 0}, {3, 3}}, 3, 4, "no boss"},
        {"exit on another row", {0, 1}, {{0, 3}, {2, 0}}, 2, 4, "cannot reach"},
        {"exit beyond the edge", {0, 1}, {{0, 3}, {2, 0}}, 3, 5, "cannot reach"},
    };
    for (const Case& c : cases) {
        Level level;
        level.setRoleID(c.ids);
        level.setRolePos(c.pos);
        level.setExitRow(c.exitRow);
        level.setExitCol(c.exitCol);
        std::string why;
        const auto board = BlockgoBoard::fromLevel(level, Role::s_roleVec, &why);
        if (!c.reason) {
            ASSERT_TRUE(board) << c.what << ": " << why;
            EXPECT_EQ(board->pieces()[1], (BlockgoPiece{1, Role::kLongVer, 2, 2, 1, 2}));
            EXPECT_EQ(board->pieces()[2].type, Role::kFixed);
        } else {
            EXPECT_FALSE(board) << c.what;
            // Only a part of the message is compared, enough to show that the level was refused
            // for the intended reason and not for another.
            EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
        }
    }
}

TEST(BlockgoSolver, FindsTheShortestSolution) {
    // The boss is blocked by a vertical piece that is itself blocked from going down; it can go up.
    // row 5: . . . . . .
    // row 4: . . . . . .
    // row 3: 0 0 . 1 . .
    // row 2: . . . 1 . .
    // row 1: . . 2 2 2 .   (sideways piece under the blocker, free to slide right)
    const BlockgoBoard board({piece(Role::kBoss, 3, 0, 2, 1), piece(Role::kLongVer, 2, 3, 1, 2),
                              piece(Role::kShortHor, 1, 2, 3, 1)},
                             3, 4);
    const BlockgoSolver solver(board);
    const auto solution = solver.solve();
    ASSERT_TRUE(solution);
    // A slide of one piece counts as one move whatever its length. One cell up would leave the
    // blocker on rows 3 and 4, still in the boss's way, so it needs two.
    EXPECT_EQ(solution->moves, 2);  // blocker up two cells, boss right four
    // The path replays on the board cell by cell.
    BlockgoBoard replay = board;
    for (const BlockgoSolver::Move& m : solution->path) {
        // A path entry holds no axis: it follows from the piece's type, and the sign of cells
        // gives the direction, positive being right or up.
        const bool horizontal = Role::slidesHorizontally(replay.pieces()[m.piece].type);
        for (int i = 0; i < std::abs(m.cells); ++i)
            ASSERT_TRUE(replay.step(m.piece, horizontal, m.cells > 0));
    }
    EXPECT_TRUE(replay.isWon());
    // A board that is already won has a solution of zero moves, which is different from having no
    // solution.
    EXPECT_EQ(BlockgoSolver(replay).solve()->moves, 0);
}

TEST(BlockgoSolver, ShutExitHasNoSolution) {
    // A sideways piece on the boss's row right of it can never leave that row.
    const BlockgoBoard board({piece(Role::kBoss, 3, 0, 2, 1), piece(Role::kShortHor, 3, 3, 2, 1)}, 3, 4);
    // The blocker can get no further right than columns 4 and 5, the very cells the boss needs at
    // the exit.
    EXPECT_FALSE(BlockgoSolver(board).solve());
    const BlockgoBoard noBoss({piece(Role::kShortHor, 3, 3, 2, 1)}, 3, 4);
    // Without a boss there is nothing to bring to the exit; solve can still be called and returns
    // no solution.
    EXPECT_FALSE(BlockgoSolver(noBoss).searchable());
    EXPECT_FALSE(BlockgoSolver(noBoss).solve());
}
