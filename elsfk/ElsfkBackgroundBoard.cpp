// The 10 x 20 well: settled rows, timed fall and lock delay, landing, row clearing, patterns and the back
// step.
#include "elsfk/ElsfkBackgroundBoard.h"

#include <algorithm>

namespace {

// Runs the falling-piece rules on two parallel records of the well: a bit mask per row, against
// which pieces are moved, and a colour per cell for drawing. advance() counts down a single
// pending step. A fall that fails leads to a lock delay, and a lock that still cannot drop merges
// the piece, clears rows and makes the next piece. Undo restores a copy of the well taken before
// the last landing. start() must come first, then regular advance() calls, or nothing falls by
// itself.
constexpr int kRows = ElsfkTetromino::kRows;
constexpr int kCols = ElsfkTetromino::kCols;

// An empty cell is -1 because 0 is a piece colour; zeroed cells would read as filled.
ElsfkCellRow emptyRow() {
    ElsfkCellRow r;
    r.fill(ElsfkBackgroundBoard::kEmpty);
    return r;
}

}  // namespace

// The seed fixes the three upcoming types drawn here. Later draws also depend on queued colours
// and on isFH, since each of those skips a draw.
ElsfkBackgroundBoard::ElsfkBackgroundBoard(uint64_t seed) : rng_(seed) {
    clearAll();
    savedRows_ = rows_;
    savedCells_ = cells_;
    for (int& t : upcoming_) t = rng_.lrand() % ElsfkTetromino::kTypes;
}

void ElsfkBackgroundBoard::clearAll() {
    rows_.fill(0);
    cells_.fill(emptyRow());
}

void ElsfkBackgroundBoard::log(const std::string& line) {
    if (listener_) listener_->onLog(line);
}

// The state is settled before the report, so the listener already sees the game as over and no
// step is left waiting.
void ElsfkBackgroundBoard::reportGameOver() {
    gameOver_ = true;
    pending_ = Step::None;
    if (listener_) listener_->onGameOver();
}

void ElsfkBackgroundBoard::start(const std::vector<std::string>& pattern) {
    clearAll();
    piece_.reset();
    pending_ = Step::None;
    gameOver_ = false;
    lastLanded_.clear();
    colours_.clear();
    pattern_.clear();
    if (mode_ != 0) setLevel(pattern);
    // Copied after the pattern is loaded, so undoing the first landing returns to the starting
    // pattern.
    savedRows_ = rows_;
    savedCells_ = cells_;
    skipSaving_ = true;
    addNewTetromino();
}

// The last character is bit 0, so "0000000011" gives 3. Characters that would need bit 31 or
// higher are skipped to keep the shift within an int.
int ElsfkBackgroundBoard::startBlock(const std::string& row) {
    int mask = 0;
    const int n = static_cast<int>(row.size());
    for (int j = 0; j < n; ++j)
        if (row[j] != '0' && n - 1 - j < 31) mask |= 1 << (n - 1 - j);
    return mask;
}

void ElsfkBackgroundBoard::setLevel(const std::vector<std::string>& pattern) {
    pattern_ = pattern;
    const int n = std::min(static_cast<int>(pattern.size()), kRows);
    for (int i = 0; i < n; ++i) {
        const std::string& s = pattern[i];
        // The mask and the colours must describe the same cells; bits beyond the ten columns are
        // cut off.
        rows_[i] = startBlock(s) & ElsfkTetromino::kFullRow;
        cells_[i] = emptyRow();
        // Character j of a ten-character string is column j from the left, i.e. bit 9 - j.
        for (int j = 0; j < static_cast<int>(s.size()) && j < kCols; ++j) {
            if (s[j] == '0') continue;
            cells_[i][kCols - 1 - j] = s[j] == '1' ? kPatternColour : kSpecial;
        }
    }
}

void ElsfkBackgroundBoard::setRows(const ElsfkRows& rows, signed char colour) {
    for (int i = 0; i < kRows; ++i) {
        rows_[i] = rows[i] & ElsfkTetromino::kFullRow;
        for (int b = 0; b < kCols; ++b) cells_[i][b] = (rows_[i] >> b) & 1 ? colour : kEmpty;
    }
}

void ElsfkBackgroundBoard::schedule(Step step, double delay) {
    // There is one slot, so a new step replaces whichever was waiting.
    pending_ = step;
    pendingLeft_ = delay;
}

void ElsfkBackgroundBoard::advance(double dt) {
    if (paused_ || pending_ == Step::None) return;
    pendingLeft_ -= dt;
    // The tolerance absorbs rounding in summed frame times. A fall set to 0.75 runs on the third
    // call with dt 0.25, and time beyond the deadline is not carried over.
    if (pendingLeft_ > 1e-6) return;
    const Step step = pending_;
    // Emptied before the step runs, because the step may schedule its successor.
    pending_ = Step::None;
    if (step == Step::Fall)
        tetrominoMove();
    else
        setNextTetromino();
}

void ElsfkBackgroundBoard::addNewTetromino() {
    if (flags.isWin) pasueDrop();
    piece_.reset();
    int colour;
    if (colours_.empty()) {
        colour = drawColour();
    } else {
        colour = colours_.front();
        colours_.pop_front();
    }
    piece_.emplace(upcoming_[0], colour);
    // From types A, B, C the piece takes A and the list becomes B, C and a fresh draw. With isFH
    // set the list stays as it is, so the following piece is A again.
    if (flags.isFH) {
        flags.isFH = false;
    } else {
        upcoming_ = {upcoming_[1], upcoming_[2], rng_.lrand() % ElsfkTetromino::kTypes};
    }
    if (listener_) listener_->onNextBlock(upcoming_);
    if (!piece_) return;  // the listener ended the piece
    // A piece that cannot make its first drop has no room to enter, which ends the game.
    if (!piece_->drop(rows_)) {
        piece_.reset();
        reportGameOver();
        return;
    }
    schedule(Step::Fall, dropInterval);
    piece_->computeTargetNodePos(rows_);
}

