// The solvers against each other: exact 3 x 3 distances, the lower bound and the constructive solver.
#include <gtest/gtest.h>

#include <random>

#include "hr/HRLevelSet.h"
#include "hr/HRSolver.h"

namespace {

// A random solvable board: a random permutation, two tiles swapped when its parity is wrong.
HRBoard randomBoard(int n, std::mt19937& rng) {
    std::vector<int> v(size_t(n * n));
    for (int i = 0; i < n * n; ++i) v[size_t(i)] = i;
    std::shuffle(v.begin(), v.end(), rng);
    HRBoard b(n);
    for (int k = 0; k < n * n; ++k) b.setNum(k / n, k % n, v[size_t(k)]);
    if (!hrSolvable(b)) {
        // Swap two tiles (never the empty cell) to fix the parity.
        int a = 0, c = 1;
        if (v[0] == 0) a = 2;
        if (v[1] == 0) c = 2;
        std::swap(v[size_t(a)], v[size_t(c)]);
        for (int k = 0; k < n * n; ++k) b.setNum(k / n, k % n, v[size_t(k)]);
    }
    return b;
}

}  // namespace

TEST(HRSolver, ThreeByThreeDistancesAreExact) {
    const HR3Solver s;
    EXPECT_EQ(s.maxDistance(), 31);
    EXPECT_EQ(s.boardsAt(31).size(), 2u);
    EXPECT_EQ(s.distance(HRBoard(3)), 0);
    for (const HRBoard& b : s.boardsAt(1)) EXPECT_EQ(hrLowerBound(b), 1);
    // The bound never exceeds the exact distance, and the constructive solution is never shorter.
    for (int d : {5, 12, 20, 31}) {
        for (const HRBoard& b : s.boardsAt(d)) {
            ASSERT_EQ(s.distance(b), d);
            ASSERT_LE(hrLowerBound(b), d);
        }
        const HRBoard b = s.boardsAt(d).back();
        std::vector<HRStep> steps;
        ASSERT_TRUE(hrSolve(b, steps));
        EXPECT_GE(int(steps.size()), d);
    }
}

TEST(HRSolver, SolvesRandomBoardsOfEverySize) {
    const unsigned seed = 7;
    std::mt19937 rng(seed);
    for (int n = 3; n <= 10; ++n) {
        for (int i = 0; i < 100; ++i) {
            const HRBoard start = randomBoard(n, rng);
            std::vector<HRStep> steps;
            ASSERT_TRUE(hrSolve(start, steps)) << "seed " << seed << " size " << n << " board " << i;
            HRBoard b = start;
            ASSERT_TRUE(hrApplySteps(b, steps));
            EXPECT_TRUE(b.hadOver()) << "seed " << seed << " size " << n << " board " << i;
            EXPECT_LE(hrLowerBound(start), int(steps.size()));
        }
    }
}

TEST(HRSolver, RefusesUnsolvableBoards) {
    HRBoard b(4);
    b.setNum(0, 3, 2);
    b.setNum(1, 3, 1);
    std::vector<HRStep> steps;
    EXPECT_FALSE(hrSolve(b, steps));
}
