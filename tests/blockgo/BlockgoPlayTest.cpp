// Dragging pieces, counting steps, the clock, the win and what a win stores.
#include <gtest/gtest.h>

#include "blockgo/BlockgoPlay.h"

using namespace blockgo;

namespace {

BlockgoPiece piece(int type, int row, int col, int w, int h) {
    return BlockgoPiece{0, type, row, col, w, h};
}

// The boss at row 3, column 0 with a free road to the exit at column 4; a vertical piece at column 5.
BlockgoPlay openRoad() {
    return BlockgoPlay(
        BlockgoBoard({piece(Role::kBoss, 3, 0, 2, 1), piece(Role::kLongVer, 0, 5, 1, 2)}, 3, 4));
}

using Step = BlockgoPlay::Step;

}  // namespace

TEST(BlockgoPlay, DragUnderThresholdDoesNothing) {
    BlockgoPlay play = openRoad();
    play.touchBegan(0, 100, 100);
    EXPECT_FALSE(play.touchMoved(104, 100, false));
    EXPECT_FALSE(play.touchMoved(103, 103.9f, false));  // 4.99 pixels
    EXPECT_FALSE(play.touchEnded());
    EXPECT_EQ(play.steps(), 0);
    EXPECT_EQ(play.board().pieces()[0].col, 0);
    // Exactly at the threshold a step is made.
    play.touchBegan(0, 100, 100);
    EXPECT_EQ(play.touchMoved(105, 100, false), (Step{0, 0, 1}));
}

TEST(BlockgoPlay, DirectionOfTheWholeDisplacement) {
    struct Case {
        float dx, dy;
        int piece;
        std::optional<Step> step;
    };
    const Case cases[] = {
        {30, 30, 0, std::nullopt},    // a tie is vertical: the boss cannot go up
        {-30, 30, 1, Step{1, 1, 0}},  // a tie is vertical: the vertical piece goes up
        {30, -30, 1, std::nullopt},   // and down is off the board
        {31, 30, 0, Step{0, 0, 1}},   // more sideways than up: right
        {10, -40, 1, std::nullopt},   // down from row 0
        {40, 10, 1, std::nullopt},    // sideways for a vertical piece
        {-40, 0, 0, std::nullopt},    // left from column 0
    };
    for (const Case& c : cases) {
        BlockgoPlay play = openRoad();
        play.touchBegan(c.piece, 200, 200);
        EXPECT_EQ(play.touchMoved(200 + c.dx, 200 + c.dy, false), c.step) << c.dx << "," << c.dy;
    }
}

TEST(BlockgoPlay, ThreeCellPushCountsOneStep) {
    BlockgoPlay play = openRoad();
    play.touchBegan(0, 50, 500);
    EXPECT_EQ(play.touchMoved(60, 500, false), (Step{0, 0, 1}));
    // While the slide runs the piece takes no step.
    EXPECT_FALSE(play.touchMoved(70, 500, true));
    EXPECT_EQ(play.touchMoved(70, 500, false), (Step{0, 0, 1}));
    EXPECT_FALSE(play.moveEnd());
    EXPECT_EQ(play.touchMoved(80, 501, false), (Step{0, 0, 1}));
    EXPECT_EQ(play.board().pieces()[0].col, 3);
    EXPECT_EQ(play.steps(), 0);
    EXPECT_TRUE(play.touchEnded());
    EXPECT_EQ(play.steps(), 1);
    // A touch on no piece, then one that moves nothing, count nothing.
    play.touchBegan(-1, 0, 0);
    EXPECT_FALSE(play.touchMoved(100, 0, false));
    EXPECT_FALSE(play.touchEnded());
    play.touchBegan(1, 0, 0);
    EXPECT_FALSE(play.touchMoved(100, 0, false));
    EXPECT_FALSE(play.touchEnded());
    EXPECT_EQ(play.steps(), 1);
}

TEST(BlockgoPlay, DragCanGoBackWithinOneTouch) {
    BlockgoPlay play = openRoad();
    play.touchBegan(1, 0, 0);
    EXPECT_EQ(play.touchMoved(0, 20, false), (Step{1, 1, 0}));
    EXPECT_EQ(play.touchMoved(0, -20, false), (Step{1, -1, 0}));
    EXPECT_EQ(play.board().pieces()[1].row, 0);
    EXPECT_TRUE(play.touchEnded());
    EXPECT_EQ(play.steps(), 1);
}

TEST(BlockgoPlay, WinLocksTheBoardAndStopsTheClock) {
    BlockgoPlay play = openRoad();
    play.tick();
    play.touchBegan(0, 0, 0);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(play.touchMoved(50, 0, false));
        EXPECT_EQ(play.moveEnd(), i == 3);
    }
    EXPECT_TRUE(play.won());
    EXPECT_FALSE(play.touchMoved(-50, 0, false));
    EXPECT_TRUE(play.touchEnded());  // the winning drag still counts
    play.touchBegan(1, 0, 0);
    EXPECT_EQ(play.selected(), -1);
    EXPECT_FALSE(play.touchMoved(0, 50, false));
    EXPECT_FALSE(play.moveEnd());  // the win is reported once
    play.tick();
    EXPECT_EQ(play.seconds(), 1);
    EXPECT_EQ(play.board().pieces()[1].row, 0);
}

TEST(BlockgoPlay, BossOnTheExitWinsAfterAnyStep) {
    BlockgoPlay play(BlockgoBoard({piece(Role::kBoss, 3, 4, 2, 1), piece(Role::kLongVer, 0, 0, 1, 2)}, 3, 4));
    EXPECT_FALSE(play.won());
    play.touchBegan(1, 0, 0);
    ASSERT_TRUE(play.touchMoved(0, 10, false));
    EXPECT_TRUE(play.moveEnd());
}

TEST(BlockgoPlay, ClockText) {
    BlockgoPlay play = openRoad();
    for (int i = 0; i < 65; ++i) play.tick();
    EXPECT_EQ(BlockgoPlay::timeText(play.seconds()), "01:05");
    EXPECT_EQ(BlockgoPlay::timeText(0), "00:00");
    EXPECT_EQ(BlockgoPlay::timeText(3725), "62:05");
    EXPECT_EQ(BlockgoPlay::timeText(6000 * 60 + 1), "6000:01");
}

TEST(BlockgoProgress, WinSettings) {
    struct Case {
        BlockgoProgress before;
        int level;
        BlockgoProgress after;
    };
    const Case cases[] = {
        {{0, 0, 1}, 1, {6, 1, 2}},                       // first win on a fresh store (the hall stored 1)
        {{6, 1, 2}, 1, {6, 1, 2}},                       // winning level 1 again changes nothing
        {{6, 1, 2}, 2, {7, 2, 3}},                       // the marked level
        {{7, 2, 3}, 8, {13, 3, 9}},                      // five or more above the marker
        {{13, 3, 9}, 7, {13, 3, 9}},                     // below both
        {{13, 9, 9}, 9, {14, 10, 10}},                   // the tenth counted win
        {{-7, 2147483647, -3}, 1, {6, 2147483647, -3}},  // damaged values neither overflow nor crash
    };
    for (const Case& c : cases) EXPECT_EQ(c.before.afterWin(c.level), c.after) << "level " << c.level;
}
