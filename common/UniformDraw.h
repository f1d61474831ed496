// Uniform draws computed the same way on every standard library: the engines (mt19937, mt19937_64) are
// fixed by the language, the distributions are not, so the program draws through these instead. The
// results are those the GNU library's distributions give, so seeded native runs keep their draws.
#pragma once

#include <cmath>
#include <cstdint>
#include <random>

namespace ph {

namespace draw_detail {
// The high and low 64 bits of a · b.
inline void mul64(uint64_t a, uint64_t b, uint64_t& high, uint64_t& low) {
    const uint64_t aLo = a & 0xFFFFFFFFu, aHi = a >> 32, bLo = b & 0xFFFFFFFFu, bHi = b >> 32;
    const uint64_t ll = aLo * bLo, lh = aLo * bHi, hl = aHi * bLo, hh = aHi * bHi;
    const uint64_t mid = (ll >> 32) + (lh & 0xFFFFFFFFu) + (hl & 0xFFFFFFFFu);
    low = (mid << 32) | (ll & 0xFFFFFFFFu);
    high = hh + (lh >> 32) + (hl >> 32) + (mid >> 32);
}
}  // namespace draw_detail

// Uniform in [0, 1): one 64-bit word scaled, kept below 1 where rounding reaches it.
inline double uniformUnit(std::mt19937_64& g) {
    double v = static_cast<double>(g()) / 18446744073709551616.0;
    return v >= 1.0 ? std::nextafter(1.0, 0.0) : v;
}

// Uniform in [lo, hi) as a float from one 32-bit word.
inline float uniformFloat(std::mt19937& g, float lo, float hi) {
    float v = static_cast<float>(static_cast<uint32_t>(g())) / 4294967296.0f;
    if (v >= 1.0f) v = std::nextafter(1.0f, 0.0f);
    return v * (hi - lo) + lo;
}

// Uniform integer in [lo, hi], both included (lo ≤ hi): multiply-and-shift with rejection of the biased
// low part, one 64-bit word per try.
inline int uniformInt(std::mt19937_64& g, int lo, int hi) {
    const uint64_t range = static_cast<uint64_t>(static_cast<int64_t>(hi) - static_cast<int64_t>(lo)) + 1;
    uint64_t high = 0, low = 0;
    draw_detail::mul64(g(), range, high, low);
    if (low < range) {
        const uint64_t threshold = (0 - range) % range;
        while (low < threshold) draw_detail::mul64(g(), range, high, low);
    }
    return static_cast<int>(static_cast<int64_t>(lo) + static_cast<int64_t>(high));
}

// The same from a 32-bit engine: the product fits in 64 bits.
inline int uniformInt(std::mt19937& g, int lo, int hi) {
    const uint64_t range = static_cast<uint64_t>(static_cast<int64_t>(hi) - static_cast<int64_t>(lo)) + 1;
    if (range > 0xFFFFFFFFu) return static_cast<int>(static_cast<int64_t>(lo) + static_cast<uint32_t>(g()));
    const uint32_t r32 = static_cast<uint32_t>(range);
    uint64_t product = static_cast<uint64_t>(static_cast<uint32_t>(g())) * r32;
    uint32_t low = static_cast<uint32_t>(product);
    if (low < r32) {
        const uint32_t threshold = (0u - r32) % r32;
        while (low < threshold) {
            product = static_cast<uint64_t>(static_cast<uint32_t>(g())) * r32;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<int>(static_cast<int64_t>(lo) + static_cast<int64_t>(product >> 32));
}

}  // namespace ph
