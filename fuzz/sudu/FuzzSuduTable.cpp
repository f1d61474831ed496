// Sudoku tables from anywhere: every accepted level is a sound puzzle, every other line is reported.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzInput.h"
#include "sudu/SuduPuzzleTable.h"
#include "sudu/SuduRules.h"
#include "sudu/SuduShape.h"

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
        pos = end == std::string_view::npos ? text.size() : end + 1;
    }
    PH_FUZZ_CHECK(static_cast<int>(table.puzzles.size() + table.problems.size()) == lines);
    for (const std::string& p : table.problems) PH_FUZZ_CHECK(p.rfind(name + " line ", 0) == 0);

    int last = 0;
    for (const SuduPuzzle& p : table.puzzles) {
        PH_FUZZ_CHECK(p.level > last && p.level <= lines);
        last = p.level;
        PH_FUZZ_CHECK(static_cast<int>(p.question.size()) == shape.cellCount());
        PH_FUZZ_CHECK(static_cast<int>(p.answer.size()) == shape.cellCount());
        PH_FUZZ_CHECK(suduIsSolvedGrid(shape, p.answer));
        for (int k = 0; k < shape.cellCount(); ++k) {
            PH_FUZZ_CHECK(p.question[k] >= 0 && p.question[k] <= shape.n);
            PH_FUZZ_CHECK(p.question[k] == 0 || p.question[k] == p.answer[k]);
            // No given of a sound puzzle clashes with another.
            PH_FUZZ_CHECK(!suduGridClashes(shape, p.question, k / shape.n, k % shape.n));
        }
        // Written back, the level reads the same.
        const SuduPuzzleTable again = parseSuduPuzzles(formatSuduPuzzle(p.question, p.answer), shape, name);
        PH_FUZZ_CHECK(again.problems.empty() && again.puzzles.size() == 1);
        PH_FUZZ_CHECK(again.puzzles[0].question == p.question && again.puzzles[0].answer == p.answer);
    }
    return 0;
}
