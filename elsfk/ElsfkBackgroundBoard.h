// The 10 x 20 well: settled rows, timed fall and lock delay, landing, row clearing, patterns and the back
// step.
#pragma once

#include <array>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "common/Rand48.h"
#include "elsfk/ElsfkTetromino.h"

// What a settled cell shows: a piece colour 0..4, or a special cell.
using ElsfkCellRow = std::array<signed char, ElsfkTetromino::kCols>;
using ElsfkCells = std::array<ElsfkCellRow, ElsfkTetromino::kRows>;

enum class ElsfkSound { Down, Clean };

// The board's reports; the play screen turns them into score, preview, sounds, events and pictures.
class ElsfkBoardListener {
  public:
    virtual ~ElsfkBoardListener() = default;
    virtual void onAddScore(int /*rows*/) {}
    virtual void onNextBlock(const std::array<int, 3>& /*types*/) {}
    virtual void onGameOver() {}
    virtual void onSound(ElsfkSound) {}
    // The "backStepL" event after every landing.
    virtual void onBackStepEvent() {}
    // A run of full rows starting at firstRow was removed; the rows above moved down by count.
    virtual void onCleared(int /*firstRow*/, int /*count*/) {}
    virtual void onLog(const std::string&) {}
};

class ElsfkBackgroundBoard {
  public:
    static constexpr signed char kEmpty = -1;
    static constexpr signed char kSpecial = 5;
    static constexpr int kPatternColour = 1;  // pattern "1" cells are drawn blue
    static constexpr double kLockDelay = 0.43;
    static constexpr double kSlideTime = 0.2;
    static constexpr int kFallTag = 50;

    enum class Step { None, Fall, Lock };

    // Flags shared with the play screen.
    struct Flags {
        bool isWin = false;         // a new piece is made with the board paused
        bool isFH = false;          // skip one advance of the upcoming types
        bool isClear = false;       // the last landing cleared rows
        bool isLongTounch = false;  // the down control is held
        int NowSpecicalBlocks = 0;  // special cells cleared so far
        int parsentMaxRow = 20;     // lowest empty row after the last landing
    };

    // An empty board with three random upcoming types and no piece.
    explicit ElsfkBackgroundBoard(uint64_t seed = 0);

    void setListener(ElsfkBoardListener* listener) { listener_ = listener; }
    // 0 classic, 1 level, 2 endgame, 3 timed.
    void setMode(int mode) { mode_ = mode; }
    int mode() const { return mode_; }

    // Empties the board, loads the given pattern (none in mode 0) and makes the first piece.
    void start(const std::vector<std::string>& pattern = {});
    // Draws a pattern onto the board; string i is row i from the bottom.
    void setLevel(const std::vector<std::string>& pattern);
    static int startBlock(const std::string& row);

    void addNewTetromino();
    void tetrominoMove();
    void setNextTetromino();
    bool addToBg();
    int clearLine();
    // Undoes the last landing; false when there is none to undo.
    bool deleBlack();
    bool canBackStep() const { return lastLanded_.size() == 4; }

    void pasueDrop();
    void continueDrop();
    // Cancels the pending fall step or lock delay.
    void stopSteps() { pending_ = Step::None; }
    // Runs the pending step once its time has come; dt is scaled time.
    void advance(double dt);

    bool left();
    bool right();
    bool roration();
    bool dowm();
    void delMemory() { piece_.reset(); }

    void pushColour(int colour) { colours_.push_back(colour); }
    void clearColours() { colours_.clear(); }
    int drawColour() { return rng_.lrand() % ElsfkTetromino::kColours; }

    float dropInterval = 0.75f;
    Flags flags;

    const ElsfkRows& rows() const { return rows_; }
    const ElsfkCells& cells() const { return cells_; }
    const std::optional<ElsfkTetromino>& piece() const { return piece_; }
    const std::array<int, 3>& upcoming() const { return upcoming_; }
    bool paused() const { return paused_; }
    bool gameOver() const { return gameOver_; }
    Step pending() const { return pending_; }
    double pendingLeft() const { return pendingLeft_; }
    int linesCleared() const { return linesCleared_; }
    const std::vector<ElsfkTetromino::Cell>& lastLanded() const { return lastLanded_; }
    const std::vector<std::string>& pattern() const { return pattern_; }

    // Test and solver set-up: replaces the settled cells and the falling piece.
    void setRows(const ElsfkRows& rows, signed char colour = kPatternColour);
    void setPiece(const ElsfkTetromino& piece) { piece_ = piece; }
    void setUpcoming(const std::array<int, 3>& types) { upcoming_ = types; }

  private:
    void schedule(Step step, double delay);
    void clearAll();
    void log(const std::string& line);
    void reportGameOver();

    ph::Rand48 rng_;
    ElsfkBoardListener* listener_ = nullptr;
    int mode_ = 0;
    ElsfkRows rows_{};
    ElsfkCells cells_{};
    ElsfkRows savedRows_{};
    ElsfkCells savedCells_{};
    bool skipSaving_ = true;
    int linesCleared_ = 0;
    std::vector<ElsfkTetromino::Cell> lastLanded_;
    std::vector<std::string> pattern_;
    std::array<int, 3> upcoming_{};
    std::deque<int> colours_;
    std::optional<ElsfkTetromino> piece_;
    Step pending_ = Step::None;
    double pendingLeft_ = 0;
    bool paused_ = false;
    bool gameOver_ = false;
};
