// A board cell: brown square with a white or gold number, or a hole in the board colour when empty.
#include "hr/HRGridItem.h"

#include <string>

using namespace ph;

namespace {

// Draws one board cell from its number. setNum and init both end in updataBG, which rebuilds text
// and square, while setAtHome changes only the digit colour.
Color4F toColor4F(Color3B c) {
    return Color4F(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f);
}

}  // namespace

RefPtr<HRGridItem> HRGridItem::createItem(float cellSize) {
    return createNode<HRGridItem>(cellSize);
}

bool HRGridItem::init(float cellSize) {
    cell_ = cellSize;
    setContentSize(Size(cellSize, cellSize));
    auto bg = DrawNode::create();
    bg_ = bg.get();
    addChild(bg, 0);
    auto label = LabelAtlas::create("", "hrGame/1-9.png", 22, 30, '0');
    label_ = label.get();
    label_->setPosition(cellSize / 2, cellSize / 2);
    label_->setColor(Color3B::WHITE);
    label_->setName("num");
    addChild(label, 1);
    // Must come after cell_, bg_ and label_ are set, since it draws with all three; num_ is still
    // 0, so a new cell starts as a hole.
    updataBG();
    return true;
}

void HRGridItem::setNum(int n) {
    num_ = n;
    updataBG();
}

void HRGridItem::setAtHome(bool home) {
    if (label_) label_->setColor(home ? kHomeColor : Color3B::WHITE);
}

void HRGridItem::updataBG() {
    if (label_) label_->setString(num_ == 0 ? "" : std::to_string(num_));
    if (!bg_) return;
    // Drawn shapes add up, so the old square goes first. The inset of 1 on each side leaves a
    // 2-unit gap between neighbouring tiles.
    bg_->clear();
    bg_->drawSolidRect(Vec2(1, 1), Vec2(cell_ - 1, cell_ - 1),
                       toColor4F(num_ == 0 ? kBoardColor : kTileColor));
}
