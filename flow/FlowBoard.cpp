// The line-connecting board: the rules of drawing, extending, cutting and erasing paths.
#include "flow/FlowBoard.h"

#include <algorithm>

// Holds the board as cells numbered row by row, each path being a chain of predecessor and
// successor links from the ball where it began. A drag runs through touchBegan, touchMoved and
// touchEnded, which share the cell under the finger, the path's head and the count of balls
// entered. Starting on a ball erases its colour's path, and starting on a path cuts it there;
// moving then appends one neighbouring cell at a time. Lifting the finger marks a loose end and
// checks for the win, after which the board takes no more touches. The free functions at the end
// turn cell numbers into screen positions and back.
FlowBoard::FlowBoard(int n, const FlowPairList& pairs) : n_(std::max(n, 0)), cells_(n_ * n_) {
    for (int i = 0; i < n_ * n_; ++i) cells_[i].index = i;
    problem_ = checkFlowPairs(pairs, n_);
    // Pairs that fail the check leave a board without balls and a pair count that is not set here;
    // the reason stays in problem_.
    if (!problem_.empty()) return;
    pairCount_ = static_cast<int>(pairs.size());
    for (int k = 0; k < pairCount_; ++k) {
        for (int index : {pairs[k].first, pairs[k].second}) {
            cells_[index].isBall = true;
            cells_[index].ballColour = k;
        }
    }
}

namespace {

enum Side { kUp, kRight, kDown, kLeft };

// The two cells must be neighbours, since whatever is not up, down or left counts as right. On a
// board of side 5, cell 7 has 2 above, 12 below, 6 to the left and 8 to the right.
Side sideTowards(int n, int from, int to) {
    if (to == from - n) return kUp;
    if (to == from + n) return kDown;
    return to == from - 1 ? kLeft : kRight;
}

// The end picture unturned belongs to a link going down; each quarter turn clockwise adds 90, with
// right written as -90 instead of 270.
int endAngle(Side towards) {
    switch (towards) {
        case kDown:
            return 0;
        case kLeft:
            return 90;
        case kUp:
            return 180;
        default:
            return -90;
    }
}

// The order of the two sides does not matter, so a path looks the same drawn from either ball. The
// last return is left with up, the one corner not tested before it.
FlowPiece joining(Side a, Side b) {
    if ((a == kUp && b == kDown) || (a == kDown && b == kUp)) return {FlowPieceKind::Straight, 0};
    if ((a == kLeft && b == kRight) || (a == kRight && b == kLeft)) return {FlowPieceKind::Straight, 90};
    auto has = [&](Side s) { return a == s || b == s; };
    if (has(kUp) && has(kRight)) return {FlowPieceKind::Corner, 0};
    if (has(kRight) && has(kDown)) return {FlowPieceKind::Corner, 90};
    if (has(kDown) && has(kLeft)) return {FlowPieceKind::Corner, 180};
    return {FlowPieceKind::Corner, -90};
}

}  // namespace

// The links decide the shape: two give a straight or a corner, and a lone successor gives the
// starting end. A lone predecessor gives an end only once it is marked; until then the head of a
// running drag shows as a straight piece. The index is not checked here.
FlowPiece FlowBoard::piece(int index) const {
    const FlowCell& c = cells_[index];
    if (!c.covered) return {};
    const int p = c.predecessor, s = c.successor;
    if (p >= 0 && s >= 0) return joining(sideTowards(n_, index, p), sideTowards(n_, index, s));
    if (s >= 0) return {FlowPieceKind::End, endAngle(sideTowards(n_, index, s))};  // the ball it starts from
    if (p >= 0) {
        if (c.endMark) return {FlowPieceKind::End, endAngle(sideTowards(n_, index, p))};
        Side along = sideTowards(n_, index, p);
        return {FlowPieceKind::Straight, along == kUp || along == kDown ? 0 : 90};
    }
    return {};
}

// The division rounds down, so 100 appears only on a full board: 63 of 64 cells give 98.
int FlowBoard::converNum() const {
    if (n_ == 0) return 0;
    int covered = 0;
    for (const FlowCell& c : cells_) covered += c.covered;
    return covered * 100 / (n_ * n_);
}

bool FlowBoard::isAllPaint() const {
    if (n_ == 0) return false;
    return std::all_of(cells_.begin(), cells_.end(), [](const FlowCell& c) { return c.covered; });
}

