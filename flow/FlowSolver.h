// Solving line-connecting levels: every pair joined, the paths together covering the whole board.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "flow/FlowLevelTable.h"

// Path k runs from pair k's first cell to its second, cell by cell.
using FlowPaths = std::vector<std::vector<int>>;

struct FlowSolveResult {
    uint64_t solutions = 0;  // how many coverings exist, capped at the limit asked for
    bool complete = true;    // false when the state budget ran out before the count was settled
    FlowPaths paths;         // one covering, when there is one
    size_t states = 0;       // search states visited
};

// Counts the coverings of an n by n board (n up to 11) by paths joining the pairs, up to `limit`, with
// a frontier sweep over the cells in index order. The state budget bounds the work on hard inputs.
FlowSolveResult solveFlow(int n, const FlowPairList& pairs, uint64_t limit = 2, size_t stateBudget = 4000000);

// Empty when the paths join the pairs cell by cell and cover every cell once; otherwise the reason.
std::string checkFlowSolution(int n, const FlowPairList& pairs, const FlowPaths& paths);

// Paths as text: cells joined by "-", paths in colour order separated by ";".
std::string flowPathsToString(const FlowPaths& paths);
// Reads that text back; false when it is not of that form.
bool parseFlowPaths(std::string_view text, FlowPaths& paths);
