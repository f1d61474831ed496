// A level-mode player that sees what the play screen shows (the well and the next piece) and plays one
// placement at a time on the real board, judged by the level verdict.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "elsfk/ElsfkBackgroundBoard.h"
#include "elsfk/ElsfkDefine.h"
#include "elsfk/ElsfkRules.h"

struct ElsfkPlacement {
    int rotations;  // clockwise turns at the top of the well
    int column;     // column offset reached afterwards by sideways moves
};

// One level game on the real board, run as the play screen runs level mode: the first piece is free,
// every later piece uses a step, the preview draws its colours from the board's generator, and the game
// ends when the goal is reached, the well tops out or the steps run out (no offer taken).
class ElsfkLevelGame : private ElsfkBoardListener {
  public:
    ElsfkLevelGame(const ElsfkPattern& pattern, const ElsfkLevelGoal& goal, uint64_t seed);
    ElsfkLevelGame(const ElsfkLevelGame&) = delete;
    ElsfkLevelGame& operator=(const ElsfkLevelGame&) = delete;

    const ElsfkBackgroundBoard& board() const { return board_; }
    int currentType() const { return board_.piece() ? board_.piece()->type() : -1; }
    int nextType() const { return board_.upcoming()[0]; }
    bool over() const { return over_; }
    int landed() const { return landed_; }
    int score() const { return score_; }
    int done() const;  // rows or special cells cleared, by the goal's kind

    // Turns, slides and drops the falling piece, then lands it; false when the place cannot be reached.
    bool play(const ElsfkPlacement& p);
    ElsfkRules::LevelVerdict verdict() const;

  private:
    void onAddScore(int rows) override;
    void onNextBlock(const std::array<int, 3>& types) override;
    void onGameOver() override { over_ = true; }

    ElsfkLevelGoal goal_;
    ElsfkBackgroundBoard board_;
    ElsfkRules::StepCounter steps_;
    bool previewBuilt_ = false;
    bool over_ = false;
    bool goalReached_ = false;
    int stepsAtGoal_ = 0;
    int rowsCleared_ = 0;
    int score_ = 0;
    int landed_ = 0;
};

struct ElsfkPlay {
    uint64_t seed = 0;
    std::vector<ElsfkPlacement> placements;
    int landed = 0;
    int done = 0;
    ElsfkRules::LevelVerdict verdict{};
};

namespace ElsfkPlayer {

// Plays a level with the queue the given seed deals: each placement of the falling piece is judged by the
// best follow-up placement of the shown next piece.
ElsfkPlay play(const ElsfkPattern& pattern, const ElsfkLevelGoal& goal, uint64_t seed);

// "RC RC …": turns and column offset of each placement.
std::string placementsText(const std::vector<ElsfkPlacement>& placements);
std::vector<ElsfkPlacement> parsePlacements(const std::string& text);

}  // namespace ElsfkPlayer
