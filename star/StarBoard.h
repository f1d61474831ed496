// The 10 × 10 star board shared by both star modes: fill, group search, removal, falling, props, saving.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/KeyValue.h"
#include "star/Star.h"
#include "star/StarRandom.h"

namespace star {

inline constexpr int kColumns = 10;
inline constexpr int kRows = 10;
inline constexpr float kCellSize = 54;
inline constexpr float kBoardBottom = 105;
// Layout value of an empty cell in the level boards.
inline constexpr int kEmptyLayoutCell = 6;

// A level board: [column][row], colours 0..4 or 6 for an empty cell.
using StarLayout = std::array<std::array<int, kRows>, kColumns>;

struct StarPoint {
    float x = 0, y = 0;
    bool operator==(const StarPoint&) const = default;
};

struct CellRef {
    int column = 0, row = 0;
    bool operator==(const CellRef&) const = default;
};

// A star that left the board, with what the screen shows for it.
struct RemovedStar {
    int column = 0, row = 0, colour = 0;
    int label = 0;      // score label (group removal only, else 0)
    int particles = 0;  // size of the burst, 0 for none
    bool operator==(const RemovedStar&) const = default;
};

// A star moved from one cell to another (falling first, then closing of columns, in that order).
struct StarMove {
    int fromColumn = 0, fromRow = 0, toColumn = 0, toRow = 0;
    bool operator==(const StarMove&) const = default;
};

struct BoardChange {
    std::vector<RemovedStar> removed;
    std::vector<StarMove> moves;
};

enum class StarMode { Endless, Level };
// Smallest group a touch removes: 2 in the endless mode, 3 in the level mode.
int minGroupSize(StarMode mode);

struct MoveResult {
    int groupSize = -1;  // -1 for an empty cell
    bool removed = false;
    int score = 0;  // 5·n² when removed
    BoardChange change;
};

struct PopResult {
    std::vector<RemovedStar> removed;
    bool sound = false;     // one star popped: the pop sound plays
    bool finished = false;  // the clearing is over
};

struct RestoreReport {
    int badValues = 0;      // stored values that were no colour (restored as yellow)
    bool repacked = false;  // the stored board had gaps and was closed up
    bool ok() const { return badValues == 0 && !repacked; }
};

class StarBoard {
  public:
    using PositionFn = std::function<StarPoint(int column, int row)>;

    static StarPoint positionOfItem(int column, int row);
    // The saved cell's key: "star_row%d%d_col" with the column, then the row.
    static std::string cellKey(int column, int row);

    void clear();
    // Random fill: levels 1 to 3 use four colours (never red), later levels all five.
    void createStar(int level, const StarDraw& draw);
    // Level board: 6 (or any value that is no colour) leaves the cell empty.
    void fillFromLayout(const StarLayout& layout);
    void put(int column, int row, int colour);
    void remove(int column, int row);

    const std::optional<Star>& at(int column, int row) const { return cells_[column][row]; }
    bool hasStar(int column, int row) const;
    int totalStarNum() const;
    int groupSize() const { return groupSize_; }

    // The cell whose 54 × 54 square contains the point (column 0..9, then row 0..9; first hit wins).
    std::optional<CellRef> pointToStar(StarPoint p) const;
    // The same, with the stars' current positions (a star may still be moving to its cell).
    std::optional<CellRef> pointToStar(StarPoint p, const PositionFn& currentPosition) const;

    void initAllStarSelected();
    int findAllSame(int column, int row);
    BoardChange delSameStar();
    std::vector<StarMove> starDown();
    // A touch on a cell: group search, removal when the group is large enough for the mode.
    MoveResult move(int column, int row, StarMode mode);

    bool isFinish(StarMode mode) const;
    PopResult popFinishStar(int step);

    BoardChange runBoom(int column, int row);
    bool setStarColor(int column, int row, int colour);
    void runStick(const StarDraw& draw);

    // The board is saved in the settings as integers under cellKey(); 0 for a key never written.
    void writeStarArray(ph::KeyValue& store) const;
    RestoreReport readStarArray(ph::KeyValue& store);

    // Same stars in the same cells (the selection and last group size are not compared).
    bool operator==(const StarBoard& other) const;

  private:
    static bool inside(int column, int row) {
        return column >= 0 && column < kColumns && row >= 0 && row < kRows;
    }
    int groupAt(int column, int row, std::array<std::array<bool, kRows>, kColumns>& seen) const;

    std::array<std::array<std::optional<Star>, kRows>, kColumns> cells_{};
    int groupSize_ = 0;
};

// Target score of an endless-mode level.
int getScoreByLevel(int level);
// End bonus for the stars left on a finished endless board: 2000 − 20·m² below 10, else 0.
int endBonus(int starsLeft);
// Whether the removal-sound timer's tick number `tick` sounds again after a group of n.
bool removalSoundAt(int groupSize, int tick);

enum class Praise { None, Great, Unbelievable };
Praise praiseFor(int groupSize);

}  // namespace star
