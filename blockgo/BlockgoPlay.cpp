// A block escape game in play.
#include "blockgo/BlockgoPlay.h"

#include <climits>
#include <cmath>
#include <cstdio>

namespace blockgo {

// Turns a finger drag into single-cell moves on the board and decides what they count for. A touch
// fixes the piece and the starting point, each later finger position may push that piece one cell,
// and lifting the finger adds one step if anything moved. The win is latched separately, when a
// slide ends, and from then on selection, drags and the clock stand still.
void BlockgoPlay::touchBegan(int piece, float x, float y) {
    const bool valid = piece >= 0 && static_cast<size_t>(piece) < board_.pieces().size();
    selected_ = (won_ || !valid) ? -1 : piece;
    startX_ = x;
    startY_ = y;
    touched_ = selected_ >= 0;
    moved_ = false;
}

std::optional<BlockgoPlay::Step> BlockgoPlay::touchMoved(float x, float y, bool sliding) {
    if (won_ || selected_ < 0 || sliding) return std::nullopt;
    const float dx = x - startX_, dy = y - startY_;
    // Written as a negated >= so that a NaN coordinate, for which the comparison is false, is
    // turned away too.
    if (!(std::sqrt(dx * dx + dy * dy) >= kDragThreshold)) return std::nullopt;
    // Start (100, 100), finger (103, 96): the distance is exactly 5 and passes, 4 beats 3, so the
    // step is vertical and backward, dRow -1.
    const bool horizontal = std::fabs(dx) > std::fabs(dy);
    const bool forward = horizontal ? dx > 0 : dy > 0;
    if (!board_.step(selected_, horizontal, forward)) return std::nullopt;
    moved_ = true;
    const int d = forward ? 1 : -1;
    return Step{selected_, horizontal ? 0 : d, horizontal ? d : 0};
}

bool BlockgoPlay::touchEnded() {
    selected_ = -1;
    // Relies on touched_, not selected_, because moveEnd clears selected_ on a win in mid-drag and
    // that drag must still count.
    const bool counted = touched_ && moved_;
    if (counted) ++steps_;
    touched_ = moved_ = false;
    return counted;
}

bool BlockgoPlay::moveEnd() {
    if (won_ || !board_.isWon()) return false;
    won_ = true;
    selected_ = -1;
    return true;
}

void BlockgoPlay::tick() {
    if (!won_) ++seconds_;
}

std::string BlockgoPlay::timeText(int seconds) {
    if (seconds < 0) seconds = 0;
    char text[32];
    // 3725 seconds give "62:05".
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

BlockgoProgress BlockgoProgress::afterWin(int levelNumber) const {
    BlockgoProgress next = *this;
    // With maxLevel 10, winning level 5 changes nothing here, while level 6 raises it to 11.
    if (static_cast<long long>(maxLevel) - 5 < levelNumber) {
        next.maxLevel = levelNumber + 5;
        next.gameCount =
            gameCount < INT_MAX ? gameCount + 1 : gameCount;  // a damaged store cannot overflow it
    }
    // With parentLevel 3, winning 3 gives 4 and winning 8 gives 9; levels 4 to 7 leave it alone.
    if (levelNumber == parentLevel ||
        static_cast<long long>(levelNumber) >= static_cast<long long>(parentLevel) + 5)
        next.parentLevel = levelNumber + 1;
    return next;
}

}  // namespace blockgo
