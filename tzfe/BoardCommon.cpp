// The pieces both 2048 boards share.
#include "tzfe/BoardCommon.h"

#include <climits>
#include <cmath>

namespace tzfe {

// Stateless rules for both boards: what counts as a tile, score sums that stop at the int limits,
// the cell under a point, and a deal that reorders the caller's values in place.
bool isTileValue(int v) {
    return v == 0 || (v >= 2 && v <= kMaxTile && (v & (v - 1)) == 0);
}

int addScore(int score, long long gain) {
    const long long sum = static_cast<long long>(score) + gain;
    if (sum > INT_MAX) return INT_MAX;
    if (sum < INT_MIN) return INT_MIN;
    return static_cast<int>(sum);
}

std::optional<Cell> bombCell(Point p, double visibleWidth, int n) {
    if (n <= 0) return std::nullopt;
    const double c = (visibleWidth - kBoardMargin) / n;
    // Written as a negation so that a NaN width is refused along with one of 50 or less.
    if (!(c > 0)) return std::nullopt;
    const double qx = (p.x - kBoardLeft) / c;
    const double qy = (p.y - kBoardBottom) / c;
    // trunc(q) lies in 0 .. n-1 exactly when -1 < q < n; NaN fails both tests.
    if (!(qx > -1.0 && qx < n) || !(qy > -1.0 && qy < n)) return std::nullopt;
    return Cell{static_cast<int>(qx), static_cast<int>(qy)};
}

void reorderValues(std::vector<int>& values, Rand48& rng, long seconds) {
    std::vector<int> rest = values;
    values.clear();
    while (!rest.empty()) {
        // Reseeding makes r the same at every draw; only the remaining count varies. With r = 7
        // and four values, the indices taken are 3, 1, 1, 0.
        rng.seed48(seconds);
        const long r = rng.lrand();
        const auto at = static_cast<size_t>(r) % rest.size();
        values.push_back(rest[at]);
        rest.erase(rest.begin() + static_cast<long>(at));
    }
}

}  // namespace tzfe
