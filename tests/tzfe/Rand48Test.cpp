// The 48-bit generator against the C library's drand48 family.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tzfe/Rand48.h"

TEST(Rand48, MatchesTheCLibraryFamily) {
    // The negative seed and the one wider than 32 bits test the seeding as well: srand48 keeps
    // just the low 32 bits of its argument.
    for (long seed : {0L, 1L, 42L, -7L, 1767052800L, 0x123456789ABCL}) {
        SCOPED_TRACE(seed);
        tzfe::Rand48 rng(seed);
        srand48(seed);
        for (int i = 0; i < 50; ++i) {
            // Both kinds of draw advance the same state, so alternating them catches one that
            // steps it differently.
            if (i % 2) {
                ASSERT_EQ(rng.lrand(), lrand48());
            } else {
                ASSERT_DOUBLE_EQ(rng.drand(), drand48());
            }
        }
    }
}

TEST(Rand48, OutputsStayInRange) {
    tzfe::Rand48 rng(99);
    for (int i = 0; i < 10000; ++i) {
        const long r = rng.lrand();
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 1L << 31);
        const double d = rng.drand();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
    }
}
