// Line-connecting table files from anywhere: every accepted line is a level the board can hold, and
// touches on it keep the board sound.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "flow/FlowBoard.h"
#include "flow/FlowLevelTable.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/flow/FlowCheck.h"

// Accounts for each line of the table, checks each entry against its key and board size, then
// plays the first three entries with moves read from the end of the same input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = phfuzz::asText(data, size);
    const FlowTableFile file = parseFlowTableFile(text);
    for (const std::string& e : file.errors) PH_FUZZ_CHECK(e.rfind("line ", 0) == 0);
    // Every line with something on it is either an entry or reported.
    int filled = 0;
    // A line holding just a carriage return counts as blank, as in files with "\r\n" endings.
    for (size_t pos = 0; pos < text.size();) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        filled += !line.empty();
        pos = end + 1;
    }
    // A bad line must give exactly one error, and a blank one none, or the sum is off.
    PH_FUZZ_CHECK(static_cast<int>(file.entries.size() + file.errors.size()) == filled);

    phfuzz::Bytes moves(data, size);
    std::set<std::string> keys;
    int played = 0;
    for (const FlowTableEntry& entry : file.entries) {
        int group = -1, table = -1;
        // The key is parsed first because it fills in group and table; table then sets the board
        // size below.
        PH_FUZZ_CHECK(parseFlowLevelKey(entry.key, group, table) && isFlowTableKey(group, table));
        // insert reports false for a key already seen, so a repeated key may not become a second
        // entry.
        PH_FUZZ_CHECK(keys.insert(entry.key).second);
        const FlowPairList pairs = stringToIntarry(entry.value);
        const int n = flowBoardSize(table);
        PH_FUZZ_CHECK(n >= 5 && n <= 9 && !pairs.empty() && checkFlowPairs(pairs, n).empty());
        PH_FUZZ_CHECK(flowPairsToString(pairs) == entry.value);
        if (played++ >= 3) continue;

        FlowBoard board(n, pairs);
        PH_FUZZ_CHECK(board.problem().empty() && board.pairCount() == static_cast<int>(pairs.size()));
        phfuzz::checkFlowBoard(board, {});
        // The lock is looked at only between drags, so a board that locks midway still gets the
        // rest of that drag.
        for (int drag = 0; drag < 6 && !board.locked(); ++drag) {
            // Cells near the last one, with now and then one off the board.
            auto cellFrom = [&](uint8_t b) { return b == 255 ? -1 : b % (n * n); };
            int at = cellFrom(moves.next());
            phfuzz::checkFlowBoard(board, board.touchBegan(at));
            for (int step = 0; step < 8; ++step) {
                const uint8_t b = moves.next();
                static constexpr int kDr[] = {-1, 1, 0, 0}, kDc[] = {0, 0, -1, 1};
                // Low bytes move to a neighbour: on a 5 by 5 board, byte 6 at cell 7 goes left to
                // cell 6. Bytes from 240 up jump elsewhere, as does any byte while the finger is
                // off the board.
                if (at >= 0 && b < 240) {
                    const int r = at / n + kDr[b % 4], c = at % n + kDc[b % 4];
                    // A step over the edge keeps the old cell, which is then reported again.
                    if (r >= 0 && r < n && c >= 0 && c < n) at = r * n + c;
                } else {
                    at = cellFrom(b);
                }
                phfuzz::checkFlowBoard(board, board.touchMoved(at));
            }
            phfuzz::checkFlowBoard(board, board.touchEnded(at));
        }
    }
    return 0;
}
