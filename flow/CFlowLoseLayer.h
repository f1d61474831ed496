// The line-connecting pause dialog: again, back to the level choice, or continue.
#pragma once

#include "engine/Node.h"

class CFlowGameLayer;

class CFlowLoseLayer : public ph::Layer {
  public:
    static ph::RefPtr<CFlowLoseLayer> create(CFlowGameLayer* game) {
        return ph::createNode<CFlowLoseLayer>(game);
    }
    const char* typeName() const override { return "CFlowLoseLayer"; }
    using ph::Layer::init;  // the plain one stays callable beside this one
    bool init(CFlowGameLayer* game);

    CFlowLoseLayer() = default;

  private:
    void onContinue();
    CFlowGameLayer* game_ = nullptr;  // the play layer this dialog sits on
};
