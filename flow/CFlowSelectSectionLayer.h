// The line-connecting game's size choice: five board sizes with their progress, and the rules panel.
#pragma once

#include "engine/Node.h"

class CFlowSelectSectionLayer : public ph::Layer {
  public:
    static ph::RefPtr<CFlowSelectSectionLayer> create() { return ph::createNode<CFlowSelectSectionLayer>(); }
    const char* typeName() const override { return "CFlowSelectSectionLayer"; }
    bool init() override;

    // Stores 1 under each size's maximum key that reads 0.
    static void initUserData();
    // The introduction panel over everything, with its close button.
    void addJieshao();
    // Each size's stored maximum and the number 80 as digit labels.
    void displayLabel();

    CFlowSelectSectionLayer() = default;

  private:
    void backToHall();
    ph::Node* content_ = nullptr;
};
