// The classic 2048 board: slides and merges, new tiles, game over, undo history, bomb and reorder.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "tzfe/BoardCommon.h"
#include "tzfe/Rand48.h"
#include "tzfe/TzfeGlobals.h"

namespace tzfe {

enum class SlideDir { Left, Right, Down, Up };

// Result codes of a slide.
constexpr int kSlideNothing = 0;
constexpr int kSlideMerged = 1;
constexpr int kSlideMoved = 2;

constexpr std::string_view kMergeSound = "tzfe_sound/merge.wav";
constexpr std::string_view kMoveSound = "tzfe_sound/move.wav";

struct SlideBombResult {
    bool onBoard = false;  // the point mapped to a cell
    bool removed = false;  // a tile was there and is gone; the bomb is disarmed
    Cell cell;
    std::optional<Cell> newTile;  // put in because the board was left without tiles
};

// What one board touch (or arrow key) did; the screen plays the sound and shows the rest.
struct SlideTurn {
    bool ignored = false;  // a key while the bomb is armed: nothing happened, not even the history shift
    bool bombUsed = false;
    SlideBombResult bomb;
    SlideDir dir = SlideDir::Down;
    int result = kSlideNothing;
    int gain = 0;
    std::optional<Cell> newTile;
    std::string_view sound;  // empty for none
    bool gameOver = false;
};

class SlideBoard {
  public:
    // A board of size 4, 5 or 6 (any other size becomes 4) on the process-wide history of its size.
    explicit SlideBoard(int size = 4);
    // The same on a history of the caller's (tests keep theirs apart from the process-wide ones).
    SlideBoard(int size, SlideHistory* history);

    int size() const { return n_; }
    int at(int x, int y) const;
    void set(int x, int y, int value);
    const SlideCells& cells() const { return cells_; }
    int tileCount() const;

    int score() const { return score_; }
    void setScore(int score) { score_ = score; }
    // Gained by the last slide.
    int lastGain() const { return lastGain_; }

    bool bombArmed() const { return bombArmed_; }
    void armBomb() { bombArmed_ = true; }
    void disarmBomb() { bombArmed_ = false; }
    int backPresses() const { return backPresses_; }

    // All cells empty.
    void initGrid();
    // Fills the cells from saved values (value(x, y)); a value that is no tile becomes empty. Returns how
    // many were rejected so the caller can report the damage.
    int readGrid(const std::function<int(int x, int y)>& value);

    // One new tile (2 with chance 0.9, else 4) in a uniformly chosen empty cell; none when the board is full.
    std::optional<Cell> randomCreateGridItem(Rand48& rng);

    int leftRowAdd() { return slide(SlideDir::Left); }
    int rightRowAdd() { return slide(SlideDir::Right); }
    int downColAdd() { return slide(SlideDir::Down); }
    int upColAdd() { return slide(SlideDir::Up); }
    // Slides every line towards `dir`, merging pairs from that side; adds the gains to the score.
    int slide(SlideDir dir);

    bool isGameOver() const;

    // Shift the history one step (step 3 <- 2, 2 <- 1, 1 <- cells); called in this order.
    void saveBackStepThree();
    void saveBackStepTwo();
    void saveBackStepOne();
    // Copies snapshot `step` (1 newest .. 3 oldest) of this size's history into the cells, empties included;
    // false (and nothing changed) when that step is no position of this game.
    bool restoreStep(int step);
    const SlideHistory* history() const { return history_; }

    // The swipe from start to end as a slide direction; no minimum length.
    static SlideDir swipeDirection(Point start, Point end);
    // Whether a touch starting at p is on the board square.
    static bool inBoard(Point p, double visibleWidth);

    // The bomb at a point; leaves the bomb armed when the point is off the board or the cell is empty.
    SlideBombResult useBoom(Point p, double visibleWidth, Rand48& rng);

    // One turn for a board touch from start to end: history shift, then the bomb or a slide.
    SlideTurn touchTurn(Point start, Point end, double visibleWidth, Rand48& rng);
    // One turn for an arrow key: a slide in `dir`; ignored while the bomb is armed.
    SlideTurn keyTurn(SlideDir dir, Rand48& rng);

    // An undo press. Returns the history step restored (1 to 3), or 0 when nothing was restored (no prop,
    // past step 3, or a step this game never recorded).
    int pressBack(bool ownsUndo);

    // Deals every cell value, empties included, out again (see reorderValues).
    void reorder(Rand48& rng, long seconds);

  private:
    SlideTurn slideTurn(SlideDir dir, Rand48& rng);

    int n_ = 4;
    SlideCells cells_{};
    int score_ = 0;
    int lastGain_ = 0;
    bool bombArmed_ = false;
    int backPresses_ = 0;
    SlideHistory* history_ = nullptr;
};

}  // namespace tzfe
