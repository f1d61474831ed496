// Search for a way to clear a level board completely, removing only groups of three or more.
#pragma once

#include <cstdint>
#include <vector>

#include "star/StarBoard.h"

namespace star {

struct SolveResult {
    enum class Outcome { Solved, Unsolvable, GaveUp } outcome = Outcome::GaveUp;
    std::vector<CellRef> taps;  // when solved: one cell of each group, in order
    uint64_t nodes = 0;         // boards looked at
};

// Depth-first search, largest groups first, with a memory of dead boards; gives up after `nodeBudget` boards.
SolveResult solveLevel(const StarLayout& layout, uint64_t nodeBudget);

}  // namespace star
