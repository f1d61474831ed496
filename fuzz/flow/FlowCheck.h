// Shared by the line-connecting fuzz targets: what must hold of a board after any touch.
#pragma once

#include "flow/FlowBoard.h"
#include "fuzz/FuzzInput.h"

namespace phfuzz {

// Totals are recounted from the cells and compared with what the board reports. From the touch
// only the win flag is read, so a default result serves for an untouched board.
inline void checkFlowBoard(const FlowBoard& board, const FlowTouchResult& touch) {
    const int n = board.size();
    int covered = 0;
    for (int i = 0; i < n * n; ++i) {
        const FlowCell& c = board.cell(i);
        PH_FUZZ_CHECK(c.index == i);
        PH_FUZZ_CHECK(c.lineColour >= -1 && c.lineColour < board.pairCount());
        PH_FUZZ_CHECK(c.inPath == c.covered);
        PH_FUZZ_CHECK(c.isBall == (c.ballColour >= 0));
        for (int link : {c.predecessor, c.successor}) PH_FUZZ_CHECK(link >= -1 && link < n * n);
        const FlowPiece piece = board.piece(i);
        PH_FUZZ_CHECK(piece.angle == 0 || piece.angle == 90 || piece.angle == 180 || piece.angle == -90);
        covered += c.covered;
    }
    // Division rounds down, so 80 of 81 cells gives 98 and only a full board reaches 100.
    PH_FUZZ_CHECK(board.converNum() == covered * 100 / (n * n));
    PH_FUZZ_CHECK(board.isAllPaint() == (covered == n * n));
    // This holds one way only: a full, locked board may come with a touch that did not win.
    if (touch.won) PH_FUZZ_CHECK(board.isAllPaint() && board.locked());
}

}  // namespace phfuzz
