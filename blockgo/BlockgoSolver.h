// Breadth-first search over block escape positions; one move is one piece sliding any distance.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "blockgo/BlockgoBoard.h"

namespace blockgo {

// A set of packed positions with an index each, in order of insertion (open addressing).
class StateTable {
  public:
    StateTable() { clear(); }
    // Empties the table.
    void clear();
    // The index of the state, inserting it when new; `added` tells which.
    uint32_t insert(uint64_t state, bool& added);
    // The index of the state, or -1.
    int64_t find(uint64_t state) const;
    size_t size() const { return states_.size(); }
    uint64_t at(size_t index) const { return states_[index]; }

  private:
    void grow();
    std::vector<uint64_t> keys_;
    std::vector<uint32_t> slots_;
    std::vector<uint64_t> states_;
};

class BlockgoSolver {
  public:
    struct Move {
        int piece = -1;  // index in the board's pieces
        int cells = 0;   // signed: towards the larger column or row when positive
        bool operator==(const Move&) const = default;
    };
    struct Solution {
        int moves = 0;
        std::vector<Move> path;
    };

    // Boards with more than 21 movable pieces, or without a boss, cannot be searched.
    explicit BlockgoSolver(const BlockgoBoard& board);
    bool searchable() const { return searchable_; }

    // The shortest solution, or nothing when the exit cannot be reached (or more than maxStates
    // positions would have to be visited).
    std::optional<Solution> solve(size_t maxStates = 4'000'000) const;

    // The packed positions: 3 bits per movable piece.
    uint64_t start() const { return start_; }
    bool isGoal(uint64_t state) const;
    // Calls f(move, next) for every move from the state.
    template <class F>
    void forEachMove(uint64_t state, F&& f) const;
    BlockgoBoard boardOf(uint64_t state) const;

  private:
    int posOf(uint64_t state, int m) const { return static_cast<int>((state >> (3 * m)) & 7); }
    uint64_t cellsOf(uint64_t state) const;

    BlockgoBoard board_;
    std::vector<int> movable_;                    // piece index of each movable piece
    std::vector<bool> horizontal_;                // its axis
    std::vector<int> length_;                     // its length along the axis
    std::vector<std::array<uint64_t, 6>> masks_;  // its cells at each place along the axis
    uint64_t fixed_ = 0;                          // cells of pieces that never move
    uint64_t start_ = 0;
    int bossSlot_ = -1;
    int bossGoal_ = -1;
    bool searchable_ = false;
};

template <class F>
void BlockgoSolver::forEachMove(uint64_t state, F&& f) const {
    const uint64_t cells = cellsOf(state);
    for (size_t m = 0; m < movable_.size(); ++m) {
        const int at = posOf(state, static_cast<int>(m));
        const uint64_t own = masks_[m][at];
        const uint64_t others = cells & ~own;
        const uint64_t clearPos = state & ~(uint64_t{7} << (3 * m));
        for (int dir = -1; dir <= 1; dir += 2) {
            for (int to = at + dir; to >= 0 && to + length_[m] <= 6; to += dir) {
                if (masks_[m][to] & others) break;
                f(Move{movable_[m], to - at}, clearPos | (uint64_t(to) << (3 * m)));
            }
        }
    }
}

}  // namespace blockgo