void ElsfkBackgroundBoard::tetrominoMove() {
    if (!piece_) return;
    if (piece_->drop(rows_)) {
        schedule(Step::Fall, dropInterval);
        return;
    }
    if (flags.isLongTounch && listener_) listener_->onSound(ElsfkSound::Down);
    schedule(Step::Lock, kLockDelay);
}

void ElsfkBackgroundBoard::setNextTetromino() {
    if (!piece_) return;
    // The piece may have been moved over a gap during the lock delay, so a drop is tried once more
    // before it settles.
    if (piece_->drop(rows_)) {
        schedule(Step::Fall, dropInterval);
        return;
    }
    if (addToBg())
        addNewTetromino();
    else
        reportGameOver();
}

bool ElsfkBackgroundBoard::addToBg() {
    flags.isClear = false;
    if (!piece_) return false;
    // A copy, since the piece is removed before its cells are written; listeners called during the
    // clearing find no piece.
    const ElsfkTetromino piece = *piece_;
    // Mode 3 ends the game sooner: a piece whose row is 14 or higher is refused, against 20 in the
    // other modes.
    const int topRow = mode_ == 3 ? 13 : kRows - 1;
    if (piece.row() > topRow) {
        piece_.reset();
        return false;
    }
    piece_.reset();
    lastLanded_.clear();
    // Taken before the merge, so it holds the well without this piece. After start() or
    // deleBlack() the copy already matches, and mode 0 skips it once.
    if (mode_ != 0 || !skipSaving_) {
        savedRows_ = rows_;
        savedCells_ = cells_;
    }
    for (int i = 0; i < 4; ++i) {
        const int m = piece.shapeRow(i) << piece.columnOffset();
        const int r = piece.row() + i;
        if (r > kRows - 1) {
            if (m != 0) return false;
            break;
        }
        rows_[r] |= m;
        for (int k = 0; k < 4; ++k) {
            if (!(piece.shapeRow(i) & (1 << k))) continue;
            const int bit = k + piece.columnOffset();
            cells_[r][bit] = static_cast<signed char>(piece.colour());
            lastLanded_.push_back({r, bit});
        }
    }
    linesCleared_ = clearLine();
    if (linesCleared_ > 0) flags.isClear = true;
    // The lowest empty row is taken once the rows are cleared, so a cleared well counts as empty.
    for (int r = 0; r < kRows; ++r) {
        if (rows_[r] == 0) {
            flags.parsentMaxRow = r;
            break;
        }
    }
    log("parsentMaxRow  " + std::to_string(flags.parsentMaxRow));
    if (listener_) listener_->onBackStepEvent();
    skipSaving_ = false;
    return true;
}

int ElsfkBackgroundBoard::clearLine() {
    int j = 0;
    while (j < kRows && rows_[j] != ElsfkTetromino::kFullRow) ++j;
    int count = 0;
    int specials = 0;
    while (j + count < kRows && rows_[j + count] == ElsfkTetromino::kFullRow) {
        for (signed char c : cells_[j + count])
            if (c == kSpecial) ++specials;
        ++count;
    }
    if (count > 0) {
        // Copying upwards is sound because each source lies above its target. With rows 2 and 3
        // full, row 4 moves to 2, row 19 to 17, and rows 18 and 19 become empty.
        for (int r = j; r < kRows; ++r) {
            const int from = r + count;
            rows_[r] = from < kRows ? rows_[from] : 0;
            cells_[r] = from < kRows ? cells_[from] : emptyRow();
        }
        if (listener_) listener_->onCleared(j, count);
    }
    flags.NowSpecicalBlocks += specials;
    // Reported with 0 too, so the listener hears of landings that clear nothing.
    if (listener_) listener_->onAddScore(count);
    if (count > 0 && listener_) listener_->onSound(ElsfkSound::Clean);
    return count;
}

// Works once per landing, because lastLanded_ is emptied. The undone piece does not return; the
// next upcoming type is used.
bool ElsfkBackgroundBoard::deleBlack() {
    if (!canBackStep()) return false;
    pending_ = Step::None;
    rows_ = savedRows_;
    cells_ = savedCells_;
    skipSaving_ = true;
    lastLanded_.clear();
    gameOver_ = false;
    addNewTetromino();
    return true;
}

void ElsfkBackgroundBoard::pasueDrop() {
    // Also without a piece: a landing has already handed its piece to the rows when a report pauses.
    log("##pauseDrop");
    // Only advance() checks this. The pending step keeps its remaining time for continueDrop(),
    // and the movement controls still act.
    paused_ = true;
}

void ElsfkBackgroundBoard::continueDrop() {
    paused_ = false;
}

bool ElsfkBackgroundBoard::left() {
    return piece_ && piece_->move(true, rows_);
}
bool ElsfkBackgroundBoard::right() {
    return piece_ && piece_->move(false, rows_);
}
bool ElsfkBackgroundBoard::roration() {
    return piece_ && piece_->clockwiseRotate(rows_);
}
// Leaves the pending step alone, so a piece brought to rest here gets its lock delay only when the
// next timed fall fails.
bool ElsfkBackgroundBoard::dowm() {
    return piece_ && piece_->drop(rows_);
}
