// The play rules of a Sudoku level around its board.
#include "sudu/SuduPlay.h"

#include <cstdio>

SuduPlay::SuduPlay(GlobalFather& board, int hints) : board_(board), hints_(hints < 0 ? 0 : hints) {
    for (int k = 0; k < board_.shape().cellCount(); ++k) {
        if (board_.cellAt(k).value == 0 && !board_.cellAt(k).given) selected_ = k;
    }
}

bool SuduPlay::select(int k) {
    if (k < 0 || k >= board_.shape().cellCount() || board_.cellAt(k).given) return false;
    selected_ = k;
    return true;
}

bool SuduPlay::fillGrid(int d) {
    if (ended_ || selected_ < 0 || d < 0 || d > board_.size()) return false;
    SuduCell& cell = board_.cellAt(selected_);
    if (cell.given) return false;
    cell.value = d;
    if (d != 0 && signMode_) cell.sign = true;
    return board_.isFinish();
}

void SuduPlay::enterSign() {
    if (!signAvailable() || ended_) return;
    signMode_ = true;
    if (selected_ >= 0) board_.cellAt(selected_).sign = true;
}

void SuduPlay::confirmSign() {
    signMode_ = false;
    board_.clearSigns();
}

std::vector<int> SuduPlay::cancelSign() {
    std::vector<int> emptied;
    for (int k = 0; k < board_.shape().cellCount(); ++k) {
        SuduCell& cell = board_.cellAt(k);
        if (cell.sign && !cell.given) {
            cell.value = 0;
            emptied.push_back(k);
        }
    }
    signMode_ = false;
    board_.clearSigns();
    return emptied;
}

SuduPlay::Hint SuduPlay::useHint() {
    if (hints_ <= 0) return Hint::NoHints;
    if (ended_ || selected_ < 0) return Hint::NoCell;
    const bool won = fillGrid(board_.answerAt(selected_));
    --hints_;
    return won ? Hint::Won : Hint::Filled;
}

bool SuduPlay::buyHint(int& coins) {
    if (coins < 20) return false;
    coins -= 20;
    ++hints_;
    return true;
}

bool SuduPlay::videoHint() {
    if (videoHints_ <= 0) return false;
    --videoHints_;
    ++hints_;
    return true;
}

void SuduPlay::win() {
    confirmSign();
    ended_ = true;
}

std::string suduClockText(int seconds) {
    if (seconds < 0) seconds = 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d", seconds / 60, seconds % 60);
    return buf;
}
