// Tests of the well: patterns, timed fall and lock delay, landing, clearing, game over and the back step.
#include <gtest/gtest.h>

#include <vector>

#include "elsfk/ElsfkBackgroundBoard.h"

namespace {

// Drives the well directly and checks its state and the events it reports. The Recorder keeps what
// the board tells its listener, and the Board fixture joins it to a board with a fixed seed. Tests
// either let time run with frames, or place a piece with landAt and call the single steps
// themselves, which avoids waiting for the fall. Rows count from the bottom and columns from the
// right, so column 0 is bit 0 of a row mask.
struct Recorder : ElsfkBoardListener {
    std::vector<int> scores;
    std::vector<std::array<int, 3>> next;
    int gameOvers = 0;
    int backStepEvents = 0;
    std::vector<ElsfkSound> sounds;
    std::vector<std::pair<int, int>> cleared;
    std::vector<std::string> logs;
    void onAddScore(int rows) override { scores.push_back(rows); }
    void onNextBlock(const std::array<int, 3>& t) override { next.push_back(t); }
    void onGameOver() override { ++gameOvers; }
    void onSound(ElsfkSound s) override { sounds.push_back(s); }
    void onBackStepEvent() override { ++backStepEvents; }
    void onCleared(int first, int count) override { cleared.emplace_back(first, count); }
    void onLog(const std::string& l) override { logs.push_back(l); }
};

// The seed is fixed so that pieces drawn at random are the same in each run. The listener is set
// before start is called, so the events of the start are recorded too.
struct Board : ::testing::Test {
    ElsfkBackgroundBoard board{7};
    Recorder rec;
    void SetUp() override { board.setListener(&rec); }

