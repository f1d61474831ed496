// The 48-bit linear congruential generator of the drand48 family, as a value the 2048 rules are handed.
#pragma once

#include <cstdint>

namespace tzfe {

class Rand48 {
  public:
    Rand48() { seed(0); }
    explicit Rand48(long seedValue) { seed(seedValue); }

    // srand48: the low 32 bits of the seed become the high bits of the state.
    void seed(long seedValue);
    // lrand48: the non-negative 31-bit output.
    long nextLong();
    // drand48: uniform in [0, 1).
    double nextDouble();

    uint64_t state() const { return state_; }

  private:
    void step();
    uint64_t state_ = 0;
};

}  // namespace tzfe
