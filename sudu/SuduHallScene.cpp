// The Sudoku hall and the game's entry point.
#include "sudu/SuduHallScene.h"

#include "engine/AudioPlayer.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/LayoutLoader.h"
#include "engine/SettingsStore.h"
#include "hall/HallGlobals.h"
#include "hall/HallScene.h"
#include "hall/PlatformBridge.h"
#include "hall/UIUtils.h"
#include "sudu/SuduEntry.h"
#include "sudu/SuduKeys.h"
#include "sudu/SuduSelectLevel.h"
#include "sudu/SuduShape.h"

using namespace ph;

namespace sudu {
void openFromHall(Layer* hall) {
    // If the layer can't be built, nothing is added and the collection hall stays as it was.
    if (auto layer = SuduHallScene::create()) hall->addChild(layer, 10);
}
}  // namespace sudu

RefPtr<SuduHallScene> SuduHallScene::create() {
    return createNode<SuduHallScene>();
}

bool SuduHallScene::init() {
    if (!Layer::init()) return false;
    setName("SuduHallScene");
    // Only with the collection hall's music switch on: the switch keeps showing what is heard.
    if (m_musicOn) AudioPlayer::getInstance().playBackgroundMusic("music/bg.wma", true);
    auto& store = SettingsStore::getInstance();
    // A first start's values land together.
    const bool batch = store.beginBatch();
    // The flag is stored beside the hints, so the three free ones are given once; a player who has
    // used them all gets no refill here.
    if (!store.getBoolForKey(kSuduNewPlayerKey)) {
        store.setIntegerForKey(kSuduHintKey, 3);
        store.setBoolForKey(kSuduNewPlayerKey, true);
    }
    for (int type : {kSuduFour, kSuduSix, kSuduNine, kSuduX}) {
        const std::string key = suduMaxLevelKey(type);
        // Checked on every visit, not just the first, and only raises values below 1, so progress
        // in a type is kept and its first level is always open.
        if (store.getIntegerForKey(key) < 1) store.setIntegerForKey(key, 1);
    }
    if (batch) store.commitBatch();

    root_ = LayoutLoader::createNode("publicPopup/sudu/suduLayerNode.csb");
    if (!root_) return false;  // the loader has logged it
    root_->setScale(0.75f);
    addChild(root_);
    // Wraps a member function as a touch handler that acts on release only, ignoring the press,
    // move and cancel phases.
    auto onEnd = [this](void (SuduHallScene::*fn)()) {
        return [this, fn](Ref*, Widget::TouchEventType phase) {
            if (phase == Widget::TouchEventType::ENDED) (this->*fn)();
        };
    };
    UIUtils::initButtonTouch(root_, "game_1", onEnd(&SuduHallScene::enterFourGame));
    UIUtils::initButtonTouch(root_, "game_2", onEnd(&SuduHallScene::enterSixGame));
    UIUtils::initButtonTouch(root_, "game_3", onEnd(&SuduHallScene::enterGameMenu));
    UIUtils::initButtonTouch(root_, "game_4", onEnd(&SuduHallScene::enterXGameMenu));
    UIUtils::initButtonTouch(root_, "back", [this](Ref* sender, Widget::TouchEventType phase) {
        if (phase == Widget::TouchEventType::ENDED) dealButtonClick(sender);
    });

    // Touches stop here, so the collection hall's buttons underneath take none.
    auto swallow = EventListenerTouchOneByOne::create();
    swallow->setSwallowTouches(true);
    // Claims every touch that reaches this listener, wherever it lands.
    swallow->onTouchBegan = [](Touch*, Event*) { return true; };
    EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(swallow, this);
    auto keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [this](KeyCode code, Event*) {
        // leaving_ is shared with chooseType, so a key released after a type was picked can't
        // replace the scene a second time.
        if (code != KeyCode::Back || leaving_) return;
        leaving_ = true;
        xGetNative();
        // The key builds a new collection hall scene, whereas the "back" button only removes this
        // layer from the one underneath.
        SceneDirector::getInstance().replaceScene(HallScene::createScene());
    };
    EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

void SuduHallScene::enterFourGame() {
    chooseType(kSuduFour);
}
void SuduHallScene::enterSixGame() {
    chooseType(kSuduSix);
}
void SuduHallScene::enterGameMenu() {
    chooseType(kSuduNine);
}
void SuduHallScene::enterXGameMenu() {
    chooseType(kSuduX);
}

void SuduHallScene::chooseType(int type) {
    if (leaving_) return;
    leaving_ = true;
    // Stored before the next scene is created, because the type is handed over through the store
    // and not as an argument.
    SettingsStore::getInstance().setIntegerForKey(kSuduTypeKey, type);
    SceneDirector::getInstance().replaceScene(SuduSelectLevel::createScene());
}

void SuduHallScene::dealButtonClick(Ref* sender) {
    auto* node = dynamic_cast<Node*>(sender);
    // Acts only for the node named "back", and not once a scene change has begun.
    if (!node || node->getName() != "back" || leaving_) return;
    removeFromParent();
}
