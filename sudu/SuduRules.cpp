// The Sudoku rule tests on plain grids of digits.
#include "sudu/SuduRules.h"

bool suduGridClashes(const SuduShape& s, std::span<const int> grid, int c, int r) {
    return suduClashes(
        s, [&](int cc, int rr) { return grid[s.index(cc, rr)]; }, c, r);
}

bool suduIsSolvedGrid(const SuduShape& s, std::span<const int> grid) {
    if (static_cast<int>(grid.size()) != s.cellCount()) return false;
    for (int c = 0; c < s.n; ++c) {
        for (int r = 0; r < s.n; ++r) {
            const int v = grid[s.index(c, r)];
            if (v < 1 || v > s.n || suduGridClashes(s, grid, c, r)) return false;
        }
    }
    return true;
}
