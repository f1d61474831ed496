// Authoring of the Sudoku puzzle tables: level 1 as fixed, then uniquely solvable puzzles of rising blanks
// whose hardest needed technique rises with the level.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SuduGenStats {
    int levels = 0;
    long attempts = 0;  // digging passes tried
    int minBlanks = 0;
    int maxBlanks = 0;
    std::vector<int> hardest;  // per level from 1: the hardest technique its question needs
};

// The hardest technique level L of `type` is dug for (as SuduTechnique); a level may fall short of it
// but never below the level before it.
int suduTargetTechnique(int type, int level);

// The number of empty cells level L of `type` is dug to (level 1 keeps its fixed puzzle).
int suduTargetBlanks(int type, int level);

// The whole table text of `type` (one line per level, newline-terminated), deterministic in `seed`.
std::string suduGenerateTable(int type, uint64_t seed, SuduGenStats* stats = nullptr);
