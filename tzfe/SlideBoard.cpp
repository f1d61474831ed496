// The classic 2048 board.
#include "tzfe/SlideBoard.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace tzfe {
namespace {

// Merge pass then compaction pass over one line, read from the side the tiles move towards.
int slideLine(int* const* line, int n, long long& gain) {
    int flag = kSlideNothing;
    // m is the value of the last tile still free to merge and p its index; m == 0 means no tile is
    // waiting.
    int m = 0, p = -1;
    for (int i = 0; i < n; ++i) {
        const int v = *line[i];
        if (v == 0) continue;
        // The sum lands on the later cell and the earlier one becomes a hole, which the second
        // pass closes. Two tiles of kMaxTile stay separate.
        if (m != 0 && v == m && m < kMaxTile) {
            *line[p] = 0;
            *line[i] = 2 * m;
            gain += 2 * m;
            // Forgetting the sum keeps it from merging again in the same slide: 2 2 4 becomes 0 4
            // 4 here and then 4 4 0, not 8.
            m = 0;
            flag = kSlideMerged;
        } else {
            m = v;
            p = i;
        }
    }
    // Pulls the nearest tile beyond each hole into it, which keeps the order of the tiles. This
    // has to follow the merge pass, since merging opens new holes.
    for (int i = 0; i < n; ++i) {
        if (*line[i] != 0) continue;
        for (int j = i + 1; j < n; ++j) {
            if (*line[j] == 0) continue;
            *line[i] = *line[j];
            *line[j] = 0;
            // A merge outranks a move, so a line that did both reports kSlideMerged.
            if (flag != kSlideMerged) flag = kSlideMoved;
            break;
        }
    }
    return flag;
}

}  // namespace

// The size is checked here as well as in the other constructor, because the history is looked up
// before n_ has been set.
SlideBoard::SlideBoard(int size) : SlideBoard(size, slideHistory(size >= 4 && size <= 6 ? size : 4)) {}

SlideBoard::SlideBoard(int size, SlideHistory* history)
    : n_(size >= 4 && size <= 6 ? size : 4), history_(history) {
    // Snapshots of an earlier game are no positions of this one.
    if (history_) history_->kept = 0;
}

int SlideBoard::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= n_ || y >= n_) return 0;
    return cells_[x][y];
}

void SlideBoard::set(int x, int y, int value) {
    if (x < 0 || y < 0 || x >= n_ || y >= n_) return;
    cells_[x][y] = value;
}

int SlideBoard::tileCount() const {
    int count = 0;
    for (int x = 0; x < n_; ++x)
        for (int y = 0; y < n_; ++y) count += cells_[x][y] != 0;
    return count;
}

void SlideBoard::initGrid() {
    cells_ = {};
}

int SlideBoard::readGrid(const std::function<int(int x, int y)>& value) {
    cells_ = {};
    int rejected = 0;
    for (int x = 0; x < n_; ++x) {
        for (int y = 0; y < n_; ++y) {
            const int v = value(x, y);
            if (isTileValue(v)) {
                cells_[x][y] = v;
            } else {
                ++rejected;
            }
        }
    }
    return rejected;
}

std::optional<Cell> SlideBoard::randomCreateGridItem(Rand48& rng) {
    std::vector<Cell> empty;
    for (int x = 0; x < n_; ++x)
        for (int y = 0; y < n_; ++y)
            if (cells_[x][y] == 0) empty.push_back({x, y});
    if (empty.empty()) return std::nullopt;
    // The cell is drawn before the value. Swapping the two draws would give a different board for
    // the same generator state.
    const Cell c = empty[static_cast<size_t>(rng.lrand()) % empty.size()];
    const double r = rng.drand();
    cells_[c.x][c.y] = 10 * r < 9 ? 2 : 4;
    return c;
}

int SlideBoard::slide(SlideDir dir) {
    int result = kSlideNothing;
    long long gain = 0;
    int* line[kMaxSlideSize];
    for (int a = 0; a < n_; ++a) {
        for (int i = 0; i < n_; ++i) {
            // line[0] has to be the cell at the edge the tiles move towards. For Right on a board
            // of 4, back runs 3, 2, 1, 0, so line[0] is column 3.
            const int back = n_ - 1 - i;
            switch (dir) {
                case SlideDir::Left:
                    line[i] = &cells_[i][a];
                    break;
                case SlideDir::Right:
                    line[i] = &cells_[back][a];
                    break;
                case SlideDir::Down:
                    line[i] = &cells_[a][i];
                    break;
                case SlideDir::Up:
                    line[i] = &cells_[a][back];
                    break;
            }
        }
        const int r = slideLine(line, n_, gain);
        // One merged line makes the whole slide a merge, whatever its position; a moved line only
        // replaces kSlideNothing.
        if (r == kSlideMerged || (r == kSlideMoved && result == kSlideNothing)) result = r;
    }
    // The gain is summed in a wider type and capped only for lastGain_; addScore receives the full
    // sum.
    lastGain_ = static_cast<int>(std::min<long long>(gain, INT_MAX));
    score_ = addScore(score_, gain);
    return result;
}

bool SlideBoard::isGameOver() const {
    for (int x = 0; x < n_; ++x) {
        for (int y = 0; y < n_; ++y) {
            const int v = cells_[x][y];
            if (v == 0) return false;
            // Looking only at the next column and the next row is enough, because each
            // neighbouring pair is met from its lower-indexed cell.
            if (x + 1 < n_ && cells_[x + 1][y] == v) return false;
            if (y + 1 < n_ && cells_[x][y + 1] == v) return false;
        }
    }
    return true;
}

