// The number puzzle's hall: a layer over the collection hall offering the eight board sizes.
#pragma once

#include "engine/Node.h"

class HRHallScene : public ph::Layer {
  public:
    static ph::RefPtr<HRHallScene> create() { return ph::createNode<HRHallScene>(); }
    const char* typeName() const override { return "HRHallScene"; }
    bool init() override;
    void dealButtonClick(ph::Ref* sender);

    HRHallScene() = default;

  private:
    ph::RefPtr<ph::Node> root_;
};
