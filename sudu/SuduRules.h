// The Sudoku rule tests: the conflict test of one cell and the check of a whole filling.
#pragma once

#include <span>

#include "sudu/SuduShape.h"

// True when cell [c][r] holds a digit that another cell of its column, its row, its box or, on an "X"
// board, a diagonal it lies on also holds. Empty cells never clash. valueAt(c, r) gives a cell's digit.
template <class ValueAt>
bool suduClashes(const SuduShape& s, ValueAt&& valueAt, int c, int r) {
    const int v = valueAt(c, r);
    if (v == 0) return false;
    for (int i = 0; i < s.n; ++i) {
        if (i != r && valueAt(c, i) == v) return true;
        if (i != c && valueAt(i, r) == v) return true;
    }
    const int c0 = c / s.boxCols * s.boxCols;
    const int r0 = r / s.boxRows * s.boxRows;
    for (int bc = c0; bc < c0 + s.boxCols; ++bc) {
        for (int br = r0; br < r0 + s.boxRows; ++br) {
            if ((bc != c || br != r) && valueAt(bc, br) == v) return true;
        }
    }
    if (s.diagonals) {
        for (int i = 0; i < s.n; ++i) {
            if (c == r && i != c && valueAt(i, i) == v) return true;
            if (c + r == s.n - 1 && i != c && valueAt(i, s.n - 1 - i) == v) return true;
        }
    }
    return false;
}

// Conflict test on a plain grid of digits (k = c * n + r, 0 empty).
bool suduGridClashes(const SuduShape& s, std::span<const int> grid, int c, int r);

// True when every cell holds a digit 1 ... n and no cell clashes: a filling that keeps every rule.
bool suduIsSolvedGrid(const SuduShape& s, std::span<const int> grid);
