// The picture of one star on the board: its colour's picture at 0.75, anchored at its lower-left corner.
#pragma once

#include "engine/Sprite.h"

namespace star {

class StarSprite : public ph::Sprite {
  public:
    static ph::RefPtr<StarSprite> create(int colour, int column, int row);
    StarSprite() = default;
    bool init(int colour, int column, int row);
    const char* typeName() const override { return "Sprite"; }

    int getStarColor() const { return colour_; }
    void setStarColor(int colour);

    int column = 0;
    int row = 0;

  private:
    int colour_ = 0;
};

}  // namespace star
