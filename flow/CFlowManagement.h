// The line-connecting game's screen changes: each operation builds a new scene with one screen.
#pragma once

#include "engine/Node.h"

class CFlowManagement {
  public:
    // The size choice, only built: the caller shows it.
    ph::RefPtr<ph::Scene> goLoadLayer();
    // The size choice, the level choice of size `whichGame`, or the play screen of the current level,
    // each through a fade over white of 1.5 s.
    void goSelectSectionLayer();
    void goSectionSelectLayer();
    void goGameLayer();
    // The play screen of the current level at once, without a fade.
    void replayGameLayer();

    static constexpr float kFadeSeconds = 1.5f;
};
