// The level map of level mode: a tall scrolling map of 100 level buttons and the task dialog.
#pragma once

#include <vector>

#include "engine/Geometry.h"
#include "engine/Node.h"

class ElsfkLevel : public ph::Layer {
  public:
    static constexpr int kButtons = 100;
    static constexpr float kSpacing = 120;

    static ph::RefPtr<ph::Scene> createScene();
    static ph::RefPtr<ElsfkLevel> create();
    const char* typeName() const override { return "ElsfkLevel"; }
    bool init() override;

    // A level button released.
    void enterGame(int level);
    // The task dialog of a level.
    void tesk(int level);
    // Where button n (1..100) sits on the map.
    static ph::Vec2 buttonPlace(int n);

    ElsfkLevel() = default;

  private:
    void scrollTo(float mapY, float seconds);
    float clampMapY(float y) const;
    int buttonAt(ph::Vec2 world) const;
    void showPressed(bool pressed);

    ph::Node* map_ = nullptr;
    ph::Node* task_ = nullptr;
    float mapHeight_ = 0;
    int maxLevel_ = 1;
    ph::Vec2 touchStart_;
    float mapStartY_ = 0;
    bool dragged_ = false;
    int pressed_ = 0;  // the unlocked button under the finger
};
