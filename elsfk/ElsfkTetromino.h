// One falling four-cell piece: shape table, position, collision, moves, wall kicks and landing row.
#pragma once

#include <array>
#include <utility>
#include <vector>

// Settled cells of the well, row 0 at the bottom; bit 9 is the leftmost column, bit 0 the rightmost.
using ElsfkRows = std::array<int, 20>;

class ElsfkTetromino {
  public:
    static constexpr int kRows = 20;
    static constexpr int kCols = 10;
    static constexpr int kFullRow = 1023;
    static constexpr int kSpawnRow = 21;
    static constexpr int kTypes = 7;
    static constexpr int kColours = 5;

    // Row mask i (0 = the box's bottom row) of a type in a rotation; bit 0 is the box's rightmost column.
    static int shape(int type, int rotation, int i);
    // Added to the column offset when rotating away from the given rotation.
    static int rotationAdjust(int type, int rotation);

    // A new piece at column offset 0, row 21, rotation 0. The type is clamped into 0..6.
    explicit ElsfkTetromino(int type = 0, int colour = 0);

    int type() const { return type_; }
    int colour() const { return colour_; }
    int columnOffset() const { return column_; }
    int row() const { return row_; }
    int rotation() const { return rotation_; }
    int landingRow() const { return landingRow_; }
    int shapeRow(int i) const { return shape(type_, rotation_, i); }

    bool isCollision(int column, int row, int rotation, const ElsfkRows& rows) const;
    bool drop(const ElsfkRows& rows);
    // To the left raises the column offset by one; to the right lowers it.
    bool move(bool toLeft, const ElsfkRows& rows);
    bool clockwiseRotate(const ElsfkRows& rows);
    // Recomputes the landing row for the current column and rotation.
    void computeTargetNodePos(const ElsfkRows& rows);
    // (height, width) of the current rotation's used box.
    std::pair<int, int> getTetrominoSize() const;

    // Places the piece directly (tests and solvers); no collision test.
    void setPlace(int column, int row, int rotation);

    struct Cell {
        int row;
        int bit;
        bool operator==(const Cell&) const = default;
    };
    // The four cells on the board, in shape-row order, bits from 0 to 3.
    std::vector<Cell> cells() const;

    bool operator==(const ElsfkTetromino&) const = default;

  private:
    int type_ = 0;
    int colour_ = 0;
    int column_ = 0;
    int row_ = kSpawnRow;
    int rotation_ = 0;
    int landingRow_ = kSpawnRow;
};
