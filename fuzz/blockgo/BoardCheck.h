// Shared by the block escape fuzz targets: the shipped files, and what must hold of a playable board.
#pragma once

#include <array>
#include <fstream>
#include <sstream>
#include <string>

#include "blockgo/BlockgoBoard.h"
#include "blockgo/Level.h"
#include "blockgo/Role.h"
#include "fuzz/FuzzInput.h"

namespace phfuzz {

inline std::string shippedFile(const std::string& name) {
    std::ifstream in(std::string(PH_SOURCE_DIR) + "/assets/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every piece whole on the board, none over another, the boss on the exit row.
inline void checkBoard(const blockgo::BlockgoBoard& board) {
    std::array<int, blockgo::BlockgoBoard::kRows * blockgo::BlockgoBoard::kCols> cover{};
    for (const blockgo::BlockgoPiece& p : board.pieces()) {
        PH_FUZZ_CHECK(p.width >= 1 && p.width <= 3 && p.height >= 1 && p.height <= 3);
        PH_FUZZ_CHECK(p.row >= 0 && p.col >= 0 && p.row + p.height <= blockgo::BlockgoBoard::kRows &&
                      p.col + p.width <= blockgo::BlockgoBoard::kCols);
        for (int j = 0; j < p.height; ++j)
            for (int k = 0; k < p.width; ++k) PH_FUZZ_CHECK(cover[(p.row + j) * 6 + p.col + k]++ == 0);
    }
    if (board.pieces().size() >= 2)
        for (int cell = 0; cell < static_cast<int>(cover.size()); ++cell)
            PH_FUZZ_CHECK((board.mapAt(cell / 6, cell % 6) != 0) == (cover[cell] != 0));
    const int boss = board.bossIndex();
    PH_FUZZ_CHECK(boss >= 0 && board.pieces()[boss].row == board.exitRow());
    PH_FUZZ_CHECK(board.isWon() == (board.pieces()[boss].col == board.exitCol()));
}

// A board made from a level, then a few steps picked by the bytes; the board stays sound throughout.
inline void playLevel(const blockgo::Level& level, Bytes& moves) {
    std::string why;
    auto made = blockgo::BlockgoBoard::fromLevel(level, blockgo::Role::s_roleVec, &why);
    if (!made) {
        PH_FUZZ_CHECK(!why.empty());
        return;
    }
    blockgo::BlockgoBoard board = *made;
    board.updateMapData();
    checkBoard(board);
    const int pieces = static_cast<int>(board.pieces().size());
    for (int turn = 0; turn < 24; ++turn) {
        const uint8_t b = moves.next();
        const int piece = pieces ? b % pieces : 0;
        const bool horizontal = b & 0x40, forward = b & 0x80;
        const bool allowed = board.isCanMove(piece, horizontal, forward);
        const blockgo::BlockgoBoard before = board;
        PH_FUZZ_CHECK(board.step(piece, horizontal, forward) == allowed);
        if (!allowed) PH_FUZZ_CHECK(board.pieces() == before.pieces());
        checkBoard(board);
    }
}

}  // namespace phfuzz
