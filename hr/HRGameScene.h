// The number puzzle's play screen: background and one play layer, one shared instance at a time.
#pragma once

#include "engine/Node.h"

class HRGameLayer;

class HRGameScene : public ph::Layer {
  public:
    // Makes the instance on first use; null (and one log line) when the level cannot be loaded.
    static HRGameScene* getInstance();
    // Forgets the instance, so that the next getInstance makes a fresh one.
    static void clear();

    // A fresh play screen for "hr_at_present_level", or the level choice when it cannot be built.
    static void showPlayScreen();
    static void showSelectLevel();

    const char* typeName() const override { return "HRGameScene"; }
    bool init() override;
    HRGameLayer* getGameLayer() const { return layer_; }

    HRGameScene() = default;

  private:
    HRGameLayer* layer_ = nullptr;
};
