// The line-connecting play screen: the board of balls and paths, coverage, clock, pause and win.
#pragma once

#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "flow/FlowBoard.h"
#include "flow/FlowLevelTable.h"
#include "hall/PlayScreen.h"

class CFlowGameLayer : public ph::PlayLayer {
  public:
    static ph::RefPtr<CFlowGameLayer> create() { return ph::createNode<CFlowGameLayer>(); }
    const char* typeName() const override { return "CFlowGameLayer"; }
    bool init() override;
    void onEnter() override;

    // Fills the cell centres of the five sizes for a visible area.
    void initBallPoint(ph::Size visible);
    // The current level's pairs from the settings store ("level<kindIndex>_<sectionIndex>").
    void readPestionFromXMLfile();
    void stringToIntarry(const std::string& value);
    void addBallToLayer();
    // Fresh cell records with the balls marked.
    void initPoperty();

    // Coverage in percent and whether every cell is covered.
    int converNum() const { return board_.converNum(); }
    bool isAllPaint() const { return board_.isAllPaint(); }
    void playSound();
    void updataTime(float dt);
    void goWinLayer();
    void goLoseLayer();
    // The pause button's action.
    void replay();
    // The pause dialog's continue: the clock goes on.
    void resumeClock();
    void onkeyBackClicked();

    const FlowBoard& board() const { return board_; }
    const FlowPairList& pairs() const { return pairs_; }
    int seconds() const { return seconds_; }
    int boardSide() const { return n_; }

    CFlowGameLayer() = default;

  private:
    void onBackKey() override { onkeyBackClicked(); }
    bool touchBegan(ph::Vec2 at);
    void touchMoved(ph::Vec2 at);
    void touchEnded(ph::Vec2 at);
    // The cell whose hit square holds the point, or -1 (the board then keeps its current cell).
    int movingPestion(ph::Vec2 at) const;
    // Brings the squares and line pieces on screen in line with the board.
    void showBoard();
    void showCoverage();
    void showTime();
    void noLevelNotice();

    struct Shown {
        ph::Sprite* square = nullptr;
        int squareColour = -1;
        ph::Sprite* piece = nullptr;
        FlowPiece pieceShape;
        int pieceColour = -1;
    };

    int n_ = 5;
    float w_ = 540, h_ = 960;
    FlowPairList pairs_;
    FlowBoard board_;
    std::vector<ph::Vec2> centres_[5];
    std::vector<Shown> shown_;
    ph::Label* coverage_ = nullptr;
    ph::Label* time_ = nullptr;
    int seconds_ = 0;
    bool clockRunning_ = false;
};
