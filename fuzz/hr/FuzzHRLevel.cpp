// Number puzzle level lines from anywhere: an accepted line is a solvable permutation, a refusal says why.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzInput.h"
#include "hr/HRLevelSet.h"
#include "hr/HRSolver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    // The first byte picks the size (a few values give sizes outside 3..10), the second a level.
    const int n = data[0] % 10 + 2;
    const int level = static_cast<int8_t>(data[1]);
    const std::string_view line = phfuzz::asText(data + 2, size - 2);

    HRBoard board(3);
    const HRBoard untouched = board;
    std::string error;
    if (!hrParseLine(line, n, board, error)) {
        PH_FUZZ_CHECK(!error.empty());
        PH_FUZZ_CHECK(board == untouched);  // a refused line leaves the board alone
    } else {
        PH_FUZZ_CHECK(n >= 3 && n <= 10 && board.size() == n);
        std::vector<bool> seen(n * n, false);
        for (int c = 0; c < n; ++c)
            for (int r = 0; r < n; ++r) {
                const int v = board.num(c, r);
                PH_FUZZ_CHECK(v >= 0 && v < n * n && !seen[v]);
                seen[v] = true;
            }
        PH_FUZZ_CHECK(hrSolvable(board));
        const std::string written = hrFormatLine(board);
        PH_FUZZ_CHECK(static_cast<int>(written.size()) == hrLineLength(n));
        HRBoard again(n);
        std::string why;
        PH_FUZZ_CHECK(hrParseLine(written, n, again, why) && again == board);
        // Solvable means a solver really brings it home.
        std::vector<HRStep> steps;
        PH_FUZZ_CHECK(hrSolve(board, steps));
        HRBoard played = board;
        PH_FUZZ_CHECK(hrApplySteps(played, steps));
        PH_FUZZ_CHECK(played == HRBoard(n));
        PH_FUZZ_CHECK(static_cast<int>(steps.size()) >= hrLowerBound(board));
    }

    // The same text as a whole file: a level is read from its own record or refused with a reason.
    HRBoard fromFile(3);
    error.clear();
    if (hrLoadLevel(line, n, level, fromFile, error)) {
        PH_FUZZ_CHECK(level >= 1 && level <= kHRLevelCount && fromFile.size() == n && hrSolvable(fromFile));
        const size_t length = hrLineLength(n);
        HRBoard record(n);
        std::string why;
        PH_FUZZ_CHECK(hrParseLine(line.substr((level - 1) * length, length), n, record, why) &&
                      record == fromFile);
    } else {
        PH_FUZZ_CHECK(!error.empty());
    }
    return 0;
}
