// Sine and cosine of a fraction of a turn, by polynomials on a quarter turn: a fraction of the library's
// cost, and the same bits on every processor (the library's last bits differ between platforms).
#pragma once

#include <cmath>

namespace ph {

// sin and cos of 2π·t for any finite t, within 2e-6 of the exact values. Without branches: the half
// angle lies within a quarter turn, where the series converge, and the double-angle formulas give the rest.
inline void sinCosTurns(float t, float& s, float& c) {
    t -= std::floor(t + 0.5f);                    // [-1/2, 1/2)
    const float h = t * 3.14159265f, h2 = h * h;  // the half angle, within ±π/2
    const float sh =
        h * (1 + h2 * (-1.0f / 6 + h2 * (1.0f / 120 + h2 * (-1.0f / 5040 +
                                                            h2 * (1.0f / 362880 - h2 * (1.0f / 39916800))))));
    const float ch =
        1 +
        h2 * (-0.5f + h2 * (1.0f / 24 + h2 * (-1.0f / 720 + h2 * (1.0f / 40320 - h2 * (1.0f / 3628800)))));
    s = 2 * sh * ch;
    c = ch * ch - sh * sh;
}

}  // namespace ph
