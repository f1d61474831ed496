// Shared by the star fuzz targets: what must hold of a board at rest.
#pragma once

#include "fuzz/FuzzInput.h"
#include "star/StarBoard.h"

namespace phfuzz {

// Stars stand on row 0 or on a star, columns with stars come first, and each knows its own cell.
inline void checkPacked(const star::StarBoard& board) {
    bool emptyColumnSeen = false;
    for (int c = 0; c < star::kColumns; ++c) {
        bool gap = false;
        for (int r = 0; r < star::kRows; ++r) {
            const auto& s = board.at(c, r);
            if (!s) {
                gap = true;
                continue;
            }
            PH_FUZZ_CHECK(!gap && !emptyColumnSeen);
            PH_FUZZ_CHECK(s->column == c && s->row == r && s->colour >= 0 && s->colour < star::kColourCount);
        }
        if (!board.at(c, 0)) emptyColumnSeen = true;
    }
}

}  // namespace phfuzz
