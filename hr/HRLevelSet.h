// The level-set files: sizes and their words, the fixed-length line format, and loading one level.
#pragma once

#include <string>
#include <string_view>

#include "hr/HRBoard.h"

constexpr int kHRLevelCount = 100;

// The word of size n in the settings keys ("three" … "ten"); empty outside 3..10.
std::string_view hrSizeWord(int n);
// Characters per line of the size's level-set file, line end included; 0 outside 3..10.
int hrLineLength(int n);
// "hrLeltext/level_set_<n>.txt".
std::string hrLevelSetFile(int n);

// One level line: the numbers column by column from the left, each column from the bottom up, each
// followed by a comma, then CR LF.
std::string hrFormatLine(const HRBoard& board);

// True when the slides can bring the board back to the solved layout (permutation parity matches the
// empty cell's distance from its home).
bool hrSolvable(const HRBoard& board);

// Reads one line (its CR LF included) of size n into out. On failure leaves out alone and says why.
bool hrParseLine(std::string_view line, int n, HRBoard& out, std::string& error);

// Takes level `level` (1..100) of a level-set file's text of size n. The file must hold 100 records
// of the size's line length; the level's record must be a solvable permutation.
bool hrLoadLevel(std::string_view fileText, int n, int level, HRBoard& out, std::string& error);
