// The play rules of a Sudoku level around its board: selection, entries, sign mode, hints and the clock.
#pragma once

#include <limits>
#include <string>
#include <vector>

#include "sudu/GlobalFather.h"

class SuduPlay {
  public:
    // Plays on `board` (the type's holder, its level already loaded). Sign mode is possible only on 9 x 9
    // and "X" boards. Selects the last empty cell in index order, none (-1) when the board is full.
    SuduPlay(GlobalFather& board, int hints);

    GlobalFather& board() { return board_; }
    const GlobalFather& board() const { return board_; }

    // --- selection: -1 for none; a given is never selected
    int selected() const { return selected_; }
    bool select(int k);

    // --- entries: puts d (0 erases) into the selected cell; in sign mode a digit also marks the cell.
    // True when the board now equals the answer. Nothing happens without a selected cell.
    bool fillGrid(int d);

    // --- sign mode
    bool signAvailable() const { return board_.size() == 9; }
    bool signMode() const { return signMode_; }
    // Turns sign mode on and marks the selected cell (even when empty).
    void enterSign();
    // Keeps the marked digits as ordinary entries.
    void confirmSign();
    // Empties every marked cell; returns their indices.
    std::vector<int> cancelSign();

    // --- hints
    int hints() const { return hints_; }
    int videoHintsLeft() const { return videoHints_; }
    // NoHints: the screen opens the not-enough dialog. A hint fills the selected cell with its answer.
    enum class Hint { NoHints, NoCell, Filled, Won };
    Hint useHint();
    // A hint for 20 coins; false (nothing spent) when `coins` is below 20.
    bool buyHint(int& coins);
    // A hint for watching a video, three per screen; false when they are used up.
    bool videoHint();

    // --- clock
    int totalSeconds() const { return total_; }
    int minutes() const { return total_ / 60; }
    int seconds() const { return total_ % 60; }
    void setTotalSeconds(int s) { total_ = s < 0 ? 0 : s; }
    // A strange stored time may sit near the top of int; the clock stops there instead of wrapping.
    void tick() {
        if (total_ < std::numeric_limits<int>::max()) ++total_;
    }

    // --- end: leaves sign mode as by confirm and ignores further input.
    void win();
    bool ended() const { return ended_; }

  private:
    GlobalFather& board_;
    int selected_ = -1;
    bool signMode_ = false;
    bool ended_ = false;
    int hints_ = 0;
    int videoHints_ = 3;
    int total_ = 0;
};

// The best time to store after a completion in `total` seconds; `stored` 0 means none yet.
inline int suduBestTime(int stored, int total) {
    return stored > 0 && stored < total ? stored : total;
}

// Seconds as "%02d:%02d", minutes unbounded.
std::string suduClockText(int seconds);
