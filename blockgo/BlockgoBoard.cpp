// The block escape board and its move rules.
#include "blockgo/BlockgoBoard.h"

#include <cmath>

namespace blockgo {

// Keeps the puzzle's pieces on a 6 by 6 grid and decides which slides are free and when the puzzle
// is solved. The occupancy map is derived from the pieces, so it has to be rebuilt after each
// change to them. The constructor checks nothing, while fromLevel refuses bad levels before it
// builds a board. A move goes through step, which asks isCanMove first and rebuilds the map last.
BlockgoBoard::BlockgoBoard(std::vector<BlockgoPiece> pieces, int exitRow, int exitCol)
    : pieces_(std::move(pieces)), exitRow_(exitRow), exitCol_(exitCol) {
    updateMapData();
}

std::optional<BlockgoBoard> BlockgoBoard::fromLevel(const Level& level, const std::vector<RolePtr>& roles,
                                                    std::string* why) {
    auto refuse = [why](std::string text) -> std::optional<BlockgoBoard> {
        if (why) *why = std::move(text);
        return std::nullopt;
    };
    const std::vector<int> ids = level.getRoleID();
    const std::vector<RolePos> pos = level.getRolePos();
    if (pos.size() < ids.size()) return refuse("fewer places than pieces");
    // Each cell holds the number of the piece lying on it, counted from 1, so 0 can mean free and
    // a refusal can name the earlier piece.
    std::array<int, kRows * kCols> cover{};
    std::vector<BlockgoPiece> pieces;
    for (size_t i = 0; i < ids.size(); ++i) {
        const std::string which = "piece " + std::to_string(i + 1) + ": ";
        if (ids[i] < 0 || static_cast<size_t>(ids[i]) >= roles.size() || !roles[ids[i]])
            return refuse(which + "role ID " + std::to_string(ids[i]) + " is not in the roles table of " +
                          std::to_string(roles.size()));
        const Role& role = *roles[ids[i]];
        BlockgoPiece p{ids[i], role.getType(), 0, 0, role.getWidth(), role.getHeight()};
        if (p.width < 1 || p.width > kMaxPieceSide || p.height < 1 || p.height > kMaxPieceSide)
            return refuse(which + "a piece of " + std::to_string(p.width) + " by " +
                          std::to_string(p.height) + " cells cannot be played");
        // These tests come before the casts because converting a NaN or a float too large for int
        // is undefined. The casts then drop fractions: x 2.7 becomes column 2.
        if (!std::isfinite(pos[i].x) || !std::isfinite(pos[i].y) || pos[i].x < 0 || pos[i].y < 0 ||
            pos[i].x >= kCols || pos[i].y >= kRows)
            return refuse(which + "off the board");
        p.col = static_cast<int>(pos[i].x);
        p.row = static_cast<int>(pos[i].y);
        // The start cell alone is not enough: a piece 3 wide at column 4 would need columns 4 to
        // 6, and 4 + 3 > 6 refuses it.
        if (p.col + p.width > kCols || p.row + p.height > kRows) return refuse(which + "off the board");
        for (int j = 0; j < p.height; ++j)
            for (int k = 0; k < p.width; ++k) {
                int& cell = cover[(p.row + j) * kCols + p.col + k];
                if (cell) return refuse(which + "lies over piece " + std::to_string(cell));
                cell = static_cast<int>(i + 1);
            }
        pieces.push_back(p);
    }
    BlockgoBoard board(std::move(pieces), level.getExitRow(), level.getExitCol());
    const int boss = board.bossIndex();
    if (boss < 0) return refuse("no boss piece");
    const BlockgoPiece& b = board.pieces_[boss];
    // The exit is compared with the boss's lower-left cell, so a boss 2 wide can have its exit at
    // column 4 at most, and the row must be the one it starts in.
    if (board.exitRow_ != b.row || board.exitCol_ < 0 || board.exitCol_ > kCols - b.width)
        return refuse("the boss cannot reach the exit at row " + std::to_string(board.exitRow_) +
                      ", column " + std::to_string(board.exitCol_));
    return board;
}

void BlockgoBoard::updateMapData() {
    resetMapData();
    if (pieces_.size() < 2) return;
    for (const BlockgoPiece& p : pieces_)
        for (int j = 0; j < p.height; ++j)
            for (int k = 0; k < p.width; ++k) {
                const int r = p.row + j, c = p.col + k;
                // Pieces given straight to the constructor may lie off the board; their outside
                // cells are skipped so that nothing is written beyond map_.
                if (r >= 0 && r < kRows && c >= 0 && c < kCols) map_[r * kCols + c] = 1;
            }
}

bool BlockgoBoard::isCanMove(int piece, bool horizontal, bool forward, int distance) const {
    if (piece < 0 || static_cast<size_t>(piece) >= pieces_.size() || distance < 1) return false;
    const BlockgoPiece& p = pieces_[piece];
    if (horizontal ? !Role::slidesHorizontally(p.type) : !Role::slidesVertically(p.type)) return false;
    // Every cell on the way is tested, so a piece cannot jump over another. Only the cells just
    // past the leading edge are looked at, since the piece's own cells are marked too. A piece 2
    // wide at column 1 moving 2 forward tests column 3, then column 4.
    for (int d = 0; d < distance; ++d) {
        const int r = p.row + (horizontal ? 0 : (forward ? d : -d));
        const int c = p.col + (horizontal ? (forward ? d : -d) : 0);
        if (horizontal) {
            const int target = forward ? c + p.width : c - 1;
            if (target < 0 || target >= kCols) return false;
            for (int j = 0; j < p.height; ++j)
                if (mapAt(r + j, target)) return false;
        } else {
            const int target = forward ? r + p.height : r - 1;
            if (target < 0 || target >= kRows) return false;
            for (int k = 0; k < p.width; ++k)
                if (mapAt(target, c + k)) return false;
        }
    }
    return true;
}

bool BlockgoBoard::step(int piece, bool horizontal, bool forward) {
    if (!isCanMove(piece, horizontal, forward, 1)) return false;
    BlockgoPiece& p = pieces_[piece];
    (horizontal ? p.col : p.row) += forward ? 1 : -1;
    // Without the rebuild, the next isCanMove would still see the piece in its old cells.
    updateMapData();
    return true;
}

int BlockgoBoard::bossIndex() const {
    for (size_t i = 0; i < pieces_.size(); ++i)
        if (pieces_[i].type == Role::kBoss) return static_cast<int>(i);
    return -1;
}

bool BlockgoBoard::isWon() const {
    const int boss = bossIndex();
    return boss >= 0 && pieces_[boss].row == exitRow_ && pieces_[boss].col == exitCol_;
}

}  // namespace blockgo
