// The 2048 game's process-wide values: the undo histories, which outlive every game.
#pragma once

#include <array>

namespace tzfe {

// A classic board reserves room for 6 x 6 cells, indexed [x][y]; a board of size n uses the first n of each.
constexpr int kMaxSlideSize = 6;
using SlideCells = std::array<std::array<int, kMaxSlideSize>, kMaxSlideSize>;

constexpr int kTapSize = 5;
using TapCells = std::array<std::array<int, kTapSize>, kTapSize>;

// Three snapshots of a classic board: steps[0] is step 1 (newest), steps[2] step 3 (oldest). Only the
// first `kept` are positions of the game being played; the rest belong to no game and are never restored.
struct SlideHistory {
    std::array<SlideCells, 3> steps{};
    int kept = 0;
};

// The history of the classic boards of one size (4, 5 or 6); nullptr for any other size. It outlives
// the boards; each new board starts it again (kept = 0).
SlideHistory* slideHistory(int size);

// The tap-merge board's one snapshot, with the same life (emptied by each new board).
TapCells& tapMergeHistory();

}  // namespace tzfe
