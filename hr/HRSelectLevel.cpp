// The level choice: open levels as buttons, locked ones as pictures, a marker on the highest open.
#include "hr/HRSelectLevel.h"

#include <string>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "hall/HallScene.h"
#include "hall/UIUtils.h"
#include "hr/HRGameScene.h"
#include "hr/HRLevelSet.h"
#include "hr/HRRecords.h"
#include "hr/HRSettings.h"

using namespace ph;

// Shows the levels of the current board size and starts the one that is clicked. init loads the
// layout, reads the size and the number of open levels from the settings store, and hands that
// number to addItems, which fills the panel. A click writes the chosen level to the store and then
// opens the play screen, so the store, not a call argument, carries the choice.
RefPtr<Scene> HRSelectLevel::createScene() {
    return sceneOf<HRSelectLevel>();
}

// Five levels make a row, counted from 1, and later rows stand lower: level 1 is at (50, 1750),
// level 7 at (150, 1660) and level 100 at (450, 40).
Vec2 HRSelectLevel::itemPosition(int n) {
    return Vec2(50.0f + 100.0f * float((n - 1) % 5), 1750.0f - 90.0f * float((n - 1) / 5));
}

bool HRSelectLevel::init() {
    if (!Layer::init()) return false;
    auto keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [](KeyCode k, Event*) {
        if (k == KeyCode::Back) SceneDirector::getInstance().replaceScene(HallScene::createScene());
    };
    EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(keys, this);

    root_ = LayoutLoader::createNode("hrHallScene/hrLevelNode.csb");
    // Without its layout the screen still takes the back key.
    if (!root_) return true;
    root_->setScale(0.75f);
    addChild(root_);
    if (auto* scroll = UIUtils::seek<ScrollView>(root_, "ScrollView_2")) {
        scroll->setScrollBarEnabled(false);
        scroll->setClippingEnabled(true);
        scroll->jumpToTop();
    }
    if (auto* bg = UIUtils::seek<ImageView>(root_, "hall_bg_1")) bg->loadTexture("hallScene/hall_bg.png");

    const int n = hrCurrentSize();
    // Sizes 3 to 7 have the layout's titles "Text_1" … "Text_5"; 8 to 10 have "Text_6" … "Text_8".
    for (int k = 1; k <= 8; ++k) {
        if (Node* title = UIUtils::seekNodeByName(root_, "Text_" + std::to_string(k)))
            title->setVisible(k == n - 2);
    }
    ph::KeyValue& store = hrSettings();
    const int open = hrOpenLevels(store, n);
    if (Node* panel = UIUtils::seek<Panel>(root_, "Panel_4")) addItems(panel, open);
    return true;
}

// A value of open below 1 locks the whole grid, and one above kHRLevelCount leaves no marker.
void HRSelectLevel::addItems(Node* panel, int open) {
    for (int n = 1; n <= kHRLevelCount; ++n) {
        const Vec2 at = itemPosition(n);
        const std::string id = std::to_string(n);
        if (n > open) {
            auto locked = Sprite::create("hrHallScene/hrHall_item2.png");
            locked->setPosition(at);
            locked->setName("locked_" + id);
            panel->addChild(locked, 0);
        } else {
            auto item = Button::create("hrHallScene/hrHall_item1.png", "hrHallScene/hrHall_item2.png");
            item->setPosition(at);
            item->setName("level_" + id);
            item->setTag(n);
            // n is captured by value because the loop variable is gone when the click comes. The
            // level is stored and flushed before the play screen is opened.
            item->addClickEventListener([n](Ref*) {
                ph::KeyValue& store = hrSettings();
                store.setInt(kHRPresentLevelKey, n);
                store.flush();
                HRGameScene::showPlayScreen();
            });
            if (n == open) {
                const Size s = item->getContentSize();
                auto marker = Sprite::create("hrHallScene/hrHall_hall_1.png");
                marker->setPosition(s.width - 10, s.height - 10);
                marker->setName("hr_marker");
                // As a child of the button, the marker is placed in the button's own coordinates,
                // 10 units in from its far corner.
                item->addChild(marker, 1);
            }
            panel->addChild(item, 0);
        }
        auto num = LabelAtlas::create(id, "hrHallScene/num.png", 26, 43, '0');
        num->setPosition(at);
        num->setName("num_" + id);
        panel->addChild(num, 1);
    }
}
