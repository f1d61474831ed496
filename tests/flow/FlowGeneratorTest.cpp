// Tests of the level generator: repeatable for a seed, and every level it makes is sound.
#include <gtest/gtest.h>

#include "tools/flowgen/FlowGenerator.h"

// Builds each level twice from the same arguments to compare pairs and solution, then has the
// checker and the solver confirm the first copy independently of the generator.
TEST(FlowGenerator, SameSeedSameLevelAndEveryLevelIsSound) {
    for (int n = 5; n <= 7; ++n) {
        const int pairs = flowPairsForLevel(n, 3);
        FlowLevel a = generateFlowLevel(n, pairs, 42 + n, 200);
        FlowLevel b = generateFlowLevel(n, pairs, 42 + n, 200);
        EXPECT_EQ(a.pairs, b.pairs) << n;
        EXPECT_EQ(a.solution, b.solution) << n;
        ASSERT_EQ(static_cast<int>(a.pairs.size()), pairs) << n;
        EXPECT_EQ(checkFlowSolution(n, a.pairs, a.solution), "") << n;
        // A path of two cells would mean a pair lying side by side, joined without any route to
        // find.
        for (const auto& path : a.solution) EXPECT_GE(path.size(), 3u) << n;
        EXPECT_EQ(static_cast<int>(solveFlow(n, a.pairs, 2).solutions), a.solutions) << n;
    }
}

TEST(FlowGenerator, PairCountsKeepToEachSizesRange) {
    for (int n = 5; n <= 9; ++n) {
        bool fewest = false, most = false;
        for (int level = 1; level <= 80; ++level) {
            const int k = flowPairsForLevel(n, level);
            EXPECT_GE(k, flowMinPairs(n));
            EXPECT_LE(k, flowMaxPairs(n));
            fewest |= k == flowMinPairs(n);
            most |= k == flowMaxPairs(n);
        }
        // Both ends have to turn up within 80 levels, so a range stated too wide fails here too.
        EXPECT_TRUE(fewest && most) << n;
    }
}
