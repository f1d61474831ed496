// Authoring the number puzzle's level sets: 100 solvable, unsolved, distinct positions per size,
// getting harder with the level.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hr/HRBoard.h"
#include "hr/HRSolver.h"

struct HRGeneratedSet {
    std::vector<HRBoard> levels;
    // The difficulty of each level: the optimal solution length for 3 x 3, else the lower bound.
    std::vector<int> difficulty;
    std::vector<int> scrambleLength;  // empty for 3 x 3
};

// 3 x 3: optimal lengths rising from 2 to the largest there is (31), picked among all positions of
// each length.
HRGeneratedSet hrGenerateThree(const HR3Solver& solver, uint64_t seed);

// 4 x 4 and up: random walks of the empty cell that never step straight back, longer for later levels,
// ordered by their lower bound.
HRGeneratedSet hrGenerateLarger(int n, uint64_t seed);

// The seed the shipped level sets were made with.
constexpr uint64_t kHRGenSeed = 20240607;

// The level set of size n: hrGenerateThree for 3, else hrGenerateLarger with a seed of its own.
HRGeneratedSet hrGenerateSize(int n, uint64_t seed, const HR3Solver& three);

// The file text: one line per level.
std::string hrLevelSetText(const std::vector<HRBoard>& levels);
