// A bitmask Sudoku solver: counts solutions (for uniqueness) and fills grids (for generation).
#pragma once

#include <functional>
#include <span>
#include <vector>

#include "sudu/SuduShape.h"

// Counts the fillings of `grid` (k = c * n + r, 0 empty) that keep every rule of `shape`, stopping once
// `limit` have been found. Givens that already clash give 0. The first filling found goes to `first`.
int suduCountSolutions(const SuduShape& shape, std::span<const int> grid, int limit,
                       std::vector<int>* first = nullptr);

// Reorders the candidate digits of one cell before they are tried; lets a caller randomise the search.
using SuduDigitOrder = std::function<void(int* digits, int count)>;

// Fills the empty cells of `grid` with the first rule-keeping filling found, trying the digits of each
// cell in the order `order` leaves them. False (grid unchanged) when there is none.
bool suduFill(const SuduShape& shape, std::vector<int>& grid, const SuduDigitOrder& order);
