// The 48-bit linear congruential generator of the drand48 family, kept in a value so runs replay.
#pragma once

#include <cstdint>
#include <functional>

namespace star {

// A source of non-negative 31-bit values, as the board's random fill and recolour draw them.
using StarDraw = std::function<uint32_t()>;

class Rand48 {
  public:
    explicit Rand48(long seed = 0) { seed48(seed); }
    // srand48: the high 32 bits from the seed, the low 16 bits 0x330E.
    void seed48(long seed) { state_ = ((static_cast<uint64_t>(seed) & 0xFFFFFFFFu) << 16) | 0x330Eu; }
    // lrand48: the top 31 bits of the next state.
    uint32_t next() {
        state_ = (kA * state_ + kC) & kMask;
        return static_cast<uint32_t>(state_ >> 17);
    }
    // drand48: the next state as a fraction of 2^48.
    double next01() {
        state_ = (kA * state_ + kC) & kMask;
        return static_cast<double>(state_) / static_cast<double>(kMask + 1);
    }
    uint64_t state() const { return state_; }

  private:
    static constexpr uint64_t kA = 0x5DEECE66Dull;
    static constexpr uint64_t kC = 0xB;
    static constexpr uint64_t kMask = (1ull << 48) - 1;
    uint64_t state_ = 0;
};

}  // namespace star
