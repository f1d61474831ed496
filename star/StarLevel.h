// The level map of the level mode: 75 level buttons on a scrolling path ten screens high.
#pragma once

#include <vector>

#include "engine/Node.h"

namespace star {

class StarLevel : public ph::Layer {
  public:
    static constexpr const char* kLockedPicture = "star/level/button_lock.png";
    static ph::RefPtr<StarLevel> create() { return ph::createNode<StarLevel>(); }
    static ph::RefPtr<ph::Scene> createScene();
    StarLevel() = default;
    bool init() override;
    const char* typeName() const override { return "StarLevel"; }

    ph::Node* container() const { return container_; }
    void update(float dt) override;

  private:
    void openLevel(int levelNumber);
    void moveContainer(float dy);
    void clampContainer();
    // The level button under a point of the screen, 0 for none.
    int buttonAt(ph::Vec2 world) const;
    void showPressed(int levelNumber);

    ph::Node* container_ = nullptr;
    ph::Node* tip_ = nullptr;
    int maxLevel_ = 1;
    ph::Vec2 touchStart_;
    ph::Vec2 lastTouch_;
    float lastDy_ = 0;
    float travelled_ = 0;
    struct Glide {
        float dy = 0;       // the whole way the glide goes
        float elapsed = 0;  // seconds it has run
    };
    std::vector<Glide> glides_;
    int pressed_ = 0;  // the button showing its pressed picture under the finger
};

}  // namespace star
