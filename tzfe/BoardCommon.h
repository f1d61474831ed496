// What the slide board and the tap-merge board share: points, cells, tile limits, the bomb's cell rule
// and the reorder deal.
#pragma once

#include <optional>
#include <vector>

#include "tzfe/Rand48.h"

namespace tzfe {

// A point in design pixels.
struct Point {
    double x = 0, y = 0;
};

struct Cell {
    int x = 0, y = 0;
    bool operator==(const Cell&) const = default;
};

// The board square's lower-left corner in design pixels; its side is the visible width minus 50.
constexpr double kBoardLeft = 25;
constexpr double kBoardBottom = 200;
constexpr double kBoardMargin = 50;

// Tiles stop merging at this value so a doubled tile always fits in an int.
constexpr int kMaxTile = 1 << 30;

// 0 (empty) or a power of two from 2 to kMaxTile: anything else in a saved board is damage.
bool isTileValue(int v);

// Adds a gain to a score without overflowing.
int addScore(int score, long long gain);

// The cell under a point on an n x n board, truncating toward zero (so a point less than one cell left of
// or below the board still lands in column or row 0); nothing when it falls outside.
std::optional<Cell> bombCell(Point p, double visibleWidth, int n);

// Deals the values out again: before each draw the generator is reseeded with `seconds`, and the value at
// index r mod k of the k remaining is taken next. Two deals in the same second give the same order.
void reorderValues(std::vector<int>& values, Rand48& rng, long seconds);

}  // namespace tzfe
