// Every shipped level board can be cleared; the solver's way is replayed on the real board rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "star/StarLevels.h"
#include "star/StarSolver.h"

using namespace star;

namespace {

StarLayout emptyLayout() {
    StarLayout layout;
    for (auto& column : layout) column.fill(kEmptyLayoutCell);
    return layout;
}

}  // namespace

TEST(StarSolver, EveryShippedLevelCanBeCleared) {
    std::ifstream in(std::string(PH_SOURCE_DIR) + "/assets/" + kLevelFile, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    StarLevels levels = StarLevels::parse(text.str());
    ASSERT_TRUE(levels.ok());
    uint64_t most = 0;
    for (int level = 1; level <= kLevelCount; ++level) {
        SolveResult result = solveLevel(*levels.layout(level), 2'000'000);
        ASSERT_EQ(result.outcome, SolveResult::Outcome::Solved) << "level " << level;
        most = std::max(most, result.nodes);
        StarBoard board;
        board.fillFromLayout(*levels.layout(level));
        for (const CellRef& tap : result.taps) {
            ASSERT_FALSE(board.isFinish(StarMode::Level)) << "level " << level;
            ASSERT_TRUE(board.move(tap.column, tap.row, StarMode::Level).removed) << "level " << level;
        }
        EXPECT_EQ(board.totalStarNum(), 0) << "level " << level;
    }
    std::printf("hardest level board took %llu nodes\n", static_cast<unsigned long long>(most));
}

TEST(StarSolver, SmallBoards) {
    StarLayout layout = emptyLayout();
    EXPECT_EQ(solveLevel(layout, 10).outcome, SolveResult::Outcome::Solved);
    // Three in a column, then a pair left over: never clearable.
    layout[0] = {1, 1, 1, 0, 0, 6, 6, 6, 6, 6};
    EXPECT_EQ(solveLevel(layout, 1000).outcome, SolveResult::Outcome::Unsolvable);
    // The 2s only meet once the 1s between them are gone.
    layout = emptyLayout();
    layout[0] = {2, 2, 6, 6, 6, 6, 6, 6, 6, 6};
    layout[1] = {1, 1, 1, 6, 6, 6, 6, 6, 6, 6};
    layout[2] = {2, 6, 6, 6, 6, 6, 6, 6, 6, 6};
    SolveResult result = solveLevel(layout, 1000);
    ASSERT_EQ(result.outcome, SolveResult::Outcome::Solved);
    EXPECT_EQ(result.taps, (std::vector<CellRef>{{1, 0}, {0, 0}}));
    // An empty column keeps its neighbours apart until the first removal.
    layout = emptyLayout();
    layout[0] = {0, 0, 6, 6, 6, 6, 6, 6, 6, 6};
    layout[2] = {0, 6, 6, 6, 6, 6, 6, 6, 6, 6};
    EXPECT_EQ(solveLevel(layout, 1000).outcome, SolveResult::Outcome::Unsolvable);
    EXPECT_EQ(solveLevel(layout, 0).outcome, SolveResult::Outcome::GaveUp);
}
