// The 48-bit linear congruential generator of the drand48 family, as a value the rules and tools own.
#pragma once

#include <cstdint>

namespace ph {

// x' = (0x5DEECE66D · x + 0xB) mod 2^48, seeded as srand48 does (seed in the high 32 bits, 0x330E below).
class Rand48 {
  public:
    explicit Rand48(uint64_t seed = 0) { seed48(seed); }
    void seed48(uint64_t seed) { x_ = ((seed & 0xFFFFFFFFu) << 16) | 0x330Eu; }
    uint64_t state() const { return x_; }

    uint64_t next48() {
        x_ = (kA * x_ + kC) & kMask;
        return x_;
    }
    // lrand48 / nrand48: the top 31 bits.
    int32_t lrand() { return static_cast<int32_t>(next48() >> 17); }
    // drand48 / erand48: uniform in [0, 1).
    double drand() { return static_cast<double>(next48()) / static_cast<double>(kMask + 1); }
    // Uniform in [0, n) by scaling the whole 48 bits (n > 0).
    int below(int n) { return static_cast<int>((next48() * static_cast<uint64_t>(n)) >> 48); }

  private:
    static constexpr uint64_t kA = 0x5DEECE66Dull;
    static constexpr uint64_t kC = 0xBull;
    static constexpr uint64_t kMask = (1ull << 48) - 1;
    uint64_t x_ = 0;
};

}  // namespace ph
