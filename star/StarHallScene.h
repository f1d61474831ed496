// The star hall: a new endless game, continuing a saved one, and the level mode.
#pragma once

#include "engine/Node.h"

namespace star {

class StarHallScene : public ph::Layer {
  public:
    static ph::RefPtr<StarHallScene> create() { return ph::createNode<StarHallScene>(); }
    static ph::RefPtr<ph::Scene> createScene();
    StarHallScene() = default;
    bool init() override;
    const char* typeName() const override { return "StarHallScene"; }

    void newGame();
    void continueGame();
    void openLevelMode();

  private:
    bool hadArchive_ = false;
    bool tipOpen_ = false;
};

}  // namespace star
