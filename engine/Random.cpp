// The random sources.
#include "engine/Random.h"

#include <chrono>
#include <cstdlib>
#include <random>

namespace ph {
namespace {
std::mt19937_64& gen() {
    static std::mt19937_64 g(1);
    return g;
}
std::mt19937_64& effects() {
    static std::mt19937_64 g(2);
    return g;
}
}  // namespace

void seedRandom(uint64_t seed) {
    srand48(static_cast<long>(seed));
    gen().seed(seed);
    effects().seed(seed ^ 0x9E3779B97F4A7C15ull);
}

void seedRandomFromClock() {
    seedRandom(static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

double random01() {
    return std::uniform_real_distribution<double>(0.0, 1.0)(gen());
}

double effectRandom01() {
    return std::uniform_real_distribution<double>(0.0, 1.0)(effects());
}

int randomInt(int lo, int hi) {
    if (hi < lo) return lo;
    return std::uniform_int_distribution<int>(lo, hi)(gen());
}

}  // namespace ph
