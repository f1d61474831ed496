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

// The effects' stream itself: a 64-bit mixing counter, a few instructions a draw (particles take thousands
// a frame), inline so that an emitter's draws cost no calls.
namespace detail {
inline uint64_t effectState = 2;
}
inline uint64_t effectBits() {
    uint64_t z = (detail::effectState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace ph
