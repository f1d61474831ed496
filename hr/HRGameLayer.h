// The number puzzle's play layer: the board and its tiles, the level, size, moves and clock, swipes.
#pragma once

#include <array>

#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "hall/PlayScreen.h"
#include "hr/HRBoard.h"
#include "hr/HRGridItem.h"

class HRGameLayer : public ph::PlayLayer {
  public:
    static constexpr ph::Color3B kTextColor{189, 127, 46};

    static ph::RefPtr<HRGameLayer> create() { return ph::createNode<HRGameLayer>(); }
    const char* typeName() const override { return "HRGameLayer"; }
    bool init() override;
    void onExit() override;

    // Loads the starting position of a level of the current size. False (and one log line) when the
    // level-set file is missing or damaged or holds no such level.
    bool createGrid(int level);

    int leftRowAdd() { return board_.leftRowAdd(); }
    int rightRowAdd() { return board_.rightRowAdd(); }
    int downColAdd() { return board_.downColAdd(); }
    int upColAdd() { return board_.upColAdd(); }
    bool hadOver() const { return board_.hadOver(); }
    void checkOut();
    void udMintime();

    void initBG();
    void updataTime(float dt);
    void gameOver(float dt);

    // The swipe handling of a touch that began at `start` and ended at `end` (screen points).
    void onSwipe(ph::Vec2 start, ph::Vec2 end);

    const HRBoard& board() const { return board_; }
    int getSeconds() const { return seconds_; }
    int getMoves() const { return moves_; }
    int getLevel() const { return level_; }
    int getSize() const { return n_; }
    float boardSide() const { return boardSide_; }

    HRGameLayer() = default;

  private:
    void onBackKey() override;
    void showBoard();
    // Opens the level after the solved one, once.
    void openNextLevel();
    bool onTouchBegan(ph::Touch* t, ph::Event* e);
    void onTouchEnded(ph::Touch* t, ph::Event* e);

    HRBoard board_;
    int n_ = 3;
    int level_ = 1;
    int moves_ = 0;
    int seconds_ = 0;
    int bestTime_ = 0;
    bool solved_ = false;
    bool opened_ = false;
    float boardSide_ = 490;
    float cellSize_ = 490.0f / 3;
    ph::Vec2 touchStart_, touchEnd_;
    ph::Label* moveLabel_ = nullptr;
    ph::Label* timeLabel_ = nullptr;
    std::array<std::array<HRGridItem*, HRBoard::kMaxSize>, HRBoard::kMaxSize> items_{};
};
