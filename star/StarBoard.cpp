// The star board's rules.
#include "star/StarBoard.h"

#include <climits>

#include "star/StarKeys.h"

namespace star {

// Keeps a grid of optional stars, indexed by column and then by row from the bottom, and applies
// the game's moves to it. move marks a connected group with findAllSame; delSameStar then removes
// the marked stars and calls starDown to close the gaps. Removals and moves come back as lists for
// the caller. isFinish looks for a group big enough for the mode, and popFinishStar clears what is
// left. The selected flags are shared working state, which move resets before marking.
int minGroupSize(StarMode mode) {
    return mode == StarMode::Endless ? 2 : 3;
}

StarPoint StarBoard::positionOfItem(int column, int row) {
    return {kCellSize * static_cast<float>(column), kCellSize * static_cast<float>(row) + kBoardBottom};
}

std::string StarBoard::cellKey(int column, int row) {
    return boardCellKey(column, row);
}

// The selected flags and groupSize_ take no part in the comparison.
bool StarBoard::operator==(const StarBoard& other) const {
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r) {
            const auto &a = cells_[c][r], &b = other.cells_[c][r];
            if (a.has_value() != b.has_value()) return false;
            if (a && (a->colour != b->colour || a->column != b->column || a->row != b->row)) return false;
        }
    return true;
}

void StarBoard::clear() {
    for (auto& column : cells_)
        for (auto& cell : column) cell.reset();
    groupSize_ = 0;
}

void StarBoard::createStar(int level, const StarDraw& draw) {
    // Up to level 3 colourFromDraw gets 4 colours, which leaves out red. One draw is used per
    // cell, column by column from row 0, so the same draws give the same board.
    const int colours = level <= 3 ? 4 : 5;
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r) put(c, r, colourFromDraw(draw(), colours));
}

void StarBoard::fillFromLayout(const StarLayout& layout) {
    clear();
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r) {
            int v = layout[c][r];
            if (v >= 0 && v < kColourCount) put(c, r, v);
        }
}

void StarBoard::put(int column, int row, int colour) {
    if (!inside(column, row)) return;
    cells_[column][row] = Star{colour, column, row, false};
}

void StarBoard::remove(int column, int row) {
    if (inside(column, row)) cells_[column][row].reset();
}

bool StarBoard::hasStar(int column, int row) const {
    return inside(column, row) && cells_[column][row].has_value();
}

int StarBoard::totalStarNum() const {
    int n = 0;
    for (const auto& column : cells_)
        for (const auto& cell : column) n += cell.has_value();
    return n;
}

std::optional<CellRef> StarBoard::pointToStar(StarPoint p) const {
    return pointToStar(p, [](int c, int r) { return positionOfItem(c, r); });
}

std::optional<CellRef> StarBoard::pointToStar(StarPoint p, const PositionFn& currentPosition) const {
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r) {
            if (!cells_[c][r]) continue;
            StarPoint o = currentPosition(c, r);
            // The edges count on both sides, so a point on a shared border goes to the cell that
            // is found first.
            if (p.x >= o.x && p.x <= o.x + kCellSize && p.y >= o.y && p.y <= o.y + kCellSize)
                return CellRef{c, r};
        }
    return std::nullopt;
}

void StarBoard::initAllStarSelected() {
    for (auto& column : cells_)
        for (auto& cell : column)
            if (cell) cell->selected = false;
}

int StarBoard::findAllSame(int column, int row) {
    // A star is flagged before the recursion enters it, so none is counted twice and the recursion
    // ends. Flags left from an earlier search would cut the group short and must be cleared first.
    if (!hasStar(column, row)) return -1;
    Star& star = *cells_[column][row];
    star.selected = true;
    int size = 1;
    static constexpr int kNeighbours[4][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
    for (const auto& d : kNeighbours) {
        int c = column + d[0], r = row + d[1];
        if (!hasStar(c, r)) continue;
        Star& next = *cells_[c][r];
        if (next.colour == star.colour && !next.selected) {
            next.selected = true;
            size += findAllSame(c, r);
        }
    }
    return size;
}

BoardChange StarBoard::delSameStar() {
    BoardChange change;
    int counter = 0;
    for (const auto& column : cells_)
        for (const auto& cell : column) counter += cell && cell->selected;
    const int n = counter;
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r) {
            auto& cell = cells_[c][r];
            if (!cell || !cell->selected) continue;
            // counter falls with each star while n keeps the group size. Three stars get 25, 15
            // and 5, whose sum 45 is the 5 * 3 * 3 scored by move; the last value is 9 for all
            // three.
            change.removed.push_back({c, r, cell->colour, 10 * counter - 5, 3 * n});
            --counter;
            cell.reset();
        }
    change.moves = starDown();
    return change;
}

