// The view of one 2048 cell: a coloured square and the value drawn from the digit atlas.
#pragma once

#include "engine/Label.h"
#include "engine/Node.h"

namespace tzfe {

class GridItem : public ph::Node {
  public:
    // A cell of side `cell` design pixels, empty.
    static ph::RefPtr<GridItem> create(float cell);
    const char* typeName() const override { return "GridItem"; }
    bool init(float cell);

    int getNum() const { return num_; }
    // Stores the value and redraws the cell at once.
    void setNum(int value);
    bool getFlag() const { return flag_; }
    void setFlag(bool f) { flag_ = f; }

    void describe(ph::Json& out) const override;

  private:
    GridItem() = default;

    int num_ = 0;
    bool flag_ = false;
    ph::LayerColor* square_ = nullptr;
    ph::LabelAtlas* label_ = nullptr;
};

}  // namespace tzfe
