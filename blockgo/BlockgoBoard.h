// The block escape board: pieces on 6 by 6 cells, the occupancy map, the move test and the win test.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "blockgo/Level.h"
#include "blockgo/Role.h"

namespace blockgo {

struct BlockgoPiece {
    int roleID = 0;  // position in the roles table
    int type = Role::kFixed;
    int row = 0;  // lower-left cell
    int col = 0;
    int width = 1;
    int height = 1;
    bool operator==(const BlockgoPiece&) const = default;
};

class BlockgoBoard {
  public:
    static constexpr int kRows = 6;
    static constexpr int kCols = 6;
    static constexpr int kMaxPieceSide = 3;

    BlockgoBoard() = default;
    // Pieces are taken as they are; fromLevel is the checked way in.
    BlockgoBoard(std::vector<BlockgoPiece> pieces, int exitRow, int exitCol);

    // The board of a level, or nothing (with the reason) when the level cannot be played: a role ID
    // outside the roles table, a piece of a side outside 1 to 3, a piece off the board or over another,
    // no boss, or an exit the boss cannot reach.
    static std::optional<BlockgoBoard> fromLevel(const Level& level, const std::vector<RolePtr>& roles,
                                                 std::string* why = nullptr);

    const std::vector<BlockgoPiece>& pieces() const { return pieces_; }
    int exitRow() const { return exitRow_; }
    int exitCol() const { return exitCol_; }

    void resetMapData() { map_.fill(0); }
    // Marks every piece's cells; with fewer than two pieces the map stays clear.
    void updateMapData();
    int mapAt(int row, int col) const { return map_[row * kCols + col]; }

    // May the piece move `distance` cells along the axis (horizontal or vertical), towards the larger
    // column or row when `forward`? Its type must slide on that axis, it must stay on the board and
    // every cell it would newly cover must be free.
    bool isCanMove(int piece, bool horizontal, bool forward, int distance = 1) const;
    // Moves the piece one cell when isCanMove allows it, then rebuilds the map.
    bool step(int piece, bool horizontal, bool forward);

    // The first piece of type boss, or -1.
    int bossIndex() const;
    // The boss's lower-left cell is on the exit cell.
    bool isWon() const;

    bool operator==(const BlockgoBoard&) const = default;

  private:
    std::vector<BlockgoPiece> pieces_;
    int exitRow_ = -1;
    int exitCol_ = -1;
    std::array<int, kRows * kCols> map_{};
};

}  // namespace blockgo