// Rows are compared first because numbers run on across the edge: on side 5, cells 4 and 5 differ
// by one but lie in different rows.
bool FlowBoard::isNeighbour(int a, int b) const {
    if (!valid(a) || !valid(b)) return false;
    if (a / n_ == b / n_) return a - b == 1 || b - a == 1;
    return a % n_ == b % n_ && (a - b == n_ || b - a == n_);
}

// The ball marking stays, since it belongs to the level and not to a path.
void FlowBoard::clearCell(int index) {
    FlowCell& c = cells_[index];
    c.lineColour = -1;
    c.inPath = c.covered = c.endMark = false;
    c.predecessor = c.successor = -1;
}

// Erases the whole path through a cell, whichever part of it is given. For an uncovered ball it
// looks for the covered ball of the same colour and erases that one's path, so a colour never
// keeps an old path when it is started again from its other end.
void FlowBoard::deleAll(int index) {
    if (!valid(index)) return;
    int start = index;
    if (!cells_[index].covered) {
        start = -1;
        if (cells_[index].isBall)
            for (const FlowCell& c : cells_)
                if (c.isBall && c.covered && c.ballColour == cells_[index].ballColour) start = c.index;
        if (start < 0) return;
    }
    // Collect first: clearing a cell drops the links the walk follows.
    std::vector<int> path;
    std::vector<bool> seen(cells_.size(), false);
    for (int link : {cells_[start].predecessor, cells_[start].successor}) {
        const bool back = link == cells_[start].predecessor;
        // The seen marks end the walk even if the links were to form a ring.
        for (int at = link; valid(at) && cells_[at].covered && !seen[at];
             at = back ? cells_[at].predecessor : cells_[at].successor) {
            seen[at] = true;
            path.push_back(at);
        }
    }
    if (!seen[start]) path.push_back(start);
    for (int at : path) clearCell(at);
}

// Keeps the path from its starting ball up to and including this cell and clears what follows.
void FlowBoard::delePart(int index) {
    if (!valid(index) || !cells_[index].covered) return;
    if (n_ == 5 &&
        index == dragStart_) {  // the small board erases the path when cut where the last drag began
        deleAll(index);
        return;
    }
    int at = cells_[index].successor;
    cells_[index].successor = -1;
    while (valid(at) && cells_[at].covered && at != index) {
        // The next link is read first, because clearCell resets it.
        int next = cells_[at].successor;
        clearCell(at);
        at = next;
    }
    drawLineTail1(index);
}

void FlowBoard::drawLineTail(int index) {
    if (valid(index) && cells_[index].covered && cells_[index].predecessor >= 0) cells_[index].endMark = true;
}

FlowTouchResult FlowBoard::touchBegan(int index) {
    FlowTouchResult result;
    if (locked_) return result;
    result.claimed = true;
    drawing_ = jumped_ = completed_ = drewSomething_ = false;
    ballsEntered_ = 0;
    if (!valid(index)) {
        // The touch is still claimed, but without a head the moves that follow draw nothing.
        head_ = beforeHead_ = -1;
        return result;
    }
    current_ = index;
    FlowCell& c = cells_[index];
    if (c.isBall) {
        drawing_ = true;
        deleAll(index);
    } else if (c.inPath) {
        drawing_ = true;
        delePart(index);
        // A drag continued from a path's end counts that end as its first ball.
        if (cells_[index].endMark) ballsEntered_ = 1;
    }
    // The drag's start is stored only now, because delePart above compares the cell with the start
    // of the previous drag. Equal head and beforeHead_ mean that this drag has not added a cell
    // yet.
    head_ = beforeHead_ = dragStart_ = index;
    return result;
}

FlowTouchResult FlowBoard::touchMoved(int index) {
    FlowTouchResult result;
    if (locked_) return result;
    // A point between the hit squares gives -1 and leaves the last cell current.
    if (valid(index)) current_ = index;
    if (jumped_) drawing_ = false;
    if (!valid(current_) || !valid(head_)) return result;
    FlowCell& cur = cells_[current_];
    onBall_ = cur.isBall;
    onLine_ = !cur.isBall && cur.inPath;
    const int headColour = cells_[head_].lineColour;

    // A ball of another colour ends the path on the cell before it.
    if (cur.isBall && cur.ballColour != headColour && current_ != head_) {
        drawing_ = false;
        if (head_ != beforeHead_) {
            // The current cell goes back to the head, so lifting the finger between cells does not
            // count as being on the foreign ball.
            current_ = head_;
            drawLineTail(head_);
        }
        return result;
    }
    if (!drawing_ || completed_) return result;

    if (onBall_) {
        if (cur.covered) return result;
        // A ball the finger jumped to stays untouched, so it never counts as covered off its path.
        if (current_ != head_ && !isNeighbour(current_, head_)) {
            jumped_ = true;
            return result;
        }
        // The starting ball gets its colour here, on the first move, because touchBegan has just
        // cleared it. Without that colour the path could not leave the ball.
        cur.lineColour = cur.ballColour;
        cur.inPath = cur.covered = true;
        drawLineAndRect(result);
    } else if (!onLine_) {
        if (!cur.covered) drawLineAndRect(result);
    } else {
        if (cur.endMark) ballsEntered_ = 1;
        // Crossing another colour's path erases it whole; one's own path is left as it is.
        if (cur.lineColour != headColour) deleAll(current_);
    }
    return result;
}

