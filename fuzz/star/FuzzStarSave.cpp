// Stored star boards and level progress from anywhere: a restored board is sound and says what it
// repaired, and the progress written stays in range.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzInput.h"
#include "fuzz/FuzzStore.h"
#include "star/StarBoard.h"
#include "star/StarRules.h"

namespace {

class Store : public star::StarKeyValue {
  public:
    explicit Store(std::string_view text) : text_(text) {}
    int getInt(const std::string& key) const override { return text_.getInt(key, 0); }
    void setInt(const std::string& key, int value) override { text_.setInt(key, value); }
    void flush() override {}

  private:
    phfuzz::StoredText text_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Store store(phfuzz::asText(data, size));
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
    // Saved and restored, the board comes back as it is, with nothing to repair.
    board.writeStarArray(store);
    star::StarBoard again;
    PH_FUZZ_CHECK(again.readStarArray(store).ok());
    PH_FUZZ_CHECK(again == board);

    // A level won with whatever progress is stored.
    phfuzz::Bytes bytes(data, size);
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
