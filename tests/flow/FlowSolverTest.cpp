// Tests of the covering counter and the solution checker, against a plain search on small boards.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "flow/FlowSolver.h"

namespace {

// Counts coverings by drawing path k from pair k's first cell cell by cell, every way, then the next.
class PlainSearch {
  public:
    PlainSearch(int n, const FlowPairList& pairs) : n_(n), pairs_(pairs), owner_(n * n, -1) {
        for (size_t k = 0; k < pairs.size(); ++k)
            owner_[pairs[k].first] = owner_[pairs[k].second] = static_cast<int>(k);
    }
    long count() { return pairs_.empty() ? 0 : grow(0, pairs_[0].first); }

  private:
    long grow(size_t k, int at) {
        long total = 0;
        const int r = at / n_, c = at % n_;
        const int steps[4][3] = {{r > 0, -n_, 0}, {r + 1 < n_, n_, 0}, {c > 0, -1, 0}, {c + 1 < n_, 1, 0}};
        for (const auto& s : steps) {
            if (!s[0]) continue;
            const int next = at + s[1];
            if (next == pairs_[k].second) {
                if (k + 1 == pairs_.size())
                    total += std::all_of(owner_.begin(), owner_.end(), [](int o) { return o >= 0; });
                else
                    total += grow(k + 1, pairs_[k + 1].first);
            } else if (owner_[next] < 0) {
                owner_[next] = static_cast<int>(k);
                total += grow(k, next);
                owner_[next] = -1;
            }
        }
        return total;
    }

    int n_;
    FlowPairList pairs_;
    std::vector<int> owner_;
};

}  // namespace

TEST(FlowSolver, FindsTheOnlyCoveringOfTheFirstLevel) {
    const FlowPairList pairs = stringToIntarry("13,11;21,24;19,20;8,6;10,14");
    FlowSolveResult result = solveFlow(5, pairs, 10);
    EXPECT_EQ(result.solutions, 1u);
    EXPECT_TRUE(result.complete);
    EXPECT_EQ(checkFlowSolution(5, pairs, result.paths), "");
    EXPECT_EQ(flowPathsToString(result.paths),
              "13-12-11;21-22-23-24;19-18-17-16-15-20;8-7-6;10-5-0-1-2-3-4-9-14");
}

TEST(FlowSolver, AgreesWithAPlainSearchOnSmallBoards) {
    const unsigned seed = 20261230;
    std::mt19937 rng(seed);
    int solvable = 0;
    for (int trial = 0; trial < 300; ++trial) {
        const int n = 3 + trial % 3;  // 3, 4 and 5
        const int pairs = 1 + static_cast<int>(rng() % (n == 5 ? 4 : 3)) + (n == 5);
        std::vector<int> cells(n * n);
        for (int i = 0; i < n * n; ++i) cells[i] = i;
        std::shuffle(cells.begin(), cells.end(), rng);
        FlowPairList list;
        for (int k = 0; k < pairs; ++k) list.push_back({cells[2 * k], cells[2 * k + 1]});
        const long expected = PlainSearch(n, list).count();
        FlowSolveResult result = solveFlow(n, list, 1000000);
        ASSERT_EQ(static_cast<long>(result.solutions), expected)
            << "seed " << seed << " trial " << trial << " n " << n << " pairs " << flowPairsToString(list);
        if (expected > 0) {
            ++solvable;
            EXPECT_EQ(checkFlowSolution(n, list, result.paths), "") << flowPairsToString(list);
        }
    }
    EXPECT_GT(solvable, 10);  // the comparison saw boards with coverings, not only empty answers
}

TEST(FlowSolver, CapsTheCountAndRejectsBadInput) {
    // One pair in two corners of a 4 by 4 board: many coverings, counted up to the cap. Opposite corners
    // have none: a path through all sixteen cells ends on a cell of the other chequer colour.
    EXPECT_EQ(solveFlow(4, {{0, 3}}, 2).solutions, 2u);
    EXPECT_EQ(solveFlow(4, {{0, 3}}, 1000).solutions,
              static_cast<uint64_t>(PlainSearch(4, {{0, 3}}).count()));
    EXPECT_EQ(solveFlow(4, {{0, 15}}, 1000).solutions, 0u);
    EXPECT_EQ(solveFlow(5, {{0, 25}}).solutions, 0u);  // off the board
    EXPECT_EQ(solveFlow(5, {}).solutions, 0u);
    EXPECT_EQ(solveFlow(12, {{0, 1}}).solutions, 0u);  // too wide for the sweep
    // A tiny budget leaves the count unsettled.
    EXPECT_FALSE(solveFlow(9, stringToIntarry("34,76;58,53;51,49;80,77;40,50;25,13;59,44;24,66;65,12"), 2, 10)
                     .complete);
}

TEST(FlowSolver, CheckerNamesWhatIsWrong) {
    const FlowPairList pairs = {{0, 2}, {3, 5}, {6, 8}};  // three rows of a 3 by 3 board
    EXPECT_EQ(checkFlowSolution(3, pairs, {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}}), "");
    struct Case {
        FlowPaths paths;
        const char* why;
    };
    const Case cases[] = {
        {{{0, 1, 2}, {3, 4, 5}}, "2 paths for 3 pairs"},
        {{{2, 1, 0}, {3, 4, 5}, {6, 7, 8}}, "path 0 does not run from 0 to 2"},
        {{{0, 1, 2}, {3, 4, 5}, {6, 8}}, "path 2: cells 6 and 8 are not neighbours"},
        {{{0, 1, 2}, {3, 4, 1, 5}, {6, 7, 8}}, "path 1: cell 1 is used twice"},
        {{{0, 1, 2}, {3, 4, 5}, {6, 9, 8}}, "path 2: cell 9 is off the board"},
        {{{0, 1, 2}, {3, 5}, {6, 7, 8}}, "path 1: cells 3 and 5 are not neighbours"},
    };
    for (const Case& c : cases) EXPECT_EQ(checkFlowSolution(3, pairs, c.paths), c.why);
    EXPECT_EQ(checkFlowSolution(3, {{0, 1}, {6, 7}}, {{0, 1}, {6, 7}}), "cell 2 is not covered");
    // Cells 2 and 3 of a 3 by 3 board lie on different rows.
    EXPECT_EQ(checkFlowSolution(3, {{0, 5}}, {{0, 1, 2, 3, 4, 5}}),
              "path 0: cells 2 and 3 are not neighbours");
}

TEST(FlowSolver, PathTextRoundTrip) {
    FlowPaths paths;
    ASSERT_TRUE(parseFlowPaths("13-12-11;21-22-23-24", paths));
    EXPECT_EQ(paths, (FlowPaths{{13, 12, 11}, {21, 22, 23, 24}}));
    EXPECT_EQ(flowPathsToString(paths), "13-12-11;21-22-23-24");
    for (const char* bad : {"", "1--2", "1-2;", "a-b", "1-2;;3-4", "12345-1"})
        EXPECT_FALSE(parseFlowPaths(bad, paths)) << bad;
}