std::vector<StarMove> StarBoard::starDown() {
    std::vector<StarMove> moves;
    // The nearest star above drops into each gap, from the bottom up, so a column keeps its order.
    // With stars in rows 0 and 3, the upper one goes to row 1.
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r) {
            if (cells_[c][r]) continue;
            for (int above = r + 1; above < kRows; ++above) {
                if (!cells_[c][above]) continue;
                cells_[c][r] = cells_[c][above];
                cells_[c][r]->row = r;
                cells_[c][above].reset();
                moves.push_back({c, above, c, r});
                break;
            }
        }
    // This needs the columns settled first: then an empty row 0 means an empty column. A star may
    // appear twice in moves, first going down and then left.
    for (int c = 0; c < kColumns; ++c) {
        if (cells_[c][0]) continue;
        for (int j = c + 1; j < kColumns; ++j) {
            if (!cells_[j][0]) continue;
            for (int r = 0; r < kRows; ++r) {
                if (!cells_[j][r]) continue;
                cells_[c][r] = cells_[j][r];
                cells_[c][r]->column = c;
                cells_[j][r].reset();
                moves.push_back({j, r, c, r});
            }
            break;
        }
    }
    return moves;
}

MoveResult StarBoard::move(int column, int row, StarMode mode) {
    MoveResult result;
    initAllStarSelected();
    result.groupSize = findAllSame(column, row);
    groupSize_ = result.groupSize;
    // The -1 for a cell without a star also ends here, with no star removed and the flags cleared
    // again.
    if (result.groupSize < minGroupSize(mode)) {
        initAllStarSelected();
        return result;
    }
    result.removed = true;
    result.score = 5 * result.groupSize * result.groupSize;
    result.change = delSameStar();
    return result;
}

int StarBoard::groupAt(int column, int row, std::array<std::array<bool, kRows>, kColumns>& seen) const {
    const int colour = cells_[column][row]->colour;
    int size = 0;
    // A cell is marked as seen when it is pushed, so it is pushed at most once and the stack has
    // room for the whole board.
    CellRef stack[kColumns * kRows];
    int top = 0;
    stack[top++] = {column, row};
    seen[column][row] = true;
    while (top > 0) {
        CellRef at = stack[--top];
        ++size;
        static constexpr int kNeighbours[4][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
        for (const auto& d : kNeighbours) {
            int c = at.column + d[0], r = at.row + d[1];
            if (!hasStar(c, r) || seen[c][r] || cells_[c][r]->colour != colour) continue;
            seen[c][r] = true;
            stack[top++] = {c, r};
        }
    }
    return size;
}

bool StarBoard::isFinish(StarMode mode) const {
    // seen is shared by the groupAt calls, so a group is measured once. An empty board counts as
    // finished.
    std::array<std::array<bool, kRows>, kColumns> seen{};
    const int need = minGroupSize(mode);
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r)
            if (cells_[c][r] && !seen[c][r] && groupAt(c, r, seen) >= need) return false;
    return true;
}

PopResult StarBoard::popFinishStar(int step) {
    PopResult result;
    int left = totalStarNum();
    for (int c = kColumns - 1; c >= 0; --c)
        for (int r = 0; r < kRows; ++r) {
            auto& cell = cells_[c][r];
            if (!cell) continue;
            // Up to step 4, one call clears the board, with last values of 12, 8 and 4 for three
            // stars. From step 5 a call takes one star, the lowest of the rightmost filled column,
            // and finished comes with the call that finds none.
            if (step > 4) {
                result.removed.push_back({c, r, cell->colour, 0, 5});
                cell.reset();
                result.sound = true;
                return result;
            }
            result.removed.push_back({c, r, cell->colour, 0, 4 * left});
            --left;
            cell.reset();
        }
    // Also over when a one-by-one step finds the board already empty, so the clearing cannot hang.
    result.finished = true;
    return result;
}

