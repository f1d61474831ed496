// Solvers for the number board: exact distances for 3 x 3, a lower bound and a constructive solver
// for every size. Used by the level tool and the checks of the shipped level files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "hr/HRBoard.h"

// One solver step: a single tile slides into the empty cell, as the slide of that name with budget 1.
enum class HRStep : uint8_t { Left, Right, Down, Up };

// Applies the steps with budget 1 each; false if a step moves nothing.
bool hrApplySteps(HRBoard& board, const std::vector<HRStep>& steps);

// Manhattan distance plus linear conflicts: no solution is shorter.
int hrLowerBound(const HRBoard& board);

// Solves any solvable board row by row, then the last two rows column by column, then the last 2 x 2.
// Not optimal; the length of the result is an upper bound. False when the board cannot be solved.
bool hrSolve(const HRBoard& board, std::vector<HRStep>& steps);

// Optimal solution lengths of every 3 x 3 position, by breadth-first search from the solved one.
class HR3Solver {
  public:
    HR3Solver();
    // Fewest slides of one tile that solve a 3 x 3 board; -1 if unreachable or not 3 x 3.
    int distance(const HRBoard& board) const;
    int maxDistance() const { return int(layerStart_.size()) - 2; }
    // Every position at exactly distance d, in search order.
    std::vector<HRBoard> boardsAt(int d) const;
    int reachableCount() const { return int(order_.size()); }

  private:
    std::vector<int8_t> dist_;
    std::vector<uint32_t> order_;
    std::vector<std::size_t> layerStart_;  // order_ index where each distance begins, plus the end
};
