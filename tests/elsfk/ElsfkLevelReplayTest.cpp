// Recorded winning plays of level mode replayed on the board itself: the queue dealt by the seed, the
// placements made, the step count, the goal and the level verdict as the play screen takes them.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "elsfk/ElsfkBackgroundBoard.h"
#include "elsfk/ElsfkDefine.h"
#include "elsfk/ElsfkRules.h"

namespace {

std::map<int, ElsfkPattern> shippedLevels() {
    std::ifstream in(std::string(PH_SOURCE_DIR) + "/assets/" + ElsfkDefine::kLevelFile, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ElsfkDefine::parsePatterns(ss.str(), ElsfkDefine::rulesFor(1)).table;
}

// What the play screen does on the board's reports in level mode, without the drawing.
class LevelScreen : public ElsfkBoardListener {
  public:
    LevelScreen(ElsfkBackgroundBoard& b, int level) : board(b), goal(*ElsfkDefine::levelGoal(level)) {
        steps.steps = goal.stepLimit;
    }
    void onNextBlock(const std::array<int, 3>&) override {
        if (!ended && steps.countPiece()) ended = true;  // the out-of-steps offer, declined
        // The preview draws a colour for each piece it builds: three at first, then one a report.
        const int pieces = previews++ == 0 ? 3 : 1;
        if (pieces == 3) board.clearColours();
        for (int i = 0; i < pieces; ++i) board.pushColour(board.drawColour());
    }
    void onAddScore(int rows) override {
        if (rows < 1 || ended) return;
        cleared += rows;
        score += ElsfkRules::pointsForRows(rows);
        if ((goal.rowsGoal ? cleared : board.flags.NowSpecicalBlocks) >= goal.goalCount) {
            reached = true;
            board.flags.isWin = true;
            ended = true;
        }
    }
    void onGameOver() override { ended = true; }

    ElsfkBackgroundBoard& board;
    ElsfkLevelGoal goal;
    ElsfkRules::StepCounter steps;
    int previews = 0, cleared = 0, score = 0;
    bool ended = false, reached = false;
};

struct Recorded {
    int level;
    uint64_t seed;
    const char* placements;  // turns and column offset of each piece: "RC RC ..."
};

// Written by elsfkplay from the shipped level file.
const Recorded kPlays[] = {
    {1, 1, "17 28 10 04 15"},
    {19, 1, "13 36 10 24 05 30 28 37 10 12 01 05 28 33 10 14 28 36"},
    {20, 2, "15 10 17 03 11 36 08 17 10 24 02 05"},
    {52, 2,
     "15 00 37 08 03 02 00 06 15 32 00 28 12 10 06 05 30 18 00 03 18 04 02 36 05 10 26 09 13 03 20 06 10 15 "
     "08 02 28 03 07 00 04"},
    {69, 1,
     "18 00 14 11 00 27 14 28 04 37 01 03 14 11 00 13 01 07 32 08 05 18 17 30 17 28 13 06 04 00 11 13 36 00 "
     "12 38 25 10 17"},
    {79, 1,
     "03 28 26 00 11 08 22 26 14 27 04 02 00 17 00 06 24 31 07 03 08 10 12 35 07 12 10 05 17 11 01 02 10 08 "
     "04 36 12 05 10 08 05 01 04 12 12 00 09 16 17 07 04 02 00 11 06 07 13 00 20 27 09"},
    {80, 1,
     "05 12 20 28 00 25 12 17 07 22 10 15 32 06 00 07 27 11 33 09 04 15 37 12 00 27 15 02 36 09 10 10 02 07 "
     "12 14 30 05 18 00 12 17 09 04 02 01 00 05 03 37 16 01 03 11 09 25 20"},
};

TEST(ElsfkLevelReplay, RecordedPlaysWinOnTheBoard) {
    const std::map<int, ElsfkPattern> levels = shippedLevels();
    for (const Recorded& r : kPlays) {
        ElsfkBackgroundBoard board(r.seed);
        LevelScreen screen(board, r.level);
        board.setListener(&screen);
        board.setMode(1);
        board.start(levels.at(r.level));
        std::istringstream in(r.placements);
        std::string move;
        int pieces = 0;
        while (in >> move) {
            ASSERT_FALSE(screen.ended)
                << "level " << r.level << ": the game ended before piece " << pieces + 1;
            ASSERT_TRUE(board.piece());
            for (int k = 0; k < move[0] - '0'; ++k) ASSERT_TRUE(board.roration());
            while (board.piece()->columnOffset() != move[1] - '0') {
                const bool toLeft = move[1] - '0' > board.piece()->columnOffset();
                ASSERT_TRUE(toLeft ? board.left() : board.right())
                    << "level " << r.level << " piece " << pieces;
            }
            while (board.dowm()) {
            }
            board.setNextTetromino();
            ++pieces;
        }
        EXPECT_TRUE(screen.reached) << "level " << r.level << " seed " << r.seed;
        const ElsfkRules::LevelVerdict v =
            ElsfkRules::levelVerdict(screen.reached, screen.score, screen.steps.steps, screen.goal.first);
        EXPECT_TRUE(v.won) << "level " << r.level << " seed " << r.seed << ": " << v.finalScore << " of "
                           << screen.goal.first;
        EXPECT_EQ(v.stepsLeft, screen.goal.stepLimit - (pieces - 1)) << "the first piece is free";
    }
}

}  // namespace
