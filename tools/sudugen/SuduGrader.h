// Grades a Sudoku question the way a person solves it: by techniques in a fixed order of difficulty,
// always the easiest one that makes progress, reporting the hardest one needed and how often each ran.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "sudu/SuduShape.h"

enum class SuduTechnique {
    NakedSingle,
    HiddenSingle,
    NakedPair,
    HiddenPair,
    Pointing,  // pointing and claiming: a digit's places in one unit all inside another
    NakedTriple,
    XWing,
};
inline constexpr int kSuduTechniques = 7;

const char* suduTechniqueName(SuduTechnique t);

struct SuduGrade {
    bool solved = false;  // false: the techniques above do not finish it
    SuduTechnique hardest = SuduTechnique::NakedSingle;
    std::array<int, kSuduTechniques> uses{};  // times each technique made progress
    std::vector<int> grid;                    // the cells as far as the techniques filled them
};

// Grades `question` (k = c * n + r, 0 empty) under the rules of `shape`.
SuduGrade suduGrade(const SuduShape& shape, std::span<const int> question);
