// The node that shows one piece on the board.
#include "blockgo/RoleSprite.h"

#include "engine/Sprite.h"

namespace blockgo {

// Builds the node for one piece: it takes its size in cells from the role and its size and place
// on screen from the rectangle. Creation passes the arguments on to init, and the node joins the
// parent only if it was made.
ph::RefPtr<RoleSprite> RoleSprite::create(RolePtr role, int row, int col, ph::Rect rect, ph::Node* parent,
                                          int z) {
    ph::RefPtr<RoleSprite> node = ph::createNode<RoleSprite>(std::move(role), row, col, rect);
    if (node && parent) parent->addChild(node, z);
    return node;
}

bool RoleSprite::init(RolePtr role, int row, int col, ph::Rect rect) {
    if (!role) return false;
    role_ = std::move(role);
    row_ = row;
    col_ = col;
    width_ = role_->getWidth();
    // Read through role_, because the parameter has been moved from.
    height_ = role_->getHeight();
    setContentSize(rect.size);
    setAnchorPoint({0, 0});
    setPosition(rect.origin);
    auto picture = ph::Sprite::create(role_->getImageName());
    // Relative to this node: a 100 by 50 rectangle puts the picture at (50, 25).
    picture->setPosition(rect.size.width / 2, rect.size.height / 2);
    addChild(picture);
    return true;
}

}  // namespace blockgo
