// The falling-block hall: the four modes, the endgame and timed sub-panels, and the music toggle.
#pragma once

#include "engine/Menu.h"
#include "engine/Node.h"

class ElsfkHallScene : public ph::Layer {
  public:
    static bool isInitMusic;

    static ph::RefPtr<ph::Scene> createScene();
    static ph::RefPtr<ElsfkHallScene> create();
    const char* typeName() const override { return "ElsfkHallScene"; }
    bool init() override;
    void delaButtonClick(ph::Ref* sender);

    ElsfkHallScene() = default;

  private:
    ph::Node* root_ = nullptr;
    ph::Node* canjuPanel_ = nullptr;
    ph::Node* mandaPanel_ = nullptr;
};
