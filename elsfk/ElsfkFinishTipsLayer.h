// The all-levels-finished dialog: a modal layer with one button that closes it.
#pragma once

#include "engine/Node.h"

class ElsfkFinishTipsLayer : public ph::Layer {
  public:
    static ph::RefPtr<ElsfkFinishTipsLayer> create();
    const char* typeName() const override { return "ElsfkFinishTipsLayer"; }
    bool init() override;
    ElsfkFinishTipsLayer() = default;
};
