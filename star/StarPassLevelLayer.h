// The small tip dialog: no saved game, or a level still locked.
#pragma once

#include <functional>

#include "engine/Node.h"

namespace star {

class StarPassLevelLayer : public ph::Layer {
  public:
    // onClose runs when the dialog goes away.
    static ph::RefPtr<StarPassLevelLayer> create(std::function<void()> onClose) {
        return ph::createNode<StarPassLevelLayer>(std::move(onClose));
    }
    StarPassLevelLayer() = default;
    using ph::Layer::init;  // the plain one stays callable beside this one
    bool init(std::function<void()> onClose);
    const char* typeName() const override { return "StarPassLevelLayer"; }
    void close();

  private:
    std::function<void()> onClose_;
};

}  // namespace star