// Appends the current cell to the head, or only counts the ball when both are the same cell, as at
// the start of a drag. The starting ball makes the count 1 and its partner makes it 2, which
// completes the path.
void FlowBoard::drawLineAndRect(FlowTouchResult& result) {
    FlowCell& cur = cells_[current_];
    if (current_ != head_ && !isNeighbour(current_, head_)) {
        jumped_ = true;
        return;
    }
    const int colour = cells_[head_].lineColour;
    // Balls arrive here already covered, so this check stops only plain cells whose head has no
    // usable colour.
    if (!cur.covered && (colour < 0 || colour >= kFlowColours)) return;  // no colour square for it
    if (current_ != head_) {
        redrawLine(head_);
        FlowCell& h = cells_[head_];
        h.successor = current_;
        cur.predecessor = head_;
        cur.lineColour = colour;
        cur.inPath = cur.covered = true;
        beforeHead_ = head_;
        head_ = current_;
        drewSomething_ = true;
    }
    if (cur.isBall && ++ballsEntered_ > 1) {
        completed_ = true;
        drawing_ = false;
        result.connected = true;
        drawLineTail(head_);
    }
}

// The win is checked only when the finger lifts, and after any erasing, so a path taken back no
// longer counts as coverage.
FlowTouchResult FlowBoard::touchEnded(int index) {
    FlowTouchResult result;
    if (locked_) return result;
    if (valid(index)) current_ = index;
    if (drewSomething_ && valid(head_) && !completed_) {
        if (drawing_ && n_ == 5 && current_ == dragStart_)
            deleAll(current_);  // the small board takes a drag back to its start as erasing
        else
            drawLineTail(head_);
    }
    drawing_ = false;
    if (isAllPaint()) {
        locked_ = true;
        result.won = true;
    }
    return result;
}

// The hit half-width is 435 divided by twice the side, so side 5 gives 43.5, half of its pitch of
// 87.
FlowGeometry flowGeometry(int n) {
    switch (n) {
        case 5:
            return {87.0f, 435.0f / 10, 1.0f, "game_online/grid_5.png", 0.82f};
        case 6:
            return {72.5f, 435.0f / 12, 0.8333f, "game_online/grid_6.png", 0.688f};
        case 7:
            return {62.0f, 435.0f / 14, 0.7143f, "game_online/grid_7.png", 0.68f};
        case 8:
            return {54.375f, 435.0f / 16, 0.625f, "game_online/grid_8.png", 0.68f};
        case 9:
            return {48.0f, 435.0f / 18, 0.5556f, "game_online/grid_9.png", 0.71f};
        default:
            return {};
    }
}

// Index 0 is the top left cell and y grows upwards. On side 5, cell 7 is column 2 of row 1, so it
// lies at w / 2 and 87 above the middle. With an even side the middle falls between cells.
void flowCellCentre(int n, float w, float h, int index, float& x, float& y) {
    const FlowGeometry g = flowGeometry(n);
    const float mid = (n - 1) / 2.0f;
    x = w / 2 + (index % n - mid) * g.pitch;
    y = h / 2 - (index / n - mid) * g.pitch;
}

// The comparisons are strict, so a point exactly on an edge is outside that square. On sides 7 and
// 9 the squares are slightly wider than the pitch and overlap, and there the lower index wins.
int flowCellAt(int n, float w, float h, float x, float y) {
    const FlowGeometry g = flowGeometry(n);
    for (int i = 0; i < n * n; ++i) {
        float cx = 0, cy = 0;
        flowCellCentre(n, w, h, i, cx, cy);
        if (cx - x < g.hitHalfWidth && x - cx < g.hitHalfWidth && cy - y < g.hitHalfWidth &&
            y - cy < g.hitHalfWidth)
            return i;
    }
    return -1;
}
