// The number board: cells, the four slides with their budgets, the solved test and the home marks.
#pragma once

#include <array>
#include <cstdint>

// Result codes of a slide.
enum HRSlideResult : int {
    kHRNothingMoved = 0,
    kHRMoved = 2,      // the last tile moved did not land on its home
    kHRMovedHome = 3,  // the last tile moved landed on its home
};

// What one swipe on the board did.
struct HRSwipeOutcome {
    bool counted = false;  // the swipe counts as a move
    int result = kHRNothingMoved;
};

class HRBoard {
  public:
    static constexpr int kMinSize = 3;
    static constexpr int kMaxSize = 10;
    using Cells = std::array<std::array<int, kMaxSize>, kMaxSize>;  // [column][row]

    // A solved board of side n (clamped to 3..10).
    explicit HRBoard(int n = 3);

    int size() const { return n_; }
    int num(int col, int row) const { return cells_[col][row]; }
    // Sets the cells without any check; the level reader validates before calling it.
    void setNum(int col, int row, int value) { cells_[col][row] = value; }
    const Cells& cells() const { return cells_; }

    // The number whose home is cell (col, row); 0 for the bottom-right corner.
    int homeOf(int col, int row) const;

    // Slide budgets, set by the caller before a slide.
    int horizontalDistance = 0;
    int verticalDistance = 0;

    int leftRowAdd();   // tiles right of the empty cell move left
    int rightRowAdd();  // tiles left of the empty cell move right
    int downColAdd();   // tiles above the empty cell move down
    int upColAdd();     // tiles below the empty cell move up

    bool hadOver() const;
    // Recomputes the home marks of every cell.
    void checkOut();
    // The mark of the last checkOut: the tile at (col, row) stood on its home.
    bool atHome(int col, int row) const { return (homeMask_[col] >> row) & 1u; }

    // Finds the empty cell; false if the board holds no 0.
    bool findEmpty(int& col, int& row) const;

    // One swipe in board coordinates (origin at the board's lower-left corner), cellSize the side of a
    // cell: sets the budgets from the start cell and runs the slide the direction asks for.
    HRSwipeOutcome swipe(float startX, float startY, float endX, float endY, float cellSize);

    bool operator==(const HRBoard& other) const;

  private:
    int slide(int dc, int dr, int budget);

    int n_;
    Cells cells_{};
    std::array<uint16_t, kMaxSize> homeMask_{};
};
