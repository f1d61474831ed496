// Sudoku tables from anywhere: every accepted level is a sound puzzle, every other line is reported.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz/FuzzInput.h"
#include "sudu/SuduHolders.h"
#include "sudu/SuduPlay.h"
#include "sudu/SuduPuzzleTable.h"
#include "sudu/SuduRules.h"
#include "sudu/SuduShape.h"

// Parses a table for one of four board types and checks that each line ended up as a puzzle or a
// problem. Each puzzle is checked cell by cell and read back from its written form. The same text
// then goes to the holder class of that type, and its first puzzle is played by filling every open
// cell from the answer.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The first byte picks the board type, the rest is the table.
    static constexpr int kTypes[] = {kSuduFour, kSuduSix, kSuduNine, kSuduX};
    const int type = kTypes[data[0] % 4];
    const SuduShape shape = *suduShapeOf(type);
    const std::string_view text = phfuzz::asText(data + 1, size - 1);
    const std::string name = suduTableFile(type);
    const SuduPuzzleTable table = parseSuduPuzzles(text, shape, name);

    int lines = 0;
    for (size_t pos = 0; pos < text.size(); ++lines) {
        const size_t end = text.find('\n', pos);
        // A last line without a newline still counts, and a closing newline opens no further line:
        // "a\nb" and "a\nb\n" are both 2 lines.
        pos = end == std::string_view::npos ? text.size() : end + 1;
    }
    // Blank lines are counted above too, so the parser has to account for them as well.
    PH_FUZZ_CHECK(static_cast<int>(table.puzzles.size() + table.problems.size()) == lines);
    for (const std::string& p : table.problems) PH_FUZZ_CHECK(p.rfind(name + " line ", 0) == 0);

    int last = 0;
    for (const SuduPuzzle& p : table.puzzles) {
        // Levels rise strictly but may have gaps, as a rejected line yields no puzzle.
        PH_FUZZ_CHECK(p.level > last && p.level <= lines);
        last = p.level;
        PH_FUZZ_CHECK(static_cast<int>(p.question.size()) == shape.cellCount());
        PH_FUZZ_CHECK(static_cast<int>(p.answer.size()) == shape.cellCount());
        PH_FUZZ_CHECK(suduIsSolvedGrid(shape, p.answer));
        for (int k = 0; k < shape.cellCount(); ++k) {
            PH_FUZZ_CHECK(p.question[k] >= 0 && p.question[k] <= shape.n);
            // 0 marks an open cell; any other value must agree with the answer.
            PH_FUZZ_CHECK(p.question[k] == 0 || p.question[k] == p.answer[k]);
            // No given of a sound puzzle clashes with another.
            PH_FUZZ_CHECK(!suduGridClashes(shape, p.question, k / shape.n, k % shape.n));
        }
        // Written back, the level reads the same.
        const SuduPuzzleTable again = parseSuduPuzzles(formatSuduPuzzle(p.question, p.answer), shape, name);
        PH_FUZZ_CHECK(again.problems.empty() && again.puzzles.size() == 1);
        PH_FUZZ_CHECK(again.puzzles[0].question == p.question && again.puzzles[0].answer == p.answer);
    }

    // The holder of the type takes the same table, and its first level plays to the end on its answer.
    std::unique_ptr<GlobalFather> holder;
    switch (type) {
        case kSuduFour:
            holder = std::make_unique<FourGlobal>();
            break;
        case kSuduSix:
            holder = std::make_unique<SixGlobal>();
            break;
        case kSuduNine:
            holder = std::make_unique<NineGlobal>();
            break;
        default:
            holder = std::make_unique<XGlobal>();
            break;
    }
    // Compares text and order of the problems, so the holder has to report just what the parser
    // did.
    PH_FUZZ_CHECK(holder->loadTables(text) == table.problems);
    if (table.puzzles.empty()) {
        PH_FUZZ_CHECK(!holder->createSudoku(1));
        return 0;
    }
    const SuduPuzzle& first = table.puzzles.front();
    PH_FUZZ_CHECK(holder->createSudoku(first.level) && holder->level() == first.level);
    for (int k = 0; k < shape.cellCount(); ++k) {
        PH_FUZZ_CHECK(holder->cellAt(k).value == first.question[k]);
        PH_FUZZ_CHECK(holder->cellAt(k).given == (first.question[k] != 0));
        PH_FUZZ_CHECK(holder->answerAt(k) == first.answer[k]);
    }
    SuduPlay play(*holder, 0);
    // Starting from isFinish covers a question without open cells, where the loop below fills
    // nothing.
    bool won = holder->isFinish();
    for (int k = 0; k < shape.cellCount(); ++k) {
        if (first.question[k] != 0) {
            PH_FUZZ_CHECK(!play.select(k));  // a given is never selected
            continue;
        }
        // The win may not come before the last open cell is filled, so won must still be false at
        // each one.
        PH_FUZZ_CHECK(!won && play.select(k));
        won = play.fillGrid(first.answer[k]);
    }
    PH_FUZZ_CHECK(won && holder->isFinish());
    for (int c = 0; c < shape.n; ++c)
        for (int r = 0; r < shape.n; ++r) PH_FUZZ_CHECK(!holder->isIllegal(c, r));
    return 0;
}
