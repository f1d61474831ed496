// A block escape game in play: the board, the drag that moves pieces, the step count, the clock and the win.
#pragma once

#include <optional>
#include <string>

#include "blockgo/BlockgoBoard.h"

namespace blockgo {

class BlockgoPlay {
  public:
    static constexpr float kDragThreshold = 5.0f;

    // One cell moved by a drag.
    struct Step {
        int piece = -1;
        int dRow = 0;
        int dCol = 0;
        bool operator==(const Step&) const = default;
    };

    explicit BlockgoPlay(BlockgoBoard board) : board_(std::move(board)) {}

    const BlockgoBoard& board() const { return board_; }
    int steps() const { return steps_; }
    int seconds() const { return seconds_; }
    bool won() const { return won_; }
    int selected() const { return selected_; }

    // A touch began on the piece (or on none: -1). After a win nothing is selected.
    void touchBegan(int piece, float x, float y);
    // The finger is at (x, y); `sliding` tells that the selected piece's last slide is still running.
    // At most one cell per call, in the direction of the whole displacement since the touch began
    // (a tie of |dx| and |dy| is vertical), and nothing closer than kDragThreshold to the start.
    std::optional<Step> touchMoved(float x, float y, bool sliding);
    // The finger lifted: true when the drag moved its piece, which counts one step however far it went.
    bool touchEnded();
    // A slide has ended: true the first time the boss stands on the exit. From then on the board
    // takes no drags and the clock stands still.
    bool moveEnd();
    // One second of the clock; nothing after the win.
    void tick();
    // "%02d:%02d", minutes without upper bound.
    static std::string timeText(int seconds);

  private:
    BlockgoBoard board_;
    int selected_ = -1;
    float startX_ = 0, startY_ = 0;
    bool touched_ = false;
    bool moved_ = false;
    int steps_ = 0;
    int seconds_ = 0;
    bool won_ = false;
};

// The three stored values a win may change.
struct BlockgoProgress {
    static constexpr const char* kMaxLevelKey = "blockgo_max_level";
    static constexpr const char* kGameCountKey = "blockgo_game_cout";
    static constexpr const char* kParentLevelKey = "blockgo_parent_level";

    int maxLevel = 0;     // "blockgo_max_level"
    int gameCount = 0;    // "blockgo_game_cout"
    int parentLevel = 0;  // "blockgo_parent_level"
    bool operator==(const BlockgoProgress&) const = default;

    // The values after winning the level numbered levelNumber (from 1).
    BlockgoProgress afterWin(int levelNumber) const;
};

}  // namespace blockgo
