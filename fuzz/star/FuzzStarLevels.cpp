// Star level files from anywhere: accepted boards hold only colours and empties, write back the same,
// and play on them keeps the board packed.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzInput.h"
#include "star/StarLevels.h"

namespace {

// Stars stand on row 0 or on a star, columns with stars come first, and each knows its own cell.
void checkPacked(const star::StarBoard& board) {
    bool emptyColumnSeen = false;
    for (int c = 0; c < star::kColumns; ++c) {
        bool gap = false;
        for (int r = 0; r < star::kRows; ++r) {
            const auto& s = board.at(c, r);
            if (!s) {
                gap = true;
                continue;
            }
            PH_FUZZ_CHECK(!gap && !emptyColumnSeen);
            PH_FUZZ_CHECK(s->column == c && s->row == r && s->colour >= 0 && s->colour < star::kColourCount);
        }
        if (!board.at(c, 0)) emptyColumnSeen = true;
    }
}

}  // namespace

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
        board.starDown();
        checkPacked(board);
        for (int turn = 0; turn < 20 && !board.isFinish(star::StarMode::Level); ++turn) {
            const int before = board.totalStarNum();
            const uint8_t b = moves.next();
            const star::MoveResult m = board.move(b % 10, (b / 10) % 10, star::StarMode::Level);
            PH_FUZZ_CHECK(board.totalStarNum() == before - (m.removed ? m.groupSize : 0));
            if (m.removed) PH_FUZZ_CHECK(m.groupSize >= 3 && m.score == 5 * m.groupSize * m.groupSize);
            checkPacked(board);
        }
    }
    return 0;
}
