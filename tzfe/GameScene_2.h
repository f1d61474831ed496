// The tap-merge 2048 play screen: a full 5 x 5 board where a tapped group merges and the holes refill.
#pragma once

#include <string>

#include "engine/Node.h"
#include "tzfe/TapMergeBoard.h"
#include "tzfe/TzfeKeys.h"
#include "tzfe/TzfeScreen.h"

namespace tzfe {

class GameScene_2 : public TzfeScreen<ph::Scene, TapMergeBoard> {
  public:
    // A new scene holding a new tap-merge screen.
    static ph::RefPtr<ph::Scene> createScene();
    static ph::RefPtr<GameScene_2> create();
    const char* typeName() const override { return "GameScene_2"; }
    GameScene_2() { index_ = 4; }
    bool init();

    void initGrid();
    void readGrid();
    void delSameStar(const TapMerge& merge);
    void addGridNum();
    void backClick(ph::Ref* sender) override;

    static int getX(ph::Vec2 p) { return TapMergeBoard::getX(p.x); }
    static int getY(ph::Vec2 p) { return TapMergeBoard::getY(p.y); }

  private:
    const char* offerText() const override { return "我是提示君，\n你需不需要一个提示呀?"; }
    ph::RefPtr<ph::Scene> newGame() const override { return createScene(); }
    std::string cellKeyOf(int x, int y) const override { return tapCellKey(x, y); }
    float labelScale(int) const override { return 1.0f; }  // not shrunk above 9999
    bool boardSettled() const override { return refillShown_; }
    void onBackKey() override;

    bool onTouchBegan(ph::Touch* touch);

    TapRefill refill_;         // drawn at the merge, shown 0.3 s later
    bool refillShown_ = true;  // false between a merge and the showing of its refill
};

}  // namespace tzfe
