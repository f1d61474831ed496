// The star picture node.
#include "star/StarSprite.h"

#include "star/StarBoard.h"

namespace star {

// Ties a star's picture to a colour and a board cell.
ph::RefPtr<StarSprite> StarSprite::create(int colour, int column, int row) {
    return ph::createNode<StarSprite>(colour, column, row);
}

bool StarSprite::init(int colour, int column, int row) {
    this->column = column;
    this->row = row;
    setName("star");
    setAnchorPoint({0, 0});
    setStarColor(colour);
    // Computed once: changing column or row later does not move the picture.
    StarPoint p = StarBoard::positionOfItem(column, row);
    setPosition(p.x, p.y);
    return true;
}

// Also recolours an existing star, keeping the stored colour and the picture in step.
void StarSprite::setStarColor(int colour) {
    colour_ = colour;
    setTexture(starPicture(colour));
    setScale(0.75f);
}

}  // namespace star
