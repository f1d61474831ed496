// The tap-merge 2048 play screen: a full 5 x 5 board where a tapped group merges and the holes refill.
#pragma once

#include <array>
#include <string>

#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "tzfe/GridItem.h"
#include "tzfe/Rand48.h"
#include "tzfe/TapMergeBoard.h"

namespace tzfe {

class GameScene_2 : public ph::Scene {
  public:
    // A new scene holding a new tap-merge screen.
    static ph::RefPtr<ph::Scene> createScene();
    static ph::RefPtr<GameScene_2> create();
    const char* typeName() const override { return "GameScene_2"; }
    bool init();
    void onEnter() override;
    void onExit() override;

    void initGrid();
    void readGrid();
    void writeGrid();
    void updateScore(int gain);
    void delSameStar(const TapMerge& merge);
    void addGridNum();
    void saveScoreData();
    void writeBombs();
    void updatePropNumber();

    void showGameOverLayer();
    void showAdLayer();
    void exitGameLayer();

    void boomClick(ph::Ref* sender);
    void reorderClick(ph::Ref* sender);
    void backClick(ph::Ref* sender);
    void gameOverBtnCallBack(const std::string& name);

    static int getX(ph::Vec2 p) { return TapMergeBoard::getX(p.x); }
    static int getY(ph::Vec2 p) { return TapMergeBoard::getY(p.y); }

    const TapMergeBoard& board() const { return board_; }

  private:
    bool onTouchBegan(ph::Touch* touch);
    void onKeyReleased(ph::KeyCode code);
    void makeCells();
    void showCells();
    void makePropButtons();

    TapMergeBoard board_;
    Rand48 rng_;
    int bombs_ = 0, reorders_ = 0, undos_ = 0;
    int requestedProp_ = 0;
    bool gameOver_ = false;
    TapRefill refill_;         // drawn at the merge, shown 0.3 s later
    bool refillShown_ = true;  // false between a merge and the showing of its refill
    ph::LabelAtlas* scoreLabel_ = nullptr;
    ph::LabelAtlas* bestLabel_ = nullptr;
    std::array<ph::Label*, 3> badges_{};
    std::array<std::array<GridItem*, kTapSize>, kTapSize> items_{};
};

}  // namespace tzfe
