// Stored star boards and level progress from anywhere: a restored board is sound and says what it
// repaired, and the progress written stays in range.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzInput.h"
#include "fuzz/FuzzStore.h"
#include "fuzz/star/StarCheck.h"
#include "star/StarBoard.h"
#include "star/StarRandom.h"
#include "star/StarRules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    phfuzz::StoredKeyValue store(phfuzz::asText(data, size));
    int bad = 0, stars = 0;
    for (int c = 0; c < star::kColumns; ++c)
        for (int r = 0; r < star::kRows; ++r) {
            const int v = store.getInt(star::StarBoard::cellKey(c, r));
            bad += v != -1 && (v < 0 || v >= star::kColourCount);
            stars += v != -1;
        }
    star::StarBoard board;
    const star::RestoreReport report = board.readStarArray(store);
    PH_FUZZ_CHECK(report.badValues == bad);
    PH_FUZZ_CHECK(board.totalStarNum() == stars);
    phfuzz::checkPacked(board);
    // Saved and restored, the board comes back as it is, with nothing to repair.
    board.writeStarArray(store);
    star::StarBoard again;
    PH_FUZZ_CHECK(again.readStarArray(store).ok());
    PH_FUZZ_CHECK(again == board);

    // Play and props on the restored board keep it packed and count what they take.
    phfuzz::Bytes bytes(data, size);
    star::Rand48 rng(bytes.next());
    const star::StarDraw draw = [&rng] { return static_cast<uint32_t>(rng.lrand()); };
    for (int turn = 0; turn < 16 && !board.isFinish(star::StarMode::Endless); ++turn) {
        const uint8_t b = bytes.next();
        const int c = b % 10, r = (b / 10) % 10, before = board.totalStarNum();
        switch (bytes.next() % 4) {
            case 0: {
                const star::MoveResult m = board.move(c, r, star::StarMode::Endless);
                PH_FUZZ_CHECK(board.totalStarNum() == before - (m.removed ? m.groupSize : 0));
                if (m.removed)
                    PH_FUZZ_CHECK(m.groupSize >= 2 &&
                                  static_cast<int>(m.change.removed.size()) == m.groupSize);
                break;
            }
            case 1: {
                const star::BoardChange change = board.runBoom(c, r);
                PH_FUZZ_CHECK(board.totalStarNum() == before - static_cast<int>(change.removed.size()));
                PH_FUZZ_CHECK(change.removed.size() <= 9);
                break;
            }
            case 2:
                PH_FUZZ_CHECK(board.setStarColor(c, r, b % 7) == (board.hasStar(c, r) && b % 7 < 5));
                break;
            default:
                board.runStick(draw);
                PH_FUZZ_CHECK(board.totalStarNum() == before);
                break;
        }
        phfuzz::checkPacked(board);
    }

    // A level won with whatever progress is stored.
    const int level = bytes.next() % 80 + 1;
    const int grade = bytes.next() * 100;
    const int interval = static_cast<int8_t>(bytes.next());
    const star::LevelWin win = star::recordLevelWin(store, level, grade, interval);
    if (!win.allLevelsWon) {
        PH_FUZZ_CHECK(win.nextLevel >= 1 && win.nextLevel <= 75);
        PH_FUZZ_CHECK(win.maxLevel >= win.nextLevel && win.maxLevel <= 75);
    }
    if (win.interstitial) PH_FUZZ_CHECK(interval > 0 && level % interval == 0);
    return 0;
}
