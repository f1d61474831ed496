// The level choice of one board size: 80 levels in a scrolling grid, opened one by one.
#pragma once

#include "engine/Node.h"

class FlowSelectLevelLayer : public ph::Layer {
  public:
    static ph::RefPtr<FlowSelectLevelLayer> create() { return ph::createNode<FlowSelectLevelLayer>(); }
    const char* typeName() const override { return "FlowSelectLevelLayer"; }
    bool init() override;

    // Sets `kindIndex` and `sectionIndex` for size s and level L; leaves them outside 0..4 and 1..80.
    static void changeIndex(int size, int level);
    // An open level pressed: plays it.
    void menuCallback(int level);
    void onkeyBackClicked();

    // Where level L sits in the grid panel.
    static ph::Vec2 itemPosition(int level);

    FlowSelectLevelLayer() = default;

  private:
    ph::RefPtr<ph::Node> root_;
};
