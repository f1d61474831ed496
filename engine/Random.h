// The random sources: the POSIX drand48 family and the platform's uniform random, seeded from one place.
#pragma once

#include <cstdint>

namespace ph {

// Seeds every source (srand48, the uniform generator and the effects stream).
void seedRandom(uint64_t seed);
// Seeds both from the wall clock, as a fresh program start does.
void seedRandomFromClock();
// Uniform in [0, 1).
double random01();
// Uniform integer in [lo, hi], both included.
int randomInt(int lo, int hi);
// Uniform in [0, 1) from a stream of its own for visual effects, so that they never shift the game's draws.
double effectRandom01();

}  // namespace ph
