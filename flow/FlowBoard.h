// The line-connecting board: cell records, drawing, extending, cutting and erasing paths, coverage.
#pragma once

#include <string>
#include <vector>

#include "flow/FlowLevelTable.h"

// One cell of the board; index = row * n + column, row 0 at the top.
struct FlowCell {
    bool isBall = false;
    int ballColour = -1;
    int lineColour = -1;  // colour of the path through the cell
    bool inPath = false;  // set and cleared together with covered
    bool covered = false;
    int predecessor = -1;  // previous cell of its path
    int successor = -1;    // next cell of its path
    bool endMark = false;  // shows an end piece as the last cell of its path
    int index = 0;
    bool operator==(const FlowCell&) const = default;
};

// The line piece a path cell shows. Angles are clockwise degrees: 0, 90, 180 or -90.
// Straight: 0 upright, 90 across. Corner: 0 joins top and right, 90 right and bottom, 180 bottom and
// left, -90 left and top. End (from the centre to an edge): 0 down, 90 left, 180 up, -90 right.
enum class FlowPieceKind { None, Straight, Corner, End };
struct FlowPiece {
    FlowPieceKind kind = FlowPieceKind::None;
    int angle = 0;
    bool operator==(const FlowPiece&) const = default;
};

// What one touch event did, for the screen to show and sound.
struct FlowTouchResult {
    bool claimed = false;    // touch began: the board takes the touch
    bool connected = false;  // a pair was joined: the connect sound
    bool won = false;        // touch ended with every cell covered; the board is now locked
};

class FlowBoard {
  public:
    FlowBoard() = default;
    // An n by n board with the balls of `pairs` (pair k is colour k). Pairs that do not fit the board
    // leave it empty; problem() then says why.
    FlowBoard(int n, const FlowPairList& pairs);

    int size() const { return n_; }
    int pairCount() const { return pairCount_; }
    const std::string& problem() const { return problem_; }
    const FlowCell& cell(int index) const { return cells_[index]; }
    const std::vector<FlowCell>& cells() const { return cells_; }
    // The piece the cell shows, from its links and end mark.
    FlowPiece piece(int index) const;
    // The cell shows a colour square of its line colour.
    bool showsSquare(int index) const { return cells_[index].covered && cells_[index].lineColour >= 0; }

    // Covered cells * 100 / n^2, rounded down.
    int converNum() const;
    bool isAllPaint() const;
    bool isNeighbour(int a, int b) const;
    bool locked() const { return locked_; }

    // Touch events with the cell under the finger, or -1 for none (outside the board or its band).
    FlowTouchResult touchBegan(int index);
    FlowTouchResult touchMoved(int index);
    FlowTouchResult touchEnded(int index);

    // The cell last found under the finger: a ball, a path cell, a path cell that is no ball.
    bool isInballbox() const { return valid(current_) && cells_[current_].isBall; }
    bool isPaint() const { return valid(current_) && cells_[current_].inPath; }
    bool isInLineBox() const { return isPaint() && !cells_[current_].isBall; }

    // Erases the whole path through a cell (for an uncovered ball: the path of its colour).
    void deleAll(int index);
    // Cuts a path behind a path cell, which becomes its end.
    void delePart(int index);

    // Drag state, for the screen and tests.
    int head() const { return head_; }
    int current() const { return current_; }
    bool drawing() const { return drawing_; }
    bool completed() const { return completed_; }

  private:
    bool valid(int index) const { return index >= 0 && index < n_ * n_; }
    // Extends the path being drawn by the current cell.
    void drawLineAndRect(FlowTouchResult& result);
    // The head's end piece gives way when the path grows again from it.
    void redrawLine(int index) { cells_[index].endMark = false; }
    // End piece on the last cell of a path, pointing back along it; drawLineTail1 after a cut.
    void drawLineTail(int index);
    void drawLineTail1(int index) { drawLineTail(index); }
    void clearCell(int index);

    int n_ = 0;
    int pairCount_ = 0;
    std::string problem_;
    std::vector<FlowCell> cells_;

    int current_ = -1;
    int head_ = -1;
    int beforeHead_ = -1;
    int dragStart_ = -1;
    bool drawing_ = false;
    bool onBall_ = false;
    bool onLine_ = false;
    int ballsEntered_ = 0;
    bool completed_ = false;
    bool drewSomething_ = false;
    bool jumped_ = false;
    bool locked_ = false;
};

// Per-size layout of the board, centred in a visible area w by h (design pixels, y up).
struct FlowGeometry {
    float pitch = 0;         // distance between cell centres
    float hitHalfWidth = 0;  // 435 / (2n)
    float pictureScale = 0;  // for balls, squares and line pieces drawn for an 87-pixel cell
    const char* gridPicture = "";
    float gridScale = 0;
};
// The geometry of board side n (5..9); a zero geometry for other sides.
FlowGeometry flowGeometry(int n);
// Centre of a cell.
void flowCellCentre(int n, float w, float h, int index, float& x, float& y);
// The first cell in index order whose centre lies within the hit half-width of the point on both
// axes, or -1.
int flowCellAt(int n, float w, float h, float x, float y);
