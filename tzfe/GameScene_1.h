// The classic 2048 play screen (4 x 4, 5 x 5 and 6 x 6): swipes, score, props, saving and the overlays.
#pragma once

#include <string>

#include "engine/EventDispatcher.h"
#include "engine/Node.h"
#include "tzfe/SlideBoard.h"
#include "tzfe/TzfeKeys.h"
#include "tzfe/TzfeScreen.h"

namespace tzfe {

class GameScene_1 : public TzfeScreen<ph::Layer, SlideBoard> {
  public:
    // A new scene holding a new play layer for the mode in "game_mode".
    static ph::RefPtr<ph::Scene> createScene();
    static ph::RefPtr<GameScene_1> create();
    const char* typeName() const override { return "GameScene_1"; }
    bool init() override;

    void initGrid();
    void readGrid();
    void randomCreateGridItem();
    void backClick(ph::Ref* sender) override;

  private:
    const char* offerText() const override { return "我是道具君，\n您需要一个免费道具吗?"; }
    ph::RefPtr<ph::Scene> newGame() const override { return createScene(); }
    std::string cellKeyOf(int x, int y) const override { return cellKey(board_.size(), x, y); }
    float labelScale(int value) const override { return value > 9999 ? 0.75f : 1.0f; }
    // The best score shown is that of the mode "game_mode" holds now.
    int shownBestIndex() const override;
    void onBackKey() override;

    bool onTouchBegan(ph::Touch* touch);
    void onTouchEnded(ph::Touch* touch);
    void onKeyReleased(ph::KeyCode code);
    void playTurn(const SlideTurn& turn);
    bool overlayOpen() const;

    int mode_ = 200;
    Point touchStart_;
};

}  // namespace tzfe
