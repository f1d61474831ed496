// Star level files from anywhere: accepted boards hold only colours and empties, write back the same,
// and play on them keeps the board packed.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzInput.h"
#include "fuzz/star/StarCheck.h"
#include "star/StarLevels.h"

// Parses the input as a level file, checks that every numbered line is either a layout or exactly
// one error, and sends each layout through formatting and parsing again. The first three good
// layouts are also played, with moves drawn from the same input bytes, and the board is checked
// after each move.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const star::StarLevels levels = star::StarLevels::parse(phfuzz::asText(data, size));
    PH_FUZZ_CHECK(levels.count() <= star::kLevelCount);
    PH_FUZZ_CHECK(levels.ok() == levels.errors().empty());
    PH_FUZZ_CHECK(!levels.layout(0) && !levels.layout(star::kLevelCount + 1));
    if (levels.count() < star::kLevelCount) PH_FUZZ_CHECK(!levels.ok());

    phfuzz::Bytes moves(data, size);
    int played = 0;
    for (int level = 1; level <= levels.count(); ++level) {
        const star::StarLayout* layout = levels.layout(level);
        const std::string prefix = "line " + std::to_string(level) + ": ";
        int reported = 0;
        for (const std::string& e : levels.errors()) reported += e.rfind(prefix, 0) == 0;
        PH_FUZZ_CHECK(reported == (layout ? 0 : 1));  // a faulty line is reported once, a good one never
        if (!layout) continue;
        for (const auto& column : *layout)
            for (int v : column) PH_FUZZ_CHECK((v >= 0 && v <= 4) || v == star::kEmptyLayoutCell);
        std::string why;
        const auto again = star::parseLevelLine(star::formatLevelLine(*layout), &why);
        PH_FUZZ_CHECK(again && *again == *layout);
        if (played++ >= 3) continue;

        star::StarBoard board;
        board.fillFromLayout(*layout);
        // A layout may hold empties below stars, so the board has to settle before the packed
        // check.
        board.starDown();
        phfuzz::checkPacked(board);
        for (int turn = 0; turn < 20 && !board.isFinish(star::StarMode::Level); ++turn) {
            const int before = board.totalStarNum();
            const uint8_t b = moves.next();
            // One byte gives both coordinates: 47 means 7 and 4.
            const star::MoveResult m = board.move(b % 10, (b / 10) % 10, star::StarMode::Level);
            PH_FUZZ_CHECK(board.totalStarNum() == before - (m.removed ? m.groupSize : 0));
            // The smallest group taken in this mode is 3, which scores 5 * 3 * 3 = 45.
            if (m.removed) PH_FUZZ_CHECK(m.groupSize >= 3 && m.score == 5 * m.groupSize * m.groupSize);
            phfuzz::checkPacked(board);
        }
    }
    return 0;
}
