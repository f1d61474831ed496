// Board types of the Sudoku game: their codes, sizes, boxes and level counts.
#pragma once

#include <optional>

// Type codes as stored in "su_WhichGame".
inline constexpr int kSuduFour = 200;
inline constexpr int kSuduSix = 202;
inline constexpr int kSuduNine = 204;
inline constexpr int kSuduX = 206;

inline constexpr int kSuduMaxSize = 9;
inline constexpr int kSuduMaxCells = kSuduMaxSize * kSuduMaxSize;

// Geometry of one board type. Cells are [c][r], c from the left, r from the bottom, index k = c * n + r.
struct SuduShape {
    int n = 9;
    int boxCols = 3;  // box width in columns
    int boxRows = 3;  // box height in rows
    bool diagonals = false;

    constexpr int cellCount() const { return n * n; }
    constexpr int index(int c, int r) const { return c * n + r; }
    constexpr bool sameBox(int c1, int r1, int c2, int r2) const {
        return c1 / boxCols == c2 / boxCols && r1 / boxRows == r2 / boxRows;
    }
};

inline constexpr SuduShape kFourShape{4, 2, 2, false};
inline constexpr SuduShape kSixShape{6, 3, 2, false};
inline constexpr SuduShape kNineShape{9, 3, 3, false};
inline constexpr SuduShape kXShape{9, 3, 3, true};

inline constexpr std::optional<SuduShape> suduShapeOf(int type) {
    switch (type) {
        case kSuduFour:
            return kFourShape;
        case kSuduSix:
            return kSixShape;
        case kSuduNine:
            return kNineShape;
        case kSuduX:
            return kXShape;
        default:
            return std::nullopt;
    }
}

// Levels stored per type (the level choice reaches only 1 ... 160 of the 4 x 4 type).
inline constexpr int suduLevelCount(int type) {
    switch (type) {
        case kSuduFour:
            return 162;
        case kSuduSix:
        case kSuduNine:
        case kSuduX:
            return 100;
        default:
            return 0;
    }
}

// The last level the level choice and the result dialog offer.
inline constexpr int suduLastLevel(int type) {
    return type == kSuduFour ? 160 : suduLevelCount(type);
}
