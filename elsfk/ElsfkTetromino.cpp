// One falling four-cell piece: shape table, position, collision, moves, wall kicks and landing row.
#include "elsfk/ElsfkTetromino.h"

#include <algorithm>

namespace {

// [type][rotation][box row from the bottom]
constexpr int kShapes[7][4][4] = {
    {{3, 3, 0, 0}, {3, 3, 0, 0}, {3, 3, 0, 0}, {3, 3, 0, 0}},
    {{2, 7, 0, 0}, {1, 3, 1, 0}, {7, 2, 0, 0}, {2, 3, 2, 0}},
    {{1, 1, 1, 1}, {15, 0, 0, 0}, {1, 1, 1, 1}, {15, 0, 0, 0}},
    {{3, 2, 2, 0}, {4, 7, 0, 0}, {1, 1, 3, 0}, {7, 1, 0, 0}},
    {{3, 1, 1, 0}, {7, 4, 0, 0}, {2, 2, 3, 0}, {1, 7, 0, 0}},
    {{3, 6, 0, 0}, {2, 3, 1, 0}, {3, 6, 0, 0}, {2, 3, 1, 0}},
    {{6, 3, 0, 0}, {1, 3, 2, 0}, {6, 3, 0, 0}, {1, 3, 2, 0}},
};

// Only the bar shifts its column offset when it turns. Upright at column 4 it turns to column 3
// and covers bits 3 to 6; the next turn adds 1 and brings it back to 4.
constexpr int kBarAdjust[4] = {-1, 1, -1, 1};

}  // namespace

int ElsfkTetromino::shape(int type, int rotation, int i) {
    if (type < 0 || type >= kTypes || i < 0 || i > 3) return 0;
    return kShapes[type][rotation & 3][i];
}

int ElsfkTetromino::rotationAdjust(int type, int rotation) {
    return type == 2 ? kBarAdjust[rotation & 3] : 0;
}

ElsfkTetromino::ElsfkTetromino(int type, int colour)
    : type_(std::clamp(type, 0, kTypes - 1)), colour_(std::clamp(colour, 0, kColours - 1)) {}

bool ElsfkTetromino::isCollision(int column, int row, int rotation, const ElsfkRows& rows) const {
    if (row < 0 || column < 0) return true;
    for (int i = 3; i >= 0; --i) {
        const int shapeRow = shape(type_, rotation, i);
        // Far beyond the left wall any non-empty row collides (the shift would overflow).
        if (column >= 32) {
            if (shapeRow != 0) return true;
            continue;
        }
        // Widened to 64 bits because a shape row of 15 shifted by up to 31 does not fit an int.
        const long long m = static_cast<long long>(shapeRow) << column;
        // A bit above 9 is past the left wall. A flat bar (15) at column 6 gives 960 and fits; at
        // column 7 it gives 1920 and collides.
        if (m > kFullRow) return true;
        // Rows from 20 up hold no settled cells, so a piece at spawn row 21 meets only the side
        // walls.
        if (row + i <= kRows - 1 && (rows[row + i] & m) != 0) return true;
    }
    return false;
}

bool ElsfkTetromino::drop(const ElsfkRows& rows) {
    // The landing row needs no update here: falling changes neither column nor rotation.
    if (isCollision(column_, row_ - 1, rotation_, rows)) return false;
    --row_;
    return true;
}

bool ElsfkTetromino::move(bool toLeft, const ElsfkRows& rows) {
    const int c = toLeft ? column_ + 1 : column_ - 1;
    if (isCollision(c, row_, rotation_, rows)) return false;
    column_ = c;
    computeTargetNodePos(rows);
    return true;
}

bool ElsfkTetromino::clockwiseRotate(const ElsfkRows& rows) {
    const int q = (rotation_ + 1) % 4;
    const int c = column_ + rotationAdjust(type_, rotation_);
    auto take = [&](int col, int r) {
        column_ = col;
        row_ = r;
        rotation_ = q;
        computeTargetNodePos(rows);
        return true;
    };
    if (!isCollision(c, row_, q, rows)) return take(c, row_);
    // Wall kicks try the same height first, then one and two rows higher, with the nearest shift
    // first and right before left. An upright bar at column 0 wants column -1, fails there and at
    // -2, and settles flat at column 0. If every try fails the piece is left unchanged.
    for (int lift = 0; lift <= 2; ++lift) {
        for (int s = 1; s <= 3; ++s) {
            if (!isCollision(c - s, row_ + lift, q, rows)) return take(c - s, row_ + lift);
            if (!isCollision(c + s, row_ + lift, q, rows)) return take(c + s, row_ + lift);
        }
    }
    return false;
}

void ElsfkTetromino::computeTargetNodePos(const ElsfkRows& rows) {
    // The search starts at the current row, so that position must already be free. It stops at row
    // 0 at the latest, since a negative row collides.
    int r = row_;
    while (!isCollision(column_, r - 1, rotation_, rows)) --r;
    landingRow_ = r;
}

std::pair<int, int> ElsfkTetromino::getTetrominoSize() const {
    int height = 0;
    int used = 0;
    for (int i = 0; i < 4; ++i) {
        const int m = shapeRow(i);
        if (m != 0) height = i + 1;
        used |= m;
    }
    int width = 0;
    for (int b = 0; b < 4; ++b)
        if (used & (1 << b)) width = b + 1;
    return {height, width};
}

// The landing row keeps its old value until computeTargetNodePos, a move or a turn refreshes it.
void ElsfkTetromino::setPlace(int column, int row, int rotation) {
    column_ = column;
    row_ = row;
    rotation_ = rotation & 3;
}

std::vector<ElsfkTetromino::Cell> ElsfkTetromino::cells() const {
    std::vector<Cell> out;
    for (int i = 0; i < 4; ++i) {
        const int m = shapeRow(i);
        for (int k = 0; k < 4; ++k)
            if (m & (1 << k)) out.push_back({row_ + i, k + column_});
    }
    return out;
}
