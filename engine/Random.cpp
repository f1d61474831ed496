// The random sources.
#include "engine/Random.h"

#include <chrono>
#include <cstdlib>
#include <random>

#include "common/UniformDraw.h"

namespace ph {
namespace {
std::mt19937_64& gen() {
    static std::mt19937_64 g(1);
    return g;
}
// The effects' source: a 64-bit mixing counter, a few instructions a draw (particles take thousands a
// frame).
uint64_t effectState = 2;
uint64_t nextEffect() {
    uint64_t z = (effectState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

void seedRandom(uint64_t seed) {
    srand48(static_cast<long>(seed));
    gen().seed(seed);
    effectState = seed ^ 0x9E3779B97F4A7C15ull;
}

void seedRandomFromClock() {
    seedRandom(static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

double random01() {
    return uniformUnit(gen());
}

double effectRandom01() {
    return static_cast<double>(nextEffect() >> 11) * 0x1.0p-53;  // 53 random bits: [0, 1)
}

int randomInt(int lo, int hi) {
    if (hi < lo) return lo;
    return uniformInt(gen(), lo, hi);
}

}  // namespace ph
