// The program's own uniform draws: the same numbers on every standard library, and on the GNU one the
// numbers its distributions give (seeded runs and recorded scenarios keep their draws).
#include <gtest/gtest.h>

#include <climits>
#include <random>

#include "common/UniformDraw.h"

namespace {

// Checks the ph uniform draws in three ways: against recorded values, against their bounds, and,
// where the GNU library is in use, against its own distributions. The ranges below serve both the
// bounds test and the comparison, with a 64-bit and a 32-bit engine.
struct IntRange {
    int lo, hi;
};
// The edge cases are a range of one value and the full int range, whose width of 2^32 values does
// not fit an int.
const IntRange kRanges[] = {
    {0, 0}, {0, 1}, {0, 19}, {1, 90}, {-7, 3}, {0, 999}, {-1000000, 17}, {0, INT_MAX}, {INT_MIN, INT_MAX},
    {5, 6}};

// The first draws for seed 1, recorded: a change of algorithm shows here on any library.
TEST(UniformDraw, FirstDrawsForSeedOneAreFixed) {
    std::mt19937_64 g(1);
    EXPECT_EQ(ph::uniformInt(g, 0, 19), 2);
    EXPECT_EQ(ph::uniformInt(g, 1, 90), 13);
    EXPECT_EQ(ph::uniformInt(g, -7, 3), -3);
    std::mt19937_64 u(1);
    EXPECT_DOUBLE_EQ(ph::uniformUnit(u), 0.13387664401253274);
    std::mt19937 m(1);
    EXPECT_FLOAT_EQ(ph::uniformFloat(m, 0, 540), 225.191879f);
    // Drawn from the engine that just gave the float, so this also fixes how many raw values
    // uniformFloat uses up.
    EXPECT_EQ(ph::uniformInt(m, 0, 19), 19);
}

TEST(UniformDraw, StaysInRange) {
    for (const IntRange& r : kRanges) {
        std::mt19937_64 g(7);
        std::mt19937 m(7);
        for (int i = 0; i < 2000; ++i) {
            int a = ph::uniformInt(g, r.lo, r.hi), b = ph::uniformInt(m, r.lo, r.hi);
            ASSERT_GE(a, r.lo);
            ASSERT_LE(a, r.hi);
            ASSERT_GE(b, r.lo);
            ASSERT_LE(b, r.hi);
        }
    }
    std::mt19937 m(3);
    for (int i = 0; i < 2000; ++i) {
        float f = ph::uniformFloat(m, 0, 960);
        ASSERT_GE(f, 0.0f);
        // The upper bound itself is excluded, unlike in the integer draws.
        ASSERT_LT(f, 960.0f);
    }
}

#ifdef __GLIBCXX__
TEST(UniformDraw, GivesTheGnuLibrarysDistributionResults) {
    for (unsigned seed : {1u, 2u, 42u, 1735689600u}) {
        for (const IntRange& r : kRanges) {
            // Each side has its own engine with the same seed. They stay in step over the 500
            // draws as long as both use up the same number of raw values, rejected ones included.
            std::mt19937_64 ours(seed), theirs(seed);
            std::mt19937 ours32(seed), theirs32(seed);
            std::uniform_int_distribution<int> dist(r.lo, r.hi);
            for (int i = 0; i < 500; ++i) {
                ASSERT_EQ(ph::uniformInt(ours, r.lo, r.hi), dist(theirs))
                    << seed << " " << r.lo << ".." << r.hi;
                ASSERT_EQ(ph::uniformInt(ours32, r.lo, r.hi), dist(theirs32)) << seed << " " << r.lo;
            }
        }
        std::mt19937_64 ours(seed), theirs(seed);
        std::mt19937 ours32(seed), theirs32(seed);
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        std::uniform_real_distribution<float> width(0, 540.0f);
        for (int i = 0; i < 2000; ++i) {
            ASSERT_EQ(ph::uniformUnit(ours), unit(theirs)) << seed << " at " << i;
            ASSERT_EQ(ph::uniformFloat(ours32, 0, 540.0f), width(theirs32)) << seed << " at " << i;
        }
    }
}
#endif

}  // namespace
