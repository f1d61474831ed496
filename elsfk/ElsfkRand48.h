// The falling-block game's 48-bit linear congruential generator (drand48 constants), seedable and replayable.
#pragma once

#include <cstdint>

class ElsfkRand48 {
  public:
    // Seeds as srand48 does: the seed's low 32 bits above the fixed low word 0x330E.
    explicit ElsfkRand48(uint64_t seed = 0) { seed48(seed); }

    void seed48(uint64_t seed) { x_ = ((seed & 0xFFFFFFFFu) << 16) | 0x330Eu; }
    uint64_t next48() {
        x_ = (0x5DEECE66Dull * x_ + 0xBull) & kMask;
        return x_;
    }
    // As lrand48: the top 31 bits.
    int32_t lrand() { return static_cast<int32_t>(next48() >> 17); }
    double drand() { return static_cast<double>(next48()) / static_cast<double>(kMask + 1); }
    // Uniform integer in [0, n), n > 0: the generator's integer reduced modulo n.
    int below(int n) { return static_cast<int>(lrand() % n); }

  private:
    static constexpr uint64_t kMask = (1ull << 48) - 1;
    uint64_t x_ = 0;
};
