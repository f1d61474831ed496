// The pause dialog of both star modes: continue, exit and the music switch.
#pragma once

#include <functional>

#include "engine/Node.h"

namespace star {

class StarPauseGame : public ph::Layer {
  public:
    // onContinue is called when the continue button is pressed; the opener closes the dialog.
    static ph::RefPtr<StarPauseGame> create(std::function<void()> onContinue) {
        return ph::createNode<StarPauseGame>(std::move(onContinue));
    }
    StarPauseGame() = default;
    using ph::Layer::init;  // the plain one stays callable beside this one
    bool init(std::function<void()> onContinue);
    const char* typeName() const override { return "StarPauseGame"; }

  private:
    void exitGame();

    std::function<void()> onContinue_;
    bool leaving_ = false;
};

}  // namespace star
