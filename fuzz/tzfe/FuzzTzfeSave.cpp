// Stored 2048 boards from anywhere: every saved cell is a tile or reported, and play keeps the board sound.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/FuzzInput.h"
#include "fuzz/FuzzStore.h"
#include "tzfe/SlideBoard.h"
#include "tzfe/TapMergeBoard.h"
#include "tzfe/TzfeKeys.h"

namespace {

using phfuzz::Bytes;
using phfuzz::StoredText;

// Loads stored cells into slide boards of size 4, 5 and 6 and then into a tap-merge board, and
// checks that the damage each load reports matches a count made straight from the store. Each
// board is then played with operations picked by the input bytes, and tile values, totals and tile
// counts are compared before and after. All four games draw from one byte stream in turn, while
// the store is only read.
long long slideSum(const tzfe::SlideBoard& b) {
    long long sum = 0;
    for (int x = 0; x < b.size(); ++x)
        for (int y = 0; y < b.size(); ++y) sum += b.at(x, y);
    return sum;
}

// Empty cells pass as well: isTileValue accepts 0, which is why tapGame tests for 0 separately.
void checkSlideCells(const tzfe::SlideBoard& b) {
    for (int x = 0; x < b.size(); ++x)
        for (int y = 0; y < b.size(); ++y) PH_FUZZ_CHECK(tzfe::isTileValue(b.at(x, y)));
}

// Plays one board of the given size for up to 24 turns, taking the random seed and the operations
// from moves, which is left advanced for the next game.
void slideGame(const StoredText& store, int size, Bytes& moves) {
    // Declared before the board, which gets its address, so it outlives the board; the back check
    // below reads it directly.
    tzfe::SlideHistory history;
    tzfe::SlideBoard board(size, &history);
    int damaged = 0;
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y) damaged += !tzfe::isTileValue(store.getInt(tzfe::cellKey(size, x, y)));
    PH_FUZZ_CHECK(board.readGrid([&](int x, int y) { return store.getInt(tzfe::cellKey(size, x, y)); }) ==
                  damaged);
    checkSlideCells(board);
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y) {
            const int stored = store.getInt(tzfe::cellKey(size, x, y));
            // Only sound cells must come through unchanged. A damaged one just has to become some
            // valid value, which checkSlideCells has tested.
            if (tzfe::isTileValue(stored)) PH_FUZZ_CHECK(board.at(x, y) == stored);
        }
    // The score is stored per mode, so the size is turned into a mode number first and that into a
    // save index.
    board.setScore(store.getInt(tzfe::scoreKey(tzfe::saveIndexOfMode(size == 4   ? 200
                                                                     : size == 5 ? 202
                                                                                 : 204))));

    tzfe::Rand48 rng(moves.next());
    for (int turn = 0; turn < 24; ++turn) {
        const uint8_t op = moves.next();
        // Of the eight values of op % 8, 5 to 7 mean bomb, reorder and back, and 0 to 4 fall
        // through to a slide. The bomb's x runs from 0 to 637.5 and its y from 180 to 817.5.
        if (op % 8 == 5) {
            // The bomb somewhere on (or just off) the board.
            const tzfe::Point p{moves.next() * 2.5, 180 + moves.next() * 2.5};
            const int tiles = board.tileCount();
            const tzfe::SlideBombResult bomb = board.useBoom(p, 540, rng);
            checkSlideCells(board);
            PH_FUZZ_CHECK(!bomb.removed || bomb.onBoard);
            // With 5 tiles, 3 removed and a new one dealt, 3 must be left.
            PH_FUZZ_CHECK(board.tileCount() == tiles - bomb.removed + (bomb.newTile ? 1 : 0));
            if (bomb.onBoard) PH_FUZZ_CHECK(board.tileCount() > 0);  // never left without tiles
            continue;
        }
        if (op % 8 == 6) {
            // Reordering deals the same values again.
            std::vector<int> before, after;
            for (int x = 0; x < size; ++x)
                for (int y = 0; y < size; ++y) before.push_back(board.at(x, y));
            board.reorder(rng, moves.next());
            for (int x = 0; x < size; ++x)
                for (int y = 0; y < size; ++y) after.push_back(board.at(x, y));
            std::sort(before.begin(), before.end());
            std::sort(after.begin(), after.end());
            // Sorting drops the positions, so this compares the values alone, empties included.
            PH_FUZZ_CHECK(before == after);
            continue;
        }
        if (op % 8 == 7) {
            const int step = board.pressBack(true);
            PH_FUZZ_CHECK(step >= 0 && step <= 3);
            // A step from 1 to 3 names the history entry the board must now equal; 0 leaves
            // nothing to compare.
            if (step) PH_FUZZ_CHECK(board.cells() == history.steps[step - 1]);
            checkSlideCells(board);
            continue;
        }
        const auto dir = static_cast<tzfe::SlideDir>(op % 4);
        // Tested before sliding, and on copies, so that a wrong verdict shows up without
        // disturbing the board.
        if (board.isGameOver()) {
            // Over means no slide changes anything.
            for (int d = 0; d < 4; ++d) {
                tzfe::SlideBoard copy = board;
                PH_FUZZ_CHECK(copy.slide(static_cast<tzfe::SlideDir>(d)) == tzfe::kSlideNothing);
                PH_FUZZ_CHECK(copy.cells() == board.cells());
            }
            break;
        }
        board.saveBackStepThree();
        board.saveBackStepTwo();
        board.saveBackStepOne();
        const tzfe::SlideCells before = board.cells();
        const long long sum = slideSum(board);
        const int score = board.score();
        const int result = board.slide(dir);
        checkSlideCells(board);
        PH_FUZZ_CHECK(slideSum(board) == sum);  // merging keeps the total
        PH_FUZZ_CHECK(board.score() >= score);
        // Checked both ways: a slide reporting nothing must leave the cells alone, and one that
        // leaves them alone must report nothing.
        PH_FUZZ_CHECK((result == tzfe::kSlideNothing) == (board.cells() == before));
        const int tiles = board.tileCount();
        // Asked for even when the slide changed nothing. No new tile is right only on a full
        // board.
        if (auto cell = board.randomCreateGridItem(rng)) {
            PH_FUZZ_CHECK(board.tileCount() == tiles + 1);
            const int v = board.at(cell->x, cell->y);
            PH_FUZZ_CHECK(v == 2 || v == 4);
        } else {
            PH_FUZZ_CHECK(tiles == size * size);
        }
    }
}

