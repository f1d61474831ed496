// One cell of the number board: a filled square and its number from the digit strip.
#pragma once

#include "engine/DrawNode.h"
#include "engine/Label.h"
#include "engine/Node.h"

class HRGridItem : public ph::Node {
  public:
    static constexpr ph::Color3B kTileColor{127, 55, 8};
    static constexpr ph::Color3B kBoardColor{195, 129, 53};
    static constexpr ph::Color3B kHomeColor{246, 205, 41};

    static ph::RefPtr<HRGridItem> createItem(float cellSize);
    const char* typeName() const override { return "HRGridItem"; }
    bool init(float cellSize);

    void setNum(int n);
    int getNum() const { return num_; }
    ph::LabelAtlas* getLabel() const { return label_; }
    void setLabel(ph::LabelAtlas* label) { label_ = label; }
    // Gold when the tile stands on its home, white otherwise.
    void setAtHome(bool home);
    void updataBG();

    HRGridItem() = default;

  private:
    float cell_ = 0;
    int num_ = 0;
    ph::DrawNode* bg_ = nullptr;
    ph::LabelAtlas* label_ = nullptr;
};
