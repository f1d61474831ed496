// Reading and writing the Sudoku puzzle tables: line L holds level L as "QUESTION ANSWER".
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sudu/SuduShape.h"

// One stored level: the givens (0 for a cell to fill) and the solution, n * n digits each, k = c * n + r.
struct SuduPuzzle {
    int level = 0;
    std::vector<int> question;
    std::vector<int> answer;
};

struct SuduPuzzleTable {
    std::vector<SuduPuzzle> puzzles;    // the good lines, in level order
    std::vector<std::string> problems;  // one message per bad line: "<name> line L: what is wrong"
};

// Parses a table for boards of `shape`. A bad line is reported and skipped; the other levels keep their
// numbers. Each answer must keep every rule of the shape and each given must match its answer.
SuduPuzzleTable parseSuduPuzzles(std::string_view text, const SuduShape& shape, std::string_view name);

// One table line (without the newline) for a question and its answer.
std::string formatSuduPuzzle(std::span<const int> question, std::span<const int> answer);

// The data file of a type's table, relative to the asset root: "sudu/puzzles_<type>.txt".
std::string suduTableFile(int type);
