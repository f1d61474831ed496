// The 48-bit linear congruential generator.
#include "tzfe/Rand48.h"

namespace tzfe {
namespace {
// Produces repeatable numbers by multiply-and-add on a state cut to 48 bits; both draws step the
// state first, then convert it.
constexpr uint64_t kMul = 0x5DEECE66DULL;
constexpr uint64_t kAdd = 0xBULL;
constexpr uint64_t kMask = (1ULL << 48) - 1;
}  // namespace

void Rand48::seed(long seedValue) {
    const auto low = static_cast<uint64_t>(static_cast<uint32_t>(seedValue));
    state_ = (low << 16) | 0x330EULL;
}

void Rand48::step() {
    state_ = (kMul * state_ + kAdd) & kMask;
}

long Rand48::nextLong() {
    step();
    // Dropping 17 of 48 bits leaves 31, so the result is never negative.
    return static_cast<long>(state_ >> 17);
}

double Rand48::nextDouble() {
    step();
    return static_cast<double>(state_) / static_cast<double>(1ULL << 48);
}

}  // namespace tzfe
