// The tap-merge 2048 board.
#include "tzfe/TapMergeBoard.h"

#include <climits>

namespace tzfe {
namespace {
// Plays a board that is kept full between turns. A touch first snapshots the cells, then uses the
// armed bomb or floods out from the tapped cell, empties the group and writes the doubled value
// there. The flood marks its cells in flags_ and delSameStar empties what is marked, so tap clears
// old marks first. A merge leaves holes and sets refillPending_, which turns touches away until
// addGridNum has filled them and tested for the end. Undo copies the single snapshot back.
bool inside(int x, int y) {
    return x >= 0 && y >= 0 && x < kTapSize && y < kTapSize;
}
}  // namespace

TapMergeBoard::TapMergeBoard() : TapMergeBoard(&tapMergeHistory()) {}

TapMergeBoard::TapMergeBoard(TapCells* history) : history_(history) {
    // An earlier game's snapshot is no position of this one; an empty one is never restored.
    if (history_) *history_ = {};
}

int TapMergeBoard::at(int x, int y) const {
    return inside(x, y) ? cells_[x][y] : 0;
}

void TapMergeBoard::set(int x, int y, int value) {
    if (inside(x, y)) cells_[x][y] = value;
}

bool TapMergeBoard::flag(int x, int y) const {
    return inside(x, y) && flags_[x][y];
}

void TapMergeBoard::initGrid(Rand48& rng) {
    static constexpr int kValues[3] = {2, 4, 8};
    for (int x = 0; x < kTapSize; ++x)
        for (int y = 0; y < kTapSize; ++y) cells_[x][y] = kValues[rng.lrand() % 3];
    flags_ = {};
    refillPending_ = false;
}

int TapMergeBoard::readGrid(const std::function<int(int x, int y)>& value) {
    int rejected = 0;
    for (int x = 0; x < kTapSize; ++x) {
        for (int y = 0; y < kTapSize; ++y) {
            const int v = value(x, y);
            // A saved board is always full, so an empty cell is damage as much as a stray value.
            if (v != 0 && isTileValue(v)) {
                cells_[x][y] = v;
            } else {
                cells_[x][y] = 2;
                ++rejected;
            }
        }
    }
    flags_ = {};
    refillPending_ = false;
    return rejected;
}

void TapMergeBoard::initAllStarSelected() {
    flags_ = {};
}

int TapMergeBoard::findAllSame(int x, int y) {
    if (!inside(x, y)) return -1;
    // The starting cell is not flagged here; a neighbour flags it on the way back and it is
    // counted a second time. For a pair of 4s the neighbour returns 1 + 1, and the start returns 1
    // + 2 = 3, one more than the group.
    int count = 1;
    const int v = cells_[x][y];
    const Cell around[4] = {{x - 1, y}, {x + 1, y}, {x, y + 1}, {x, y - 1}};
    for (const Cell& c : around) {
        if (!inside(c.x, c.y)) continue;
        if (cells_[c.x][c.y] == v && !flags_[c.x][c.y]) {
            // The flag has to be set before the recursion, or two equal neighbours would call each
            // other without end.
            flags_[c.x][c.y] = true;
            count += findAllSame(c.x, c.y);
        }
    }
    return count;
}

std::vector<Cell> TapMergeBoard::delSameStar() {
    std::vector<Cell> emptied;
    for (int x = 0; x < kTapSize; ++x) {
        for (int y = 0; y < kTapSize; ++y) {
            if (!flags_[x][y]) continue;
            cells_[x][y] = 0;
            emptied.push_back({x, y});
        }
    }
    return emptied;
}

TapMerge TapMergeBoard::tap(int x, int y) {
    TapMerge m;
    initAllStarSelected();
    if (!inside(x, y)) return m;
    // The value is read now because delSameStar will set the tapped cell to 0.
    const int v = cells_[x][y];
    const int s = findAllSame(x, y);
    // An empty cell is no tile, and a group of the largest tile cannot double.
    if (s <= 1 || v == 0 || v >= kMaxTile) {
        // A refused group may already be flagged, so the marks are removed to leave no selection
        // behind.
        initAllStarSelected();
        return m;
    }
    m.merged = true;
    m.value = v;
    // Takes off the second count of the tapped cell, see findAllSame.
    m.count = s - 1;
    m.tapped = {x, y};
    m.emptied = delSameStar();
    // Three tiles of 8 gain 8 * 3 = 24, while the tile left behind is 16: the result doubles once,
    // however large the group is.
    const long long gain = static_cast<long long>(v) * m.count;
    m.gain = gain > INT_MAX ? INT_MAX : static_cast<int>(gain);
    score_ = addScore(score_, gain);
    // Written after delSameStar, because the tapped cell is part of the flagged group and would
    // otherwise be emptied too.
    cells_[x][y] = 2 * v;
    return m;
}

TapRefill TapMergeBoard::addGridNum(Rand48& rng) {
    TapRefill r;
    for (int x = 0; x < kTapSize; ++x) {
        for (int y = 0; y < kTapSize; ++y) {
            if (cells_[x][y] != 0) continue;
            const long d = rng.lrand() % 10;
            cells_[x][y] = d <= 5 ? 2 : (d <= 8 ? 4 : 8);
            r.filled.push_back({x, y});
        }
    }
    refillPending_ = false;
    // The test has to wait for the refill: isFinish does not treat 0 specially, so two adjacent
    // holes would pass for an equal pair.
    r.finished = isFinish();
    return r;
}

bool TapMergeBoard::isFinish() const {
    for (int x = 0; x < kTapSize; ++x) {
        for (int y = 0; y < kTapSize; ++y) {
            const int v = cells_[x][y];
            if (x + 1 < kTapSize && cells_[x + 1][y] == v) return false;
            if (y + 1 < kTapSize && cells_[x][y + 1] == v) return false;
        }
    }
    return true;
}

TapBomb TapMergeBoard::useBoom(Point p, double visibleWidth) {
    TapBomb b;
    const auto cell = bombCell(p, visibleWidth, kTapSize);
    if (!cell) return b;
    b.onBoard = true;
    b.cell = *cell;
    // A 2 is already the lowest tile, so the bomb is not spent on it.
    if (cells_[cell->x][cell->y] >= 4) {
        cells_[cell->x][cell->y] = 2;
        b.changed = true;
        bombArmed_ = false;
    }
    return b;
}

void TapMergeBoard::saveBackStepOne() {
    if (history_) *history_ = cells_;
}

void TapMergeBoard::backStepArr() {
    if (history_) cells_ = *history_;
}

int TapMergeBoard::getX(double px) {
    // The negated test also sends a NaN to -1. Everything left of 126 is column 0, then bands of
    // 100 follow: 126 gives 1, 226 gives 2, and 525 gives 399 / 100 + 1 = 4.
    if (!(px < 526)) return -1;
    if (px < 126) return 0;
    return (static_cast<int>(px) - 126) / 100 + 1;
}

int TapMergeBoard::getY(double py) {
    // Same bands as getX, moved up by 170: 295 gives row 0, 296 gives 1 and 695 gives 4.
    if (!(py < 696)) return -1;
    if (py < 296) return 0;
    return (static_cast<int>(py) - 296) / 100 + 1;
}

TapTouchResult TapMergeBoard::touchBegan(Point p, double visibleWidth) {
    TapTouchResult r;
    // Between a merge and its refill the board has holes; a touch then is not taken, so neither the
    // snapshot nor a second refill can see them.
    if (refillPending_) return r;
    saveBackStepOne();
    if (bombArmed_) {
        r.kind = TapTouch::Bomb;
        r.bomb = useBoom(p, visibleWidth);
    } else {
        const int x = getX(p.x), y = getY(p.y);
        if (x < 0 || y < 0) {
            r.kind = TapTouch::NoCell;
        } else {
            r.merge = tap(x, y);
            if (!r.merge.merged) {
                r.kind = TapTouch::Lone;
                // Leaving here keeps backPresses_ and saveScore as they were, so tapping a lone
                // tile does not start the undo count over.
                return r;
            }
            r.kind = TapTouch::Merged;
            refillPending_ = true;
        }
    }
    backPresses_ = 0;
    r.saveScore = true;
    return r;
}

TapUndo TapMergeBoard::pressBack(bool ownsUndo) {
    if (backPresses_ < INT_MAX) ++backPresses_;
    // Without the prop, the first three presses since the count was last reset bring the offer;
    // later ones do nothing.
    if (!ownsUndo) return backPresses_ <= 3 ? TapUndo::OfferProp : TapUndo::Nothing;
    // There is one snapshot only, so just the first press after a reset of the count can restore
    // it.
    if (backPresses_ != 1 || !history_) return TapUndo::Nothing;
    // The snapshot starts empty before the first touch of the run; restoring that would leave holes
    // in a board that is always full.
    for (const auto& column : *history_)
        for (int v : column)
            if (v == 0) return TapUndo::Nothing;
    backStepArr();
    return TapUndo::Restored;
}

void TapMergeBoard::reorder(Rand48& rng, long seconds) {
    std::vector<int> values;
    for (int x = 0; x < kTapSize; ++x)
        for (int y = 0; y < kTapSize; ++y) values.push_back(cells_[x][y]);
    reorderValues(values, rng, seconds);
    size_t i = 0;
    for (int x = 0; x < kTapSize; ++x)
        for (int y = 0; y < kTapSize; ++y) cells_[x][y] = values[i++];
}

}  // namespace tzfe
