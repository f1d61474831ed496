// Line-connecting pair strings and solution paths from anywhere: both write back as read, a path set the
// checker accepts really covers the board, and playing it on the board wins.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "flow/FlowBoard.h"
#include "flow/FlowLevelTable.h"
#include "flow/FlowSolver.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/flow/FlowCheck.h"

namespace {

// The covering rule, written out again: endpoints, neighbours, every cell exactly once.
bool covers(int n, const FlowPairList& pairs, const FlowPaths& paths) {
    if (paths.size() != pairs.size()) return false;
    std::vector<int> seen(n * n, 0);
    for (size_t k = 0; k < paths.size(); ++k) {
        const auto& p = paths[k];
        if (p.size() < 2 || p.front() != pairs[k].first || p.back() != pairs[k].second) return false;
        for (size_t i = 0; i < p.size(); ++i) {
            if (p[i] < 0 || p[i] >= n * n || seen[p[i]]++) return false;
            if (i && std::abs(p[i] / n - p[i - 1] / n) + std::abs(p[i] % n - p[i - 1] % n) != 1) return false;
        }
    }
    for (int s : seen)
        if (s != 1) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const int n = data[0] % 5 + 5;
    std::string_view text = phfuzz::asText(data + 1, size - 1);
    const size_t cut = text.find('\n');
    const std::string_view pairText = text.substr(0, cut);
    const std::string_view pathText =
        cut == std::string_view::npos ? std::string_view() : text.substr(cut + 1);

    const FlowPairList pairs = stringToIntarry(pairText);
    size_t commas = 0;
    for (char ch : pairText) commas += ch == ',';
    PH_FUZZ_CHECK(pairs.size() == commas);
    PH_FUZZ_CHECK(stringToIntarry(flowPairsToString(pairs)) == pairs);

    FlowPaths paths;
    if (!parseFlowPaths(pathText, paths)) return 0;
    FlowPaths again;
    PH_FUZZ_CHECK(parseFlowPaths(flowPathsToString(paths), again) && again == paths);
    if (!checkFlowPairs(pairs, n).empty()) return 0;
    const bool accepted = checkFlowSolution(n, pairs, paths).empty();
    PH_FUZZ_CHECK(accepted == covers(n, pairs, paths));
    if (!accepted) return 0;

    // Drawn path by path (a finger reports its start cell as its first move), a covering joins every
    // pair and wins the board.
    FlowBoard board(n, pairs);
    FlowTouchResult last;
    for (const auto& path : paths) {
        phfuzz::checkFlowBoard(board, board.touchBegan(path.front()));
        int joined = 0;
        for (int cell : path) {
            const FlowTouchResult moved = board.touchMoved(cell);
            joined += moved.connected;
            phfuzz::checkFlowBoard(board, moved);
        }
        PH_FUZZ_CHECK(joined == 1);
        last = board.touchEnded(path.back());
        phfuzz::checkFlowBoard(board, last);
    }
    PH_FUZZ_CHECK(last.won && board.isAllPaint());
    return 0;
}
