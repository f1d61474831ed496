// The number puzzle's level choice: a scrolling grid of the size's 100 levels.
#pragma once

#include "engine/Node.h"

class HRSelectLevel : public ph::Layer {
  public:
    static ph::RefPtr<HRSelectLevel> create() { return ph::createNode<HRSelectLevel>(); }
    // A new scene holding a new level choice.
    static ph::RefPtr<ph::Scene> createScene();
    const char* typeName() const override { return "HRSelectLevel"; }
    bool init() override;

    // Where level n stands in the level panel.
    static ph::Vec2 itemPosition(int n);

    HRSelectLevel() = default;

  private:
    void addItems(ph::Node* panel, int open);
    ph::RefPtr<ph::Node> root_;
};
