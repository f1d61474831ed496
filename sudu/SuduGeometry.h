// Where the Sudoku play screen puts its cells and digit buttons, and which cell a touch hits.
#pragma once

#include "sudu/GlobalFather.h"

struct SuduPoint {
    float x = 0;
    float y = 0;
};

inline constexpr float kSuduW = 540;
inline constexpr float kSuduH = 960;

// Centre of cell [c][r]; the 3 or 4 extra pixels are the gaps between boxes.
SuduPoint suduCellCentre(int type, int c, int r);
// Scale of a cell's background picture.
float suduCellScale(int type);
// Half the side of a cell's touch square.
int suduTouchHalf(int type);
// Position of digit button d (0 is the erase button).
SuduPoint suduDigitPosition(int type, int d);

// The non-given cell whose touch square holds (tx, ty), tried in index order, the last hit winning;
// -1 when none does.
int suduCellAt(const GlobalFather& board, float tx, float ty);