    // Puts a piece of the type at a place and lands it at once.
    bool landAt(int type, int column, int row, int rotation = 0, int colour = 0) {
        ElsfkTetromino t(type, colour);
        t.setPlace(column, row, rotation);
        // Replaces whatever piece is falling, so a test need not care which one start brought in.
        // The result is that of addToBg: false means that the landing ended the game.
        board.setPiece(t);
        return board.addToBg();
    }
    void frames(int n) {
        // Time passes in steps of a sixtieth of a second, so 60 frames make one second.
        for (int i = 0; i < n; ++i) board.advance(1.0 / 60);
    }
};

TEST_F(Board, StartBlockMasks) {
    struct Case {
        const char* row;
        int mask;
    };
    // The last character is bit 0, so "1000000001" is 512 + 1 = 513 and the short "101" is 5. A 2
    // marks a special cell but fills its bit just as a 1 does: "0000000012" is 2 + 1 = 3.
    const Case cases[] = {{"1000000001", 513}, {"0000000000", 0},   {"1111111111", 1023},
                          {"0001111000", 120}, {"2000000000", 512}, {"0000000012", 3},
                          {"101", 5}};
    for (const Case& c : cases) EXPECT_EQ(ElsfkBackgroundBoard::startBlock(c.row), c.mask) << c.row;
}

TEST_F(Board, PatternLoadsBottomFirstWithSpecialCells) {
    board.setMode(1);
    board.start({"0000000000", "1111001111", "0000000000", "0001111000", "0002002000"});
    EXPECT_EQ(board.rows()[0], 0);
    // The gap in "1111001111" lies at bits 5 and 4, worth 32 + 16 = 48.
    EXPECT_EQ(board.rows()[1], 1023 - 48);
    EXPECT_EQ(board.rows()[3], 120);
    EXPECT_EQ(board.rows()[4], (1 << 6) | (1 << 3));
    // Cells are indexed by row and then by column from the right: the first 2 in "0002002000" has
    // six characters after it, hence column 6.
    EXPECT_EQ(board.cells()[4][6], ElsfkBackgroundBoard::kSpecial);
    EXPECT_EQ(board.cells()[1][9], ElsfkBackgroundBoard::kPatternColour);
    EXPECT_EQ(board.cells()[1][4], ElsfkBackgroundBoard::kEmpty);
    for (int r = 5; r < 20; ++r) EXPECT_EQ(board.rows()[r], 0);
}

TEST_F(Board, ClassicModeIgnoresPatterns) {
    board.setMode(0);
    board.start({"1111000000"});
    EXPECT_EQ(board.rows()[0], 0);
}

TEST_F(Board, NewPieceEntersAtTheRightWallAndStepsAtOnce) {
    board.setMode(0);
    board.setUpcoming({3, 4, 5});
    board.start();
    ASSERT_TRUE(board.piece());
    EXPECT_EQ(board.piece()->type(), 3);
    EXPECT_EQ(board.piece()->columnOffset(), 0);
    // Row 20 lies just above the well, whose rows run from 0 to 19.
    EXPECT_EQ(board.piece()->row(), 20);
    EXPECT_EQ(board.piece()->landingRow(), 0);
    // The first upcoming type became the falling piece and the others moved up; the third place
    // was filled anew.
    EXPECT_EQ(board.upcoming()[0], 4);
    EXPECT_EQ(board.upcoming()[1], 5);
    ASSERT_EQ(rec.next.size(), 1u);
    EXPECT_EQ(rec.next[0], board.upcoming());
    EXPECT_EQ(board.pending(), ElsfkBackgroundBoard::Step::Fall);
    EXPECT_DOUBLE_EQ(board.pendingLeft(), 0.75);
}

TEST_F(Board, TimedFallThenLockDelayThenLanding) {
    board.setMode(0);
    board.setUpcoming({0, 0, 0});
    board.dropInterval = 0.5f;
    board.start();
    // At 0.5 seconds a row, a fall takes 30 frames, so 29 are still one short.
    frames(29);
    EXPECT_EQ(board.piece()->row(), 20);
    frames(1);
    EXPECT_EQ(board.piece()->row(), 19);
    frames(30 * 19);  // down to the floor
    EXPECT_EQ(board.piece()->row(), 0);
    frames(30);  // the step that finds the floor starts the lock delay
    EXPECT_EQ(board.pending(), ElsfkBackgroundBoard::Step::Lock);
    // 25 frames are about 0.417 seconds and 26 about 0.433, so the delay of 0.43 ends with the
    // next frame.
    frames(25);
    EXPECT_EQ(board.rows()[0], 0) << "still within the 0.43 s lock delay";
    frames(1);
    // The square covers columns 0 and 1 in two rows, and bits 1 and 0 together make 3.
    EXPECT_EQ(board.rows()[0], 3);
    EXPECT_EQ(board.rows()[1], 3);
    EXPECT_EQ(board.piece()->row(), 20) << "the next piece came in";
    EXPECT_EQ(rec.backStepEvents, 1);
}

TEST_F(Board, MovingOffALedgeDuringTheLockDelayFallsOn) {
    board.setMode(0);
    ElsfkRows rows{};
    rows[0] = 0b0000001100;
    board.setRows(rows);
    board.setUpcoming({0, 0, 0});
    board.start();
    // The rows are set once more after start, so that the ledge in columns 2 and 3 is there
    // whatever start did to the well.
    board.setRows(rows);
    ElsfkTetromino t(0);
    t.setPlace(2, 1, 0);
    board.setPiece(t);
    board.tetrominoMove();
    EXPECT_EQ(board.pending(), ElsfkBackgroundBoard::Step::Lock);
    // Two steps right take the square from columns 2 and 3 to columns 0 and 1, clear of the ledge.
    ASSERT_TRUE(board.right());
    ASSERT_TRUE(board.right());
    // The call that would land the piece must look again at what lies below it. Here the way is
    // free, so the piece drops to row 0 and goes back to timed falling.
    board.setNextTetromino();
    EXPECT_EQ(board.piece()->row(), 0);
    EXPECT_EQ(board.pending(), ElsfkBackgroundBoard::Step::Fall);
}

TEST_F(Board, DownSoundOnlyWhileTheDownControlIsHeld) {
    board.setMode(0);
    board.start();
    ElsfkTetromino t(0);
    t.setPlace(0, 0, 0);
    board.setPiece(t);
    board.tetrominoMove();
    EXPECT_TRUE(rec.sounds.empty());
    board.flags.isLongTounch = true;
    board.tetrominoMove();
    ASSERT_EQ(rec.sounds.size(), 1u);
    EXPECT_EQ(rec.sounds[0], ElsfkSound::Down);
}

TEST_F(Board, ClearsOnlyTheLowestRunOfFullRows) {
    board.setMode(1);
    board.start({"1111111110", "1010101010", "1111111110", "0000000100"});
    // The bar fills rows 0 and 2, but they do not touch, and one landing clears just the lowest
    // unbroken run. Row 0 goes and the rest moves down by one: old row 1 with the bar's cell
    // becomes 0b1010101011, and the full old row 2 is now row 1.
    ASSERT_TRUE(landAt(2, 0, 0));  // an upright bar in the right column fills rows 0..3 there
    EXPECT_EQ(board.linesCleared(), 1);
    EXPECT_EQ(rec.cleared.back(), std::make_pair(0, 1));
    EXPECT_EQ(board.rows()[0], 0b1010101011);
    EXPECT_EQ(board.rows()[1], 1023) << "the upper full row waits for a later landing";
    EXPECT_EQ(board.rows()[2], 0b0000000101);
    EXPECT_TRUE(board.flags.isClear);

    ASSERT_TRUE(landAt(0, 6, 8));  // any later landing clears it
    // The count is that of the last landing, not a running total; a total would be 2 here.
    EXPECT_EQ(board.linesCleared(), 1);
    EXPECT_EQ(rec.cleared.back(), std::make_pair(1, 1));
    EXPECT_EQ(board.rows()[1], 0b0000000101);
}

TEST_F(Board, TwoAdjacentRowsClearTogetherAndRowsAboveMoveDown) {
    board.setMode(1);
    board.start({"1010000000", "1010000000", "1010000000", "1111111100", "1111111100", "0000110000"});
    ASSERT_TRUE(landAt(0, 0, 3));  // the square fills rows 3 and 4 on the right
    EXPECT_EQ(board.linesCleared(), 2);
    ASSERT_FALSE(rec.scores.empty());
    EXPECT_EQ(rec.scores.back(), 2);
    // The event names the lowest cleared row and the number of rows: 3 and 4 went, and old row 5
    // is now row 3.
    EXPECT_EQ(rec.cleared.back(), std::make_pair(3, 2));
    EXPECT_EQ(board.rows()[3], 0b0000110000);
    EXPECT_EQ(board.rows()[4], 0);
    EXPECT_EQ(rec.sounds.back(), ElsfkSound::Clean);
}

TEST_F(Board, SpecialCellsAreCountedWhenTheirRowClears) {
    board.setMode(1);
    board.start({"2111211100", "0200000000"});
    // The square completes row 0, which holds two specials, and adds two cells to row 1, which
    // stays incomplete. The special in row 1 is therefore not counted and drops into row 0.
    ASSERT_TRUE(landAt(0, 0, 0));
    EXPECT_EQ(board.linesCleared(), 1);
    EXPECT_EQ(board.flags.NowSpecicalBlocks, 2);
    EXPECT_EQ(board.cells()[0][8], ElsfkBackgroundBoard::kSpecial) << "the special above moved down";
}

TEST_F(Board, LandingTooHighEndsTheGame) {
    struct Case {
        int mode;
        int row;
        bool ok;
    };
    // The square is two rows high. In mode 3 it may reach row 14 but not row 15, while mode 2
    // accepts it up to row 19, the top of the well.
    const Case cases[] = {{3, 14, false}, {3, 13, true}, {1, 14, true},
                          {0, 14, true},  {2, 18, true}, {2, 20, false}};
    for (const Case& c : cases) {
        // Each case has a fresh board, so a game that ended does not affect the next case.
        ElsfkBackgroundBoard b(1);
        b.setMode(c.mode);
        b.start({"0000000000", "0000000000", "0000000000", "0000000000"});
        ElsfkTetromino t(0);
        t.setPlace(0, c.row, 0);
        b.setPiece(t);
        EXPECT_EQ(b.addToBg(), c.ok) << "mode " << c.mode << " row " << c.row;
    }
}

TEST_F(Board, CellsAboveTheWellEndTheGame) {
    board.setMode(0);
    board.start();
    EXPECT_FALSE(landAt(2, 0, 17));  // an upright bar from row 17 reaches row 20
}

TEST_F(Board, StackReachingTheTopReportsGameOver) {
    board.setMode(0);
    ElsfkRows rows{};
    // Column 0 is filled to the top, so the bar placed at row 20 has no room to fall and would
    // land wholly above the well.
    for (int r = 0; r < 20; ++r) rows[r] = 0b0000000001;
    board.start();
    board.setRows(rows);
    ElsfkTetromino t(2);
    t.setPlace(0, 20, 0);
    board.setPiece(t);
    board.tetrominoMove();  // cannot fall: lock delay
    board.setNextTetromino();
    EXPECT_EQ(rec.gameOvers, 1);
    EXPECT_TRUE(board.gameOver());
    EXPECT_FALSE(board.piece());
    EXPECT_EQ(board.pending(), ElsfkBackgroundBoard::Step::None);
}

TEST_F(Board, ParsentMaxRowCountsTheClearedWell) {
    board.setMode(2);
    board.start({"1111111100", "1111111100"});
    ASSERT_TRUE(landAt(0, 0, 0));  // both rows clear: the well is empty
    // The height is taken after the clearing: measured before it, the two full rows would give 2.
    // The upright bar then makes it 4.
    EXPECT_EQ(board.flags.parsentMaxRow, 0);
    ASSERT_TRUE(landAt(2, 5, 0, 0));
    EXPECT_EQ(board.flags.parsentMaxRow, 4);
    EXPECT_EQ(rec.logs.back(), "parsentMaxRow  4");
}

TEST_F(Board, WinFlagMakesTheNextPiecePaused) {
    board.setMode(1);
    board.start({"0000000000", "0000000000"});
    board.flags.isWin = true;
    board.addNewTetromino();
    EXPECT_TRUE(board.paused());
    const int row = board.piece()->row();
    frames(200);
    // 200 frames are more than three seconds, many times a fall interval, so an unchanged row
    // shows that time is really held.
    EXPECT_EQ(board.piece()->row(), row);
    board.continueDrop();
    frames(60);
    EXPECT_LT(board.piece()->row(), row);
}

TEST_F(Board, ClassicBackStepAfterTheFirstLandingEmptiesTheBoard) {
    board.setMode(0);
    board.start();
    ASSERT_TRUE(landAt(1, 3, 0));
    EXPECT_NE(board.rows()[0], 0);
    ASSERT_TRUE(board.canBackStep());
    ASSERT_TRUE(board.deleBlack());
    for (int r = 0; r < 20; ++r) EXPECT_EQ(board.rows()[r], 0);
    // Taking the landing back uses up the saved state; another landing is needed before the next
    // back step.
    EXPECT_FALSE(board.canBackStep()) << "one back step per landing";
    EXPECT_FALSE(board.deleBlack());
}

TEST_F(Board, BackStepRestoresTheBoardBeforeTheLastLanding) {
    for (int mode : {0, 1, 2, 3}) {
        ElsfkBackgroundBoard b(3);
        b.setMode(mode);
        b.start({"1100000000", "1000000000"});
        auto dropSquare = [&](int column) {
            ElsfkTetromino t(0, 2);
            t.setPlace(column, 12, 0);
            // Each call moves the piece down one row until it is blocked. This must come before
            // addToBg, which lands the piece where it stands.
            while (t.drop(b.rows())) {
            }
            b.setPiece(t);
            return b.addToBg();
        };
        ASSERT_TRUE(dropSquare(0));
        ASSERT_TRUE(dropSquare(2));
        // Taken after the second square, since the back step undoes just the third. That one comes
        // down on top of the first, so a wrong restore would show in the rows or in the colours of
        // the cells.
        const ElsfkRows before = b.rows();
        const ElsfkCells cellsBefore = b.cells();
        ASSERT_TRUE(dropSquare(0));
        ASSERT_NE(b.rows(), before);
        ASSERT_TRUE(b.deleBlack());
        EXPECT_EQ(b.rows(), before) << "mode " << mode;
        EXPECT_EQ(b.cells(), cellsBefore) << "mode " << mode;
    }
}

TEST_F(Board, AfterABackStepTheNextPieceKeepsTheUpcomingTypes) {
    board.setMode(1);
    board.setUpcoming({1, 2, 3});
    board.start({"0000000000", "0000000000"});
    EXPECT_EQ(board.piece()->type(), 1);
    ASSERT_TRUE(landAt(board.piece()->type(), 4, 0));
    board.addNewTetromino();
    EXPECT_EQ(board.piece()->type(), 2);
    ASSERT_TRUE(landAt(board.piece()->type(), 0, 0));
    board.addNewTetromino();
    const auto shown = board.upcoming();
    // The back step also discards the falling piece. Its replacement has the type that was shown
    // first.
    ASSERT_TRUE(board.deleBlack());
    EXPECT_EQ(board.piece()->type(), shown[0]) << "the falling piece is replaced by the first upcoming one";
    board.flags.isFH = true;  // as the play screen does after a back step
    const auto afterBack = board.upcoming();
    ASSERT_TRUE(landAt(board.piece()->type(), 6, 0));
    board.addNewTetromino();
    // With isFH set, the new piece takes the first upcoming type but the list does not move on.
    // The flag is cleared by this one use, so later pieces advance the list again.
    EXPECT_EQ(board.piece()->type(), afterBack[0]);
    EXPECT_EQ(board.upcoming(), afterBack) << "no advance right after a back step";
    EXPECT_FALSE(board.flags.isFH);
}

TEST_F(Board, ColourQueueCarriesPreviewColours) {
    board.setMode(0);
    board.pushColour(3);  // left over from an earlier game: start empties the queue
    board.start();
    // Colours come out in the order they went in: 4 for the first new piece and 2 for the second.
    board.pushColour(4);
    board.pushColour(2);
    board.addNewTetromino();
    EXPECT_EQ(board.piece()->colour(), 4);
    board.addNewTetromino();
    EXPECT_EQ(board.piece()->colour(), 2);
    ASSERT_TRUE(landAt(0, 0, 0, 0, board.piece()->colour()));
    EXPECT_EQ(board.cells()[0][0], 2) << "a landed cell keeps its piece's colour";
}

TEST_F(Board, SameSeedSameGame) {
    ElsfkBackgroundBoard a(99), b(99);
    a.start();
    b.start();
    for (int i = 0; i < 5; ++i) {
        a.addNewTetromino();
        b.addNewTetromino();
    }
    // Comparing the types as well as the colour after five pieces shows that both depend on
    // nothing but the seed.
    EXPECT_EQ(a.upcoming(), b.upcoming());
    EXPECT_EQ(a.piece()->colour(), b.piece()->colour());
}

}  // namespace
