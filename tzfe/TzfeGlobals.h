// The 2048 game's process-wide values: the undo histories, which outlive every game.
#pragma once

#include <array>

namespace tzfe {

// A classic board reserves room for 6 x 6 cells, indexed [x][y]; a board of size n uses the first n of each.
constexpr int kMaxSlideSize = 6;
using SlideCells = std::array<std::array<int, kMaxSlideSize>, kMaxSlideSize>;

constexpr int kTapSize = 5;
using TapCells = std::array<std::array<int, kTapSize>, kTapSize>;

// Three snapshots of a classic board: steps[0] is step 1 (newest), steps[2] step 3 (oldest).
struct SlideHistory {
    std::array<SlideCells, 3> steps{};
};

// The history of the classic boards of one size (4, 5 or 6); nullptr for any other size. It starts
// all-empty and is never cleared, so a new game of a size inherits the last game's snapshots.
SlideHistory* slideHistory(int size);

// The tap-merge board's one snapshot, with the same life.
TapCells& tapMergeHistory();

}  // namespace tzfe
