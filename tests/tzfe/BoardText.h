// Boards written as text for the 2048 rule tests: rows top to bottom, "." for an empty cell.
#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace tzfe::test {

// Calls set(x, y, value) for every cell of the picture; rows are listed from the top row down.
template <class SetFn>
void fillFromRows(const std::vector<std::string>& rows, SetFn set) {
    const int n = static_cast<int>(rows.size());
    for (int r = 0; r < n; ++r) {
        std::istringstream in(rows[static_cast<size_t>(r)]);
        std::string word;
        for (int x = 0; in >> word; ++x) set(x, n - 1 - r, word == "." ? 0 : std::stoi(word));
    }
}

template <class Board>
std::vector<std::string> toRows(const Board& b, int n) {
    std::vector<std::string> rows;
    for (int y = n - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < n; ++x) {
            if (x) row += ' ';
            row += b.at(x, y) == 0 ? "." : std::to_string(b.at(x, y));
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace tzfe::test
