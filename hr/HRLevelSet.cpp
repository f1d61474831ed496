// Reading and writing the level-set line format, with a reason for every rejected line.
#include "hr/HRLevelSet.h"

#include <array>
#include <cstdio>
#include <vector>

namespace {

// Turns level-file text into a checked board and back. hrLoadLevel cuts one fixed-length record
// out of the file, hrParseLine checks that it is a permutation, and hrSolvable checks that slides
// can solve it. The caller's board is written only after all checks pass; otherwise the error text
// gives the reason. The size table supplies the record length that the offsets depend on.
struct SizeRow {
    const char* word;
    int lineLength;
};

// Each number from 0 to n*n - 1 occurs once, so every line of a size has the same length. For size
// 4: 10 one-digit and 6 two-digit numbers make 22, plus 16 commas and CR LF, 40. Rows are in size
// order, since lookups use n - 3 as the index.
constexpr std::array<SizeRow, 8> kSizes{{{"three", 20},
                                         {"four", 40},
                                         {"five", 67},
                                         {"six", 100},
                                         {"seven", 139},
                                         {"eight", 184},
                                         {"nine", 235},
                                         {"ten", 292}}};

bool validSize(int n) {
    return n >= HRBoard::kMinSize && n <= HRBoard::kMaxSize;
}

}  // namespace

std::string_view hrSizeWord(int n) {
    return validSize(n) ? kSizes[n - 3].word : std::string_view();
}

int hrLineLength(int n) {
    return validSize(n) ? kSizes[n - 3].lineLength : 0;
}

std::string hrLevelSetFile(int n) {
    return "hrLeltext/level_set_" + std::to_string(n) + ".txt";
}

std::string hrFormatLine(const HRBoard& board) {
    std::string line;
    const int n = board.size();
    for (int k = 0; k < n * n; ++k) {
        // k / n is the column and k % n the row from the bottom: for size 3, k = 5 is column 1,
        // row 2. hrParseLine uses the same mapping, so the two must change together.
        line += std::to_string(board.num(k / n, k % n));
        line += ',';
    }
    line += "\r\n";
    return line;
}

// Moving the empty cell one step swaps two entries and changes its distance from home by one, so
// both parities flip together and must agree. On size 3, a bottom row of 7, empty, 8 is one swap
// at distance 1, solvable; 8, 7, empty is one swap at distance 0, not solvable. The board must
// hold a full permutation, because its values are used as indexes.
bool hrSolvable(const HRBoard& board) {
    const int n = board.size();
    // Positions in reading order of the solved board, the empty cell counted as n*n.
    std::vector<int> seq;
    seq.reserve(n * n);
    int ec = 0, er = 0;
    for (int r = n - 1; r >= 0; --r) {
        for (int c = 0; c < n; ++c) {
            const int v = board.num(c, r);
            seq.push_back(v == 0 ? n * n : v);
            if (v == 0) {
                ec = c;
                er = r;
            }
        }
    }
    // Parity of the permutation by counting cycles.
    std::vector<bool> seen(seq.size(), false);
    int transpositions = 0;
    for (size_t i = 0; i < seq.size(); ++i) {
        if (seen[i]) continue;
        int len = 0;
        for (size_t j = i; !seen[j]; j = size_t(seq[j] - 1)) {
            seen[j] = true;
            ++len;
        }
        // A cycle of len entries takes len - 1 swaps to undo; an entry already in place adds 0.
        transpositions += len - 1;
    }
    const int emptyDistance = (n - 1 - ec) + er;
    return (transpositions % 2) == (emptyDistance % 2);
}

bool hrParseLine(std::string_view line, int n, HRBoard& out, std::string& error) {
    const int length = hrLineLength(n);
    if (length == 0) {
        error = "board size " + std::to_string(n) + " is not 3 to 10";
        return false;
    }
    // The length is compared first, so a line shorter than two characters never reaches substr
    // with a wrapped position.
    if (int(line.size()) != length || line.substr(line.size() - 2) != "\r\n") {
        error = "line is not " + std::to_string(length) + " characters ending in CR LF";
        return false;
    }
    const std::string_view body = line.substr(0, line.size() - 2);
    HRBoard board(n);
    std::vector<bool> seen(n * n, false);
    size_t pos = 0;
    for (int k = 0; k < n * n; ++k) {
        const size_t comma = body.find(',', pos);
        if (comma == std::string_view::npos) {
            error = "only " + std::to_string(k) + " of " + std::to_string(n * n) + " numbers";
            return false;
        }
        const std::string_view piece = body.substr(pos, comma - pos);
        int value = 0;
        // At most three digits keeps value at 999 or below, so the sum cannot overflow.
        bool digits = !piece.empty() && piece.size() <= 3;
        for (char ch : piece) {
            if (ch < '0' || ch > '9') {
                digits = false;
                break;
            }
            if (digits) value = value * 10 + (ch - '0');
        }
        if (!digits) {
            error =
                "number " + std::to_string(k + 1) + " \"" + std::string(piece) + "\" is not a decimal number";
            return false;
        }
        // The range test must stand before seen[value], which has only n*n entries. Once n*n
        // numbers have passed both tests, each value is there exactly once, including the single 0
        // for the empty cell.
        if (value >= n * n || seen[value]) {
            error = "number " + std::to_string(k + 1) + " (" + std::to_string(value) +
                    (value >= n * n ? ") is out of range" : ") occurs twice");
            return false;
        }
        seen[value] = true;
        board.setNum(k / n, k % n, value);
        pos = comma + 1;
    }
    if (pos != body.size()) {
        error = "characters after the last number";
        return false;
    }
    if (!hrSolvable(board)) {
        error = "the position cannot be solved";
        return false;
    }
    out = board;
    return true;
}

bool hrLoadLevel(std::string_view fileText, int n, int level, HRBoard& out, std::string& error) {
    const int length = hrLineLength(n);
    if (length == 0) {
        error = "board size " + std::to_string(n) + " is not 3 to 10";
        return false;
    }
    if (level < 1 || level > kHRLevelCount) {
        error = "level " + std::to_string(level) + " is not 1 to " + std::to_string(kHRLevelCount);
        return false;
    }
    // A longer file is accepted and the surplus ignored. Only the requested record is parsed, so
    // damage in another line that keeps its length does not stop this level.
    const size_t need = size_t(kHRLevelCount) * size_t(length);
    if (fileText.size() < need) {
        error = "file has " + std::to_string(fileText.size()) + " characters, " +
                std::to_string(kHRLevelCount) + " lines of " + std::to_string(length) + " need " +
                std::to_string(need);
        return false;
    }
    std::string why;
    // Records are found by offset, not by searching for line ends: level 5 of size 4 starts at 4 *
    // 40 = 160.
    if (!hrParseLine(fileText.substr(size_t(level - 1) * size_t(length), size_t(length)), n, out, why)) {
        error = "level " + std::to_string(level) + ": " + why;
        return false;
    }
    return true;
}
