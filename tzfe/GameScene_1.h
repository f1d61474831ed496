// The classic 2048 play screen (4 x 4, 5 x 5 and 6 x 6): swipes, score, props, saving and the overlays.
#pragma once

#include <array>
#include <string>

#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "tzfe/GridItem.h"
#include "tzfe/Rand48.h"
#include "tzfe/SlideBoard.h"

namespace tzfe {

class GameScene_1 : public ph::Layer {
  public:
    // A new scene holding a new play layer for the mode in "game_mode".
    static ph::RefPtr<ph::Scene> createScene();
    static ph::RefPtr<GameScene_1> create();
    const char* typeName() const override { return "GameScene_1"; }
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void initGrid();
    void readGrid();
    void writeGrid();
    void randomCreateGridItem();
    void updateScore(int gain);
    void saveGameScoreData();
    void writeBombs();
    void updatePropNumber();

    void showGameOverLayer();
    void showAdLayer();
    void exitGameLayer();

    void boomClick(ph::Ref* sender);
    void reorderClick(ph::Ref* sender);
    void backClick(ph::Ref* sender);
    void exitGameLayerCallBack(ph::Ref* sender);
    void gameOverBtnCallBack(const std::string& name);

    const SlideBoard& board() const { return board_; }
    bool isGameOver() const { return gameOver_; }

  private:
    bool onTouchBegan(ph::Touch* touch);
    void onTouchEnded(ph::Touch* touch);
    void onKeyReleased(ph::KeyCode code);
    void playTurn(const SlideTurn& turn);
    void makeCells();
    void showCells();
    void makePropButtons();
    bool overlayOpen() const;

    int mode_ = 200;
    int index_ = 1;
    float cell_ = 0;
    SlideBoard board_;
    Rand48 rng_;
    Point touchStart_;
    int bombs_ = 0, reorders_ = 0, undos_ = 0;
    int requestedProp_ = 0;
    bool gameOver_ = false;
    ph::LabelAtlas* scoreLabel_ = nullptr;
    ph::LabelAtlas* bestLabel_ = nullptr;
    std::array<ph::Label*, 3> badges_{};
    std::array<std::array<GridItem*, kMaxSlideSize>, kMaxSlideSize> items_{};
    // Save keys of the cells, built for the board size they were made for.
    const std::string& savedCellKey(int x, int y);
    int keysSize_ = 0;
    std::array<std::string, kMaxSlideSize * kMaxSlideSize> cellKeys_;
};

}  // namespace tzfe
