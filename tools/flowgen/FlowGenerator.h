// Authoring line-connecting levels: random coverings of the board cut into paths, kept when unique.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "flow/FlowLevelTable.h"
#include "flow/FlowSolver.h"

struct FlowLevel {
    std::string key;
    int size = 0;  // board side n
    FlowPairList pairs;
    FlowPaths solution;   // one covering, path k for pair k
    int solutions = 0;    // coverings found by the solver, capped at 2
    bool quoted = false;  // a fixed row, not generated
};

// Fewest and most pairs a level of board side n may have.
int flowMinPairs(int n);
int flowMaxPairs(int n);

// Pairs of the generated level number L (1..80) of board side n.
int flowPairsForLevel(int n, int levelNo);

// One level of side n with `pairs` pairs, every path at least three cells long: up to three searches of
// `steps` moves each for a covering whose pairs allow no other; else the one that allows fewest.
FlowLevel generateFlowLevel(int n, int pairs, uint64_t seed, int steps);

// The whole table, in key order (group 0..3, table 1..100, without the missing position), with the fixed
// rows in place, on `jobs` threads. Deterministic for a seed whatever the number of threads.
std::vector<FlowLevel> generateFlowTable(uint64_t seed, int steps, int jobs);

// The fixed rows of the table, key and value.
const std::vector<FlowTableEntry>& flowQuotedRows();

// Text of the two data files: "key value" lines, and "key count paths" lines.
std::string flowLevelsText(const std::vector<FlowLevel>& levels);
std::string flowSolutionsText(const std::vector<FlowLevel>& levels);
