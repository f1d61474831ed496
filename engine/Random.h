// The random sources: the POSIX drand48 family and the platform's uniform random, seeded from one place.
#pragma once

#include <cstdint>

namespace ph {

// Seeds both sources (srand48 and the uniform generator).
void seedRandom(uint64_t seed);
// Seeds both from the wall clock, as a fresh program start does.
void seedRandomFromClock();
// Uniform in [0, 1).
double random01();
// Uniform integer in [lo, hi], both included.
int randomInt(int lo, int hi);

}  // namespace ph
