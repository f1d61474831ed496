// The random sources.
#include "engine/Random.h"

#include <chrono>
#include <cstdlib>
#include <random>

#include "common/UniformDraw.h"

namespace ph {
namespace {
// Built on first use and seeded with 1, so draws made before any seedRandom call repeat from run
// to run.
std::mt19937_64& gen() {
    static std::mt19937_64 g(1);
    return g;
}
}  // namespace

void seedRandom(uint64_t seed) {
    srand48(static_cast<long>(seed));
    gen().seed(seed);
    // One seed thus fixes the effects stream as well.
    detail::effectState = seed ^ 0x9E3779B97F4A7C15ull;
}

void seedRandomFromClock() {
    seedRandom(static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

double random01() {
    return uniformUnit(gen());
}

double effectRandom01() {
    return static_cast<double>(effectBits() >> 11) * 0x1.0p-53;  // 53 random bits: [0, 1)
}

int randomInt(int lo, int hi) {
    // An empty range gives lo and uses up no draw.
    if (hi < lo) return lo;
    return uniformInt(gen(), lo, hi);
}

}  // namespace ph