// Plays the tap-merge board for up to 16 turns. Each turn checks that the board is full, taps a
// cell picked by two bytes, and after a merge checks the total before the emptied cells are
// refilled.
void tapGame(const StoredText& store, Bytes& moves) {
    tzfe::TapCells history{};
    tzfe::TapMergeBoard board(&history);
    const int n = tzfe::TapMergeBoard::size();
    auto value = [&](int x, int y) { return store.getInt(tzfe::tapCellKey(x, y)); };
    int damaged = 0;
    // Unlike on the slide boards, a stored 0 counts as damage here.
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) damaged += value(x, y) == 0 || !tzfe::isTileValue(value(x, y));
    PH_FUZZ_CHECK(board.readGrid(value) == damaged);

    tzfe::Rand48 rng(moves.next());
    for (int turn = 0; turn < 16; ++turn) {
        long long sum = 0;
        for (int x = 0; x < n; ++x)
            for (int y = 0; y < n; ++y) {
                const int v = board.at(x, y);
                PH_FUZZ_CHECK(v != 0 && tzfe::isTileValue(v));  // always full
                sum += v;
            }
        if (board.isFinish()) break;
        const int x = moves.next() % n, y = moves.next() % n;
        const int v = board.at(x, y);
        const tzfe::TapMerge m = board.tap(x, y);
        if (!m.merged) continue;
        PH_FUZZ_CHECK(m.value == v && m.count >= 2 && static_cast<int>(m.emptied.size()) == m.count);
        PH_FUZZ_CHECK(board.at(x, y) == 2 * v);
        long long after = 0;
        for (int cx = 0; cx < n; ++cx)
            for (int cy = 0; cy < n; ++cy) after += board.at(cx, cy);
        // The merged tiles leave the total and one tile of twice the value joins it: three 4s on a
        // board totalling 50 give 50 - 12 + 8 = 46. This must run before the refill adds new
        // values.
        PH_FUZZ_CHECK(after == sum - static_cast<long long>(v) * m.count + 2LL * v);
        const tzfe::TapRefill refill = board.addGridNum(rng);
        // The tapped cell keeps the merged tile, so one cell fewer is filled than was merged.
        PH_FUZZ_CHECK(static_cast<int>(refill.filled.size()) == m.count - 1);
        PH_FUZZ_CHECK(refill.finished == board.isFinish());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const StoredText store(phfuzz::asText(data, size));
    Bytes moves(data, size);
    for (int n : {4, 5, 6}) slideGame(store, n, moves);
    tapGame(store, moves);
    return 0;
}
