// The number board's slides, solved test and home marks.
#include "hr/HRBoard.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// Keeps a sliding-tile board in which row 0 is the bottom row and 0 marks the empty cell. A swipe
// turns the distance between its start cell and the empty cell into a budget, and slide then moves
// up to that many tiles, one at a time. The solved test and the home marks both compare the cells
// with homeOf, which also lays out the starting board.
HRBoard::HRBoard(int n) : n_(std::clamp(n, kMinSize, kMaxSize)) {
    for (int c = 0; c < n_; ++c) {
        for (int r = 0; r < n_; ++r) cells_[c][r] = homeOf(c, r);
    }
}

// On a 3x3 board the top row is 1 2 3 and the bottom row 7 8 0: cell (1, 0) gives 2 * 3 + 1 + 1 =
// 8.
int HRBoard::homeOf(int col, int row) const {
    if (col == n_ - 1 && row == 0) return 0;
    return (n_ - 1 - row) * n_ + col + 1;
}

bool HRBoard::findEmpty(int& col, int& row) const {
    for (int c = 0; c < n_; ++c) {
        for (int r = 0; r < n_; ++r) {
            if (cells_[c][r] == 0) {
                col = c;
                row = r;
                return true;
            }
        }
    }
    return false;
}

// Moves the tile at (empty + (dc, dr)) into the empty cell, up to budget times.
int HRBoard::slide(int dc, int dr, int budget) {
    int ec = 0, er = 0;
    if (!findEmpty(ec, er)) return kHRNothingMoved;
    int result = kHRNothingMoved;
    // From a solved 3x3 board with dc = -1 and a budget of 2, tile 8 moves to (2, 0) and tile 7 to
    // (1, 0), leaving (0, 0) empty. The board's edge ends the slide even with budget left.
    while (budget > 0) {
        const int tc = ec + dc, tr = er + dr;
        if (tc < 0 || tc >= n_ || tr < 0 || tr >= n_) break;
        const int tile = cells_[tc][tr];
        cells_[ec][er] = tile;
        cells_[tc][tr] = 0;
        // Overwritten at each step, so only the last tile decides: 7 on the home of 8 gives
        // kHRMoved.
        result = tile == homeOf(ec, er) ? kHRMovedHome : kHRMoved;
        ec = tc;
        er = tr;
        --budget;
    }
    return result;
}

int HRBoard::leftRowAdd() {
    return slide(1, 0, horizontalDistance);
}
int HRBoard::rightRowAdd() {
    return slide(-1, 0, horizontalDistance);
}
int HRBoard::downColAdd() {
    return slide(0, 1, verticalDistance);
}
int HRBoard::upColAdd() {
    return slide(0, -1, verticalDistance);
}

bool HRBoard::hadOver() const {
    for (int c = 0; c < n_; ++c) {
        for (int r = 0; r < n_; ++r) {
            if (cells_[c][r] != homeOf(c, r)) return false;
        }
    }
    return true;
}

void HRBoard::checkOut() {
    homeMask_.fill(0);
    for (int c = 0; c < n_; ++c) {
        for (int r = 0; r < n_; ++r) {
            // The empty cell gets no mark, even in its own corner.
            if (cells_[c][r] != 0 && cells_[c][r] == homeOf(c, r)) homeMask_[c] |= uint16_t(1u << r);
        }
    }
}

HRSwipeOutcome HRBoard::swipe(float startX, float startY, float endX, float endY, float cellSize) {
    HRSwipeOutcome out;
    int ec = 0, er = 0;
    if (cellSize <= 0 || !findEmpty(ec, er)) return out;
    // Truncated towards zero, as the start point lies on the board.
    const int col = std::clamp(int(startX / cellSize), 0, n_ - 1);
    const int row = std::clamp(int(startY / cellSize), 0, n_ - 1);
    horizontalDistance = std::abs(col - ec);
    verticalDistance = std::abs(row - er);
    const float dx = startX - endX;
    const float dy = startY - endY;
    // Depends on the swipe alone, so one that moves no tile can still count. Equal distances, as
    // in a plain tap, do not count but take the vertical branch.
    out.counted = std::fabs(dx) != std::fabs(dy);
    if (std::fabs(dx) > std::fabs(dy)) {
        // The 5 favours the left: a drag from 100 to 103 gives -3 + 5 > 0 and slides left, one to
        // 110 slides right.
        out.result = dx + 5 > 0 ? leftRowAdd() : rightRowAdd();
    } else {
        out.result = dy + 5 > 0 ? downColAdd() : upColAdd();
    }
    return out;
}

// Budgets and home marks are left out of the comparison.
bool HRBoard::operator==(const HRBoard& other) const {
    if (n_ != other.n_) return false;
    for (int c = 0; c < n_; ++c) {
        for (int r = 0; r < n_; ++r) {
            if (cells_[c][r] != other.cells_[c][r]) return false;
        }
    }
    return true;
}
