// The shared 48-bit generator gives the C library's drand48 family sequences.
#include <gtest/gtest.h>

#include <cstdlib>

#include "common/Rand48.h"

// Runs ph::Rand48 beside the C library's srand48, lrand48 and drand48 and asks for equal values
// from equal seeds, negative ones included.
TEST(Rand48, MatchesTheCLibrarysSequencesForTheSameSeed) {
    for (long seed : {0L, 1L, 1735526400L, -5L}) {
        ph::Rand48 r(static_cast<uint64_t>(seed));
        srand48(seed);
        for (int i = 0; i < 200; ++i) ASSERT_EQ(r.lrand(), lrand48()) << seed << " at " << i;
        ph::Rand48 d(static_cast<uint64_t>(seed));
        // The C library keeps one global state, so it is seeded again to start level with the new
        // generator.
        srand48(seed);
        for (int i = 0; i < 200; ++i) ASSERT_DOUBLE_EQ(d.drand(), drand48()) << seed << " at " << i;
    }
}

TEST(Rand48, BelowStaysInRange) {
    ph::Rand48 r(42);
    for (int i = 0; i < 10000; ++i) {
        int v = r.below(7);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 7);
    }
}
