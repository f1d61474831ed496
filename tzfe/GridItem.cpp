// The view of one 2048 cell.
#include "tzfe/GridItem.h"

#include <string>

#include "tzfe/TzfeKeys.h"

namespace tzfe {

// Draws one board cell as a coloured square with a digit label over it, both restyled by setNum.
// init must create the two children before it calls setNum, because setNum writes through square_
// and label_, plain pointers to nodes held as children.
ph::RefPtr<GridItem> GridItem::create(float cell) {
    ph::RefPtr<GridItem> item(new GridItem());
    if (!item->init(cell)) return nullptr;
    return item;
}

bool GridItem::init(float cell) {
    setContentSize({cell, cell});
    auto square = ph::LayerColor::create({46, 88, 147, 255}, cell - 10, cell - 10);
    square->setPosition(5, 5);
    square_ = square.get();
    addChild(square);
    auto label = ph::LabelAtlas::create("", "tzfe_gameScene/score_number.png", 22, 30, '0');
    label->setPosition(cell / 2, cell / 2);
    label_ = label.get();
    addChild(label);
    setNum(0);
    return true;
}

void GridItem::setNum(int value) {
    num_ = value;
    const auto c = tileColor(value);
    square_->setColor({static_cast<uint8_t>(c[0]), static_cast<uint8_t>(c[1]), static_cast<uint8_t>(c[2])});
    square_->setOpacity(255);
    label_->setString(value == 0 ? "" : std::to_string(value));
    // Long numbers shrink to stay inside the square.
    const float room = getContentSize().width - 16;
    // Each digit is 22 wide, as set for the atlas in init. In a cell of 100 the room is 84, so
    // 2048 takes 88 and is scaled by 84 / 88, about 0.95.
    const float wide = static_cast<float>(label_->getString().size()) * 22;
    label_->setScale(wide > room ? room / wide : 1.0f);
}

void GridItem::describe(ph::Json& out) const {
    out.set("num", num_);
}

}  // namespace tzfe