// The oldest step has to be shifted first. If saveBackStepTwo ran before this, steps[1] would
// already be overwritten and step 3 would become a copy of step 1.
void SlideBoard::saveBackStepThree() {
    if (history_) history_->steps[2] = history_->steps[1];
}

void SlideBoard::saveBackStepTwo() {
    if (history_) history_->steps[1] = history_->steps[0];
}

void SlideBoard::saveBackStepOne() {
    if (!history_) return;
    history_->steps[0] = cells_;
    // kept is the number of snapshots that belong to this game, at most 3; restoreStep refuses a
    // step beyond it.
    history_->kept = std::min(history_->kept + 1, 3);
}

bool SlideBoard::restoreStep(int step) {
    if (!history_ || step < 1 || step > history_->kept) return false;
    const SlideCells& snap = history_->steps[static_cast<size_t>(step - 1)];
    for (int x = 0; x < n_; ++x)
        for (int y = 0; y < n_; ++y) cells_[x][y] = snap[x][y];
    return true;
}

SlideDir SlideBoard::swipeDirection(Point start, Point end) {
    const double dx = start.x - end.x;
    const double dy = start.y - end.y;
    // The differences are start minus end, so a swipe from x 300 to 100 gives 200 and means Left.
    // The added 5 tips tiny swipes the same way: -3 + 5 is still Left. Equal distances, a touch
    // without movement included, fall to the vertical test, where 0 + 5 gives Down.
    if (std::fabs(dx) > std::fabs(dy)) return dx + 5 > 0 ? SlideDir::Left : SlideDir::Right;
    return dy + 5 > 0 ? SlideDir::Down : SlideDir::Up;
}

bool SlideBoard::inBoard(Point p, double visibleWidth) {
    const double side = visibleWidth - kBoardMargin;
    return p.x >= kBoardLeft && p.x <= kBoardLeft + side && p.y >= kBoardBottom && p.y <= kBoardBottom + side;
}

SlideBombResult SlideBoard::useBoom(Point p, double visibleWidth, Rand48& rng) {
    SlideBombResult r;
    const auto cell = bombCell(p, visibleWidth, n_);
    if (!cell) return r;
    r.onBoard = true;
    r.cell = *cell;
    if (cells_[cell->x][cell->y] != 0) {
        cells_[cell->x][cell->y] = 0;
        r.removed = true;
        bombArmed_ = false;
    }
    // Counted after the removal, so bombing the last tile puts a new one in at once.
    if (tileCount() == 0) r.newTile = randomCreateGridItem(rng);
    return r;
}

SlideTurn SlideBoard::slideTurn(SlideDir dir, Rand48& rng) {
    SlideTurn t;
    t.dir = dir;
    t.result = slide(dir);
    t.gain = lastGain_;
    // The end of the game is tested only after a slide that changed nothing; a slide that changed
    // the board goes on to add a tile instead.
    if (t.result == kSlideNothing) {
        t.gameOver = isGameOver();
    } else {
        t.sound = t.result == kSlideMerged ? kMergeSound : kMoveSound;
        t.newTile = randomCreateGridItem(rng);
    }
    return t;
}

SlideTurn SlideBoard::touchTurn(Point start, Point end, double visibleWidth, Rand48& rng) {
    // The history is shifted before the turn changes the cells, so step 1 holds the board as it
    // was before this touch.
    saveBackStepThree();
    saveBackStepTwo();
    saveBackStepOne();
    SlideTurn t;
    if (bombArmed_) {
        t.bombUsed = true;
        t.bomb = useBoom(end, visibleWidth, rng);
        t.newTile = t.bomb.newTile;
    } else {
        t = slideTurn(swipeDirection(start, end), rng);
    }
    // A new turn starts the undo count over, so the next press goes back to step 1.
    backPresses_ = 0;
    return t;
}

SlideTurn SlideBoard::keyTurn(SlideDir dir, Rand48& rng) {
    if (bombArmed_) {
        SlideTurn t;
        t.ignored = true;
        return t;
    }
    saveBackStepThree();
    saveBackStepTwo();
    saveBackStepOne();
    SlideTurn t = slideTurn(dir, rng);
    backPresses_ = 0;
    return t;
}

int SlideBoard::pressBack(bool ownsUndo) {
    // The press count doubles as the step number: the first press after a turn asks for step 1,
    // the second for step 2, the third for step 3. Stopping at INT_MAX avoids overflow.
    if (backPresses_ < INT_MAX) ++backPresses_;
    if (!ownsUndo || backPresses_ > 3) return 0;
    return restoreStep(backPresses_) ? backPresses_ : 0;
}

void SlideBoard::reorder(Rand48& rng, long seconds) {
    std::vector<int> values;
    for (int x = 0; x < n_; ++x)
        for (int y = 0; y < n_; ++y) values.push_back(cells_[x][y]);
    reorderValues(values, rng, seconds);
    // The values go back in the same column-by-column order they were read in, so the arrangement
    // comes from reorderValues alone.
    size_t i = 0;
    for (int x = 0; x < n_; ++x)
        for (int y = 0; y < n_; ++y) cells_[x][y] = values[i++];
}

}  // namespace tzfe
