// The number puzzle's hall: size buttons, the close button and the back key.
#include "hr/HRHallScene.h"

#include <string>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/LayoutLoader.h"
#include "hall/HallScene.h"
#include "hall/PlatformBridge.h"
#include "hall/UIUtils.h"
#include "hr/HRGameScene.h"
#include "hr/HRRecords.h"
#include "hr/HRSettings.h"

using namespace ph;

// Shows the size buttons and routes their clicks by node name. init loads the layout, hooks the
// buttons up to dealButtonClick and gives sizes 3 to 7 a first open level; a click then stores the
// chosen size and moves on to the level choice.
bool HRHallScene::init() {
    if (!Layer::init()) return false;
    root_ = LayoutLoader::createNode("publicPopup/hr/hrLayerNode.csb");
    if (!root_) return false;
    root_->setScale(0.75f);
    addChild(root_);
    auto click = [this](Ref* sender) { dealButtonClick(sender); };
    UIUtils::initButtonClick(root_, "back", click);
    for (int k = 1; k <= 8; ++k) UIUtils::initButtonClick(root_, "game_" + std::to_string(k), click);

    ph::KeyValue& store = hrSettings();
    for (int n = 3; n <= 7; ++n) {
        // Covers a missing, zero or negative value and leaves real progress alone. Sizes 8 to 10
        // get no entry here, but hrOpenLevels reports at least 1 for them.
        if (store.getInt(hrMaxLevelKey(n), 0) < 1) {
            store.setInt(hrMaxLevelKey(n), 1);
            store.flush();
        }
    }

    auto keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [](KeyCode k, Event*) {
        if (k != KeyCode::Back) return;
        xGetNative();
        // Replaces the whole scene, whereas the "back" button only removes this layer from the
        // hall beneath it.
        SceneDirector::getInstance().replaceScene(HallScene::createScene());
    };
    EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

void HRHallScene::dealButtonClick(Ref* sender) {
    auto* node = dynamic_cast<Node*>(sender);
    if (!node) return;
    const std::string& name = node->getName();
    if (name == "back") {
        RefPtr<HRHallScene> self(this);  // lives to the end of this handler
        removeFromParent();
        return;
    }
    for (int k = 1; k <= 8; ++k) {
        if (name != "game_" + std::to_string(k)) continue;
        ph::KeyValue& store = hrSettings();
        // Button k stands for size k + 2: "game_1" stores 3 and "game_8" stores 10.
        store.setInt(kHRWhichGameKey, k + 2);
        store.flush();
        HRGameScene::showSelectLevel();
        return;
    }
}
