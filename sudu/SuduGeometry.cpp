// Where the Sudoku play screen puts its cells and digit buttons, and which cell a touch hits.
#include "sudu/SuduGeometry.h"

#include <cmath>

SuduPoint suduCellCentre(int type, int c, int r) {
    switch (type) {
        case kSuduFour:
            return {82.f + 124 * c + 3 * (c / 2), kSuduH / 6 + 121 + 124 * r + 3 * (r / 2)};
        case kSuduSix:
            // Integer division adds the gaps: boxes are 3 wide and 2 high, so [4][3] gets one gap
            // each way and lies at (395, 511).
            return {60.f + 83 * c + 3 * (c / 3), kSuduH / 6 + 99 + 83 * r + 3 * (r / 2)};
        default:
            return {45.f + 55 * c + 4 * (c / 3), kSuduH / 6 + 84 + 55 * r + 4 * (r / 3)};
    }
}

float suduCellScale(int type) {
    switch (type) {
        case kSuduFour:
            return 0.74f;
        case kSuduSix:
            return 0.49f;
        default:
            return 0.32f;
    }
}

int suduTouchHalf(int type) {
    switch (type) {
        case kSuduFour:
            return 60;
        case kSuduSix:
            return 41;
        default:
            return 23;
    }
}

SuduPoint suduDigitPosition(int type, int d) {
    constexpr float W = kSuduW;
    constexpr float H = kSuduH;
    // The erase button sits beside the clock row, in the same place for all types.
    if (d == 0) return {W / 4 - 80, H / 2 + 290};
    switch (type) {
        case kSuduFour:
            return {W / 4 + 90 * (d - 1), H / 4 - 135};
        case kSuduSix:
            return {W / 4 - 60 + 80 * (d - 1), H / 4 - 135};
        default:
            // Nine digits don't fit in one row: 1 and 2 go to the two ends of the row above, and 3
            // to 9 run from x 75 to 465.
            if (d == 1) return {W / 4 - 70, H / 4 - 75};
            if (d == 2) return {3 * W / 4 + 70, H / 4 - 75};
            return {W / 4 - 60 + 65 * (d - 3), H / 4 - 135};
    }
}

int suduCellAt(const GlobalFather& board, float tx, float ty) {
    const int n = board.size();
    const float h = static_cast<float>(suduTouchHalf(board.type()));
    int hit = -1;
    for (int c = 0; c < n; ++c) {
        for (int r = 0; r < n; ++r) {
            if (board.cell(c, r).given) continue;
            const SuduPoint p = suduCellCentre(board.type(), c, r);
            // Both edges are excluded. On the nine board cell [0][0] is centred at x 45 with half
            // side 23, so it takes x between 22 and 68; the next square starts at 77, and a touch
            // at 70 hits neither.
            if (std::floor(p.x - h) < tx && tx < std::floor(p.x + h) && std::floor(p.y - h) < ty &&
                ty < std::floor(p.y + h)) {
                hit = board.shape().index(c, r);
            }
        }
    }
    return hit;
}
