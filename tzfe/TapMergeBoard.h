// The tap-merge 2048 board: a full 5 x 5 board where a tapped group of equal tiles merges into one.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "tzfe/BoardCommon.h"
#include "tzfe/Rand48.h"
#include "tzfe/TzfeGlobals.h"

namespace tzfe {

// What a tap on a tile did.
struct TapMerge {
    bool merged = false;
    int value = 0;              // v, the value of the group
    int count = 0;              // k, the group's tiles
    int gain = 0;               // v * k
    Cell tapped;                // now holds 2v
    std::vector<Cell> emptied;  // every cell of the group, in board order, for the flying numbers
};

struct TapBomb {
    bool onBoard = false;
    bool changed = false;  // the cell held 4 or more and is now 2; the bomb is disarmed
    Cell cell;
};

enum class TapTouch {
    Ignored,  // a refill is pending: the touch is not taken (no snapshot either)
    Lone,     // a tile with no equal neighbour: nothing changes, nothing is saved
    Merged,   // a group merged; refill in 0.3 s
    NoCell,   // off the board with the bomb disarmed
    Bomb,     // the bomb was used at the point (see bomb for what it did)
};

struct TapTouchResult {
    TapTouch kind = TapTouch::Ignored;
    TapMerge merge;
    TapBomb bomb;
    // The screen saves score, best and the continue flag (everything but Lone and Ignored).
    bool saveScore = false;
};

struct TapRefill {
    std::vector<Cell> filled;
    bool finished = false;  // no two neighbours are equal: the game is over
};

enum class TapUndo { Restored, Nothing, OfferProp };

class TapMergeBoard {
  public:
    static constexpr int kRefillDelay = 300;  // milliseconds between a merge and its refill

    // A board on the process-wide snapshot.
    TapMergeBoard();
    // A board on a snapshot of the caller's.
    explicit TapMergeBoard(TapCells* history);

    static constexpr int size() { return kTapSize; }
    int at(int x, int y) const;
    void set(int x, int y, int value);
    bool flag(int x, int y) const;
    const TapCells& cells() const { return cells_; }

    int score() const { return score_; }
    void setScore(int score) { score_ = score; }

    bool bombArmed() const { return bombArmed_; }
    void armBomb() { bombArmed_ = true; }
    int backPresses() const { return backPresses_; }
    bool refillPending() const { return refillPending_; }

    // Every cell gets 2, 4 or 8 from one draw modulo 3.
    void initGrid(Rand48& rng);
    // Fills the cells from saved values; a value that is no tile becomes 2 (the board is always full).
    // Returns how many were rejected.
    int readGrid(const std::function<int(int x, int y)>& value);

    void initAllStarSelected();
    // Depth-first flood from (x, y): flags every equal neighbour reached and returns 1 plus their count, so a
    // group of k >= 2 gives k + 1 and a lone tile 1 (unflagged); -1 when (x, y) is not a cell.
    int findAllSame(int x, int y);
    // Empties every flagged cell; returns them in board order.
    std::vector<Cell> delSameStar();

    // The tap on (x, y) with the flags cleared first.
    TapMerge tap(int x, int y);
    // Refills every empty cell (2, 4, 8 with chance 0.6, 0.3, 0.1), then runs the finish test.
    TapRefill addGridNum(Rand48& rng);
    bool isFinish() const;

    // The bomb at a point: a cell of 4 or more becomes 2 and disarms it; otherwise it stays armed.
    TapBomb useBoom(Point p, double visibleWidth);

    void saveBackStepOne();
    void backStepArr();

    // The cell bands of a tap: 0 at or below the first band's end, -1 past the board.
    static int getX(double px);
    static int getY(double py);

    // A touch beginning at p: snapshot, then the bomb or a tap. A merge leaves a refill pending until
    // addGridNum runs.
    TapTouchResult touchBegan(Point p, double visibleWidth);

    // An undo press.
    TapUndo pressBack(bool ownsUndo);

    // Deals every cell value out again (see reorderValues).
    void reorder(Rand48& rng, long seconds);

  private:
    TapCells cells_{};
    std::array<std::array<bool, kTapSize>, kTapSize> flags_{};
    int score_ = 0;
    bool bombArmed_ = false;
    int backPresses_ = 0;
    bool refillPending_ = false;
    TapCells* history_ = nullptr;
};

}  // namespace tzfe
