// The level choice: open levels as buttons, locked ones as pictures, a marker on the highest open.
#include "flow/FlowSelectLevelLayer.h"

#include <algorithm>
#include <string>

#include "engine/AudioPlayer.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "flow/CFlowManagement.h"
#include "flow/FlowGlobals.h"
#include "flow/FlowLevelTable.h"
#include "hall/UIUtils.h"

using namespace ph;

// Builds the level menu for the board size in whichGame and hands the choice on through the global
// values. init reads the highest open level from the settings, then fills the panel with buttons
// up to that level and plain pictures beyond it, with a number over each. A press goes to
// menuCallback, which must store the level and its table key before it asks for the game layer.
void FlowSelectLevelLayer::changeIndex(int size, int level) {
    ::changeIndex(size, level, kindIndex, sectionIndex);
}

// Five levels to a row, with y falling as levels rise: level 1 is at (80, 1430), level 7 at (190,
// 1340).
Vec2 FlowSelectLevelLayer::itemPosition(int level) {
    const int row = (level - 1) / 5, column = (level - 1) % 5;
    return Vec2(80.0f + 110.0f * float(column), 1430.0f - 90.0f * float(row));
}

bool FlowSelectLevelLayer::init() {
    if (!Layer::init()) return false;
    auto keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [this](KeyCode k, Event*) {
        if (k == KeyCode::Back) onkeyBackClicked();
    };
    EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(keys, this);

    root_ = LayoutLoader::createNode("selectlevel/selectLevelNode.csb");
    if (!root_) return true;  // logged by the loader; the back key still leads out
    root_->setScale(0.75f);
    addChild(root_);
    if (auto* scroll = UIUtils::seek<ScrollView>(root_, "ScrollView_1")) {
        scroll->setScrollBarEnabled(false);
        scroll->setClippingEnabled(true);
        scroll->jumpToTop();
    }
    if (auto* bg = UIUtils::seek<ImageView>(root_, "bg_1")) bg->loadTexture("hallScene/hall_bg.png");
    // The clamp guarantees an existing settings key and title even if the global holds a size out
    // of range.
    const int size = std::clamp(whichGame, 0, kFlowSizes - 1);
    for (int k = 1; k <= kFlowSizes; ++k)
        if (Node* title = UIUtils::seekNodeByName(root_, "Text_" + std::to_string(k)))
            title->setVisible(k == size + 1);

    int max = SettingsStore::getInstance().getIntegerForKey(flowMaxLevelKey(size));
    // One past the last level is valid: 81 opens all 80 and leaves no level equal to max, so no
    // marker appears. A larger value is cut to 80, which puts the marker on level 80.
    if (max < 1 || max > kFlowLevelsPerSize + 1) {
        const int shown = max < 1 ? 1 : kFlowLevelsPerSize;
        log("line-connecting: \"%s\" holds %d; levels up to %d are shown open", flowMaxLevelKey(size), max,
            shown);
        max = shown;
    }
    Node* panel = UIUtils::seek<Panel>(root_, "panel_1");
    if (!panel) return true;
    for (int level = 1; level <= kFlowLevelsPerSize; ++level) {
        const Vec2 at = itemPosition(level);
        const std::string id = std::to_string(level);
        if (level > max) {
            auto locked = Sprite::create("selectlevel/item2.png");
            locked->setName("flow_locked_" + id);
            locked->setPosition(at);
            panel->addChild(locked, 0);
        } else {
            auto item = Button::create("selectlevel/item1.png", "selectlevel/item2.png");
            item->setName("flow_level_" + id);
            item->setTag(level);
            item->setPosition(at);
            // The level is captured by value, so each button keeps its own number after the loop
            // moves on.
            item->addClickEventListener([this, level](Ref*) { menuCallback(level); });
            if (level == max) {
                const Size s = item->getContentSize();
                auto marker = Sprite::create("selectlevel/new.png");
                marker->setName("flow_new");
                // The marker is a child of the button, so this position counts from the button's
                // own corner and lands near its top right.
                marker->setPosition(s.width - 10, s.height - 10);
                item->addChild(marker, 1);
            }
            panel->addChild(item, 0);
        }
        auto number = LabelAtlas::create(id, "selectlevel/num.png", 26, 43, '0');
        number->setName("flow_num_" + id);
        number->setAnchorPoint({0.5f, 0.5f});
        number->setPosition(at);
        // The number is a sibling of the item, not its child; the higher order draws it on top.
        panel->addChild(number, 1);
    }
    return true;
}

void FlowSelectLevelLayer::menuCallback(int level) {
    persentLevel = level;
    // This fills kindIndex and sectionIndex from the size and level, and has to come before the
    // layer change.
    changeIndex(whichGame, level);
    CFlowManagement().goGameLayer();
}

void FlowSelectLevelLayer::onkeyBackClicked() {
    if (SettingsStore::getInstance().getBoolForKey(kFlowSoundKey))
        AudioPlayer::getInstance().playEffect("music/menu.mp3");
    CFlowManagement().goSelectSectionLayer();
}