BoardChange StarBoard::runBoom(int column, int row) {
    BoardChange change;
    if (!hasStar(column, row)) return change;
    static constexpr int kAround[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1},
                                          {0, 1},   {1, -1}, {1, 0},  {1, 1}};
    // Neighbours go whatever their colour, at most 3 of them in a corner. The gaps are closed
    // once, after the removals, as closing them earlier would shift stars under the remaining
    // offsets.
    for (const auto& d : kAround) {
        int c = column + d[0], r = row + d[1];
        if (!hasStar(c, r)) continue;
        change.removed.push_back({c, r, cells_[c][r]->colour, 0, 9});
        cells_[c][r].reset();
    }
    change.removed.push_back({column, row, cells_[column][row]->colour, 0, 0});
    cells_[column][row].reset();
    change.moves = starDown();
    return change;
}

bool StarBoard::setStarColor(int column, int row, int colour) {
    if (!hasStar(column, row) || colour < 0 || colour >= kColourCount) return false;
    cells_[column][row]->setStarColor(colour);
    return true;
}

void StarBoard::runStick(const StarDraw& draw) {
    // An empty cell uses no draw, and a star may get its old colour again.
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r)
            if (cells_[c][r]) put(c, r, colourFromDraw(draw(), kColourCount));
}

void StarBoard::writeStarArray(ph::KeyValue& store) const {
    // Empty cells are written as -1, the mark readStarArray skips, so that older values do not
    // survive.
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r) store.setInt(cellKey(c, r), cells_[c][r] ? cells_[c][r]->colour : -1);
    store.flush();
}

RestoreReport StarBoard::readStarArray(ph::KeyValue& store) {
    RestoreReport report;
    clear();
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r) {
            int v = store.getInt(cellKey(c, r));
            if (v == -1) continue;
            if (v < 0 || v >= kColourCount) {
                // The picture of an unknown colour is the yellow one: make it a yellow star outright.
                ++report.badValues;
                v = kYellow;
            }
            put(c, r, v);
        }
    // Gaps in the saved data are closed at once, and repacked tells whether a star had to move.
    report.repacked = !starDown().empty();
    return report;
}

int getScoreByLevel(int level) {
    // Level 3 needs 5500, level 10 needs 23000 and level 11 needs 31000. The sum is made in long
    // long because 4000 per level leaves the int range at very high levels, where the result is
    // capped.
    long long target;
    if (level <= 1)
        target = 1000;
    else if (level == 2)
        target = 2500;
    else if (level <= 10)
        target = 2500LL * (level - 2) + 3000;
    else
        target = 4000LL * (level - 10) + 27000;
    return target > INT_MAX ? INT_MAX : static_cast<int>(target);
}

int endBonus(int starsLeft) {
    if (starsLeft < 0) starsLeft = 0;
    // Nine stars left still give 2000 - 1620 = 380. At 10 the formula reaches 0, and past that it
    // would turn negative.
    return starsLeft >= 10 ? 0 : 2000 - 20 * starsLeft * starsLeft;
}

bool removalSoundAt(int groupSize, int tick) {
    if (groupSize <= 3) return false;
    switch (groupSize) {
        case 4:
            return tick == 2;
        case 5:
            return tick == 2 || tick == 3;
        case 6:
            return tick == 2 || tick == 3 || tick == 5;
        default:
            return tick == 2 || tick == 3 || tick == 4 || tick == 6;
    }
}

Praise praiseFor(int groupSize) {
    // The larger limit is tested first, since a group of 7 would also pass the test for 5.
    if (groupSize >= 7) return Praise::Unbelievable;
    if (groupSize >= 5) return Praise::Great;
    return Praise::None;
}

}  // namespace star
