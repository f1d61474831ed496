// The 48-bit linear congruential generator of the drand48 family, kept here so every run repeats.
#pragma once

#include <cstdint>

class FlowRand48 {
  public:
    // Seeds as srand48 does: the seed's low 32 bits above the fixed low word 0x330E.
    explicit FlowRand48(uint64_t seed) : x_(((seed & 0xFFFFFFFFu) << 16) | 0x330Eu) {}

    uint64_t next48() {
        x_ = (0x5DEECE66Dull * x_ + 0xBull) & kMask;
        return x_;
    }
    double drand() { return static_cast<double>(next48()) / static_cast<double>(kMask + 1); }
    // Uniform in [0, n) for 0 < n < 2^16.
    int below(int n) { return static_cast<int>((next48() * static_cast<uint64_t>(n)) >> 48); }

  private:
    static constexpr uint64_t kMask = (1ull << 48) - 1;
    uint64_t x_;
};
