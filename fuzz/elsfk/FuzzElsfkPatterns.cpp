// Falling-block pattern files from anywhere: accepted levels keep the file's rules, and play on them
// keeps the well's cells and row masks in step.
#include <cstddef>
#include <cstdint>
#include <string>

#include "elsfk/ElsfkBackgroundBoard.h"
#include "elsfk/ElsfkDefine.h"
#include "fuzz/FuzzInput.h"

namespace {

// Bit b of a row mask and cell b of the same row describe one square, so a mask of 9 needs cells 0
// and 3 filled and the others empty.
void checkWell(const ElsfkBackgroundBoard& board) {
    for (int i = 0; i < ElsfkTetromino::kRows; ++i) {
        const int mask = board.rows()[i];
        // The loop below looks only at the low kCols bits, so a stray higher bit has to be caught
        // by this range.
        PH_FUZZ_CHECK(mask >= 0 && mask <= ElsfkTetromino::kFullRow);
        for (int b = 0; b < ElsfkTetromino::kCols; ++b) {
            const int cell = board.cells()[i][b];
            PH_FUZZ_CHECK(cell >= ElsfkBackgroundBoard::kEmpty && cell <= ElsfkBackgroundBoard::kSpecial);
            PH_FUZZ_CHECK((cell != ElsfkBackgroundBoard::kEmpty) == (((mask >> b) & 1) != 0));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first byte picks the mode, and size - 1 would wrap round to a huge length on empty
    // input.
    if (size == 0) return 0;
    const int mode = data[0] % 3 + 1;
    const ElsfkPatternRules& rules = ElsfkDefine::rulesFor(mode);
    const ElsfkPatternParse parsed = ElsfkDefine::parsePatterns(phfuzz::asText(data + 1, size - 1), rules);
    // Every line of a level is either read or reported, never dropped in silence.
    const std::string_view text = phfuzz::asText(data + 1, size - 1);
    // Blank lines count, but a final newline starts no further line: "a\n\nb\n" gives 3.
    int lines = 0;
    for (size_t pos = 0; pos < text.size(); ++lines) {
        const size_t end = text.find('\n', pos);
        pos = end == std::string_view::npos ? text.size() : end + 1;
    }
    for (int line = 1; line <= lines && line <= rules.levels; ++line) {
        const std::string prefix = "line " + std::to_string(line) + ": ";
        int reported = 0;
        for (const std::string& e : parsed.errors) reported += e.rfind(prefix, 0) == 0;
        PH_FUZZ_CHECK(reported == (parsed.table.count(line) ? 0 : 1));
    }
    if (lines < rules.levels) PH_FUZZ_CHECK(!parsed.errors.empty());

    // Moves are taken from the end of the input, so they share their bytes with the pattern text.
    phfuzz::Bytes moves(data, size);
    int played = 0;
    for (const auto& [level, strings] : parsed.table) {
        PH_FUZZ_CHECK(level >= 1 && level <= rules.levels);
        const int count = static_cast<int>(strings.size());
        PH_FUZZ_CHECK(count >= rules.minStrings && count <= rules.maxStrings);
        for (const std::string& s : strings)
            PH_FUZZ_CHECK(s.size() == 10 && s.find_first_not_of(rules.allowed) == std::string::npos);
        // Levels past the third still get the checks above; only playing them is skipped, to bound
        // the work per input.
        if (played++ >= 3) continue;

        ElsfkBackgroundBoard board(moves.next());
        board.setMode(mode);
        board.start(strings);
        checkWell(board);
        // Strings run opposite to the cells: character j lands in cell 9 - j, so a leading '1'
        // fills cell 9. Only empty against filled is compared, as the kind of block may differ.
        for (int i = 0; i < count && i < ElsfkTetromino::kRows; ++i)
            for (int j = 0; j < 10; ++j)
                PH_FUZZ_CHECK((board.cells()[i][9 - j] == ElsfkBackgroundBoard::kEmpty) ==
                              (strings[i][j] == '0'));
        for (int step = 0; step < 48 && !board.gameOver(); ++step) {
            // Values 5 to 7 all advance time. Once the bytes run out, next() gives 0 and the
            // remaining steps are left moves.
            switch (moves.next() % 8) {
                case 0:
                    board.left();
                    break;
                case 1:
                    board.right();
                    break;
                case 2:
                    board.roration();
                    break;
                case 3:
                    board.dowm();
                    break;
                case 4:
                    board.deleBlack();
                    break;
                default:
                    board.advance(0.5);
                    break;
            }
            checkWell(board);
        }
    }
    return 0;
}
