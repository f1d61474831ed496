// The pause dialog: a full-screen layer that takes every touch, with three buttons.
#include "flow/CFlowLoseLayer.h"

#include "engine/AudioPlayer.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "flow/CFlowGameLayer.h"
#include "flow/CFlowManagement.h"
#include "flow/FlowGlobals.h"

using namespace ph;

// Builds the dialog in one pass and gives each button its action. Two of the buttons replace the
// whole scene, while the third removes only this layer and lets the same game go on. The buttons
// are children of the background picture, so they are placed in its coordinates and shrink with
// its scale. The node names in the item table tie each button to its handler further down, so a
// name has to change in both places. The game pointer is used only for continuing.
bool CFlowLoseLayer::init(CFlowGameLayer* game) {
    if (!Layer::init()) return false;
    game_ = game;
    setName("flow_pause_dialog");
    const Size vs = SceneDirector::getInstance().getVisibleSize();
    setContentSize(vs);
    auto block = EventListenerTouchOneByOne::create();
    block->setSwallowTouches(true);
    // Returning true claims the touch, and swallowing then keeps it from the listeners below, so
    // no path can be drawn while the dialog is open.
    block->onTouchBegan = [](Touch*, Event*) { return true; };
    EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(block, this);

    auto bg = Sprite::create("overlayer/black_bg.png");
    bg->setName("flow_pause_bg");
    bg->setPosition(vs.width / 2, vs.height / 2);
    bg->setScale(0.75f);
    addChild(bg);
    const Size bs = bg->getContentSize();
    struct Item {
        const char* name;
        const char* normal;
        const char* pressed;
        float y;
    };
    // The last number is a fraction of the picture's height counted from the bottom, so back (0.6)
    // stands highest, again (0.5) in the middle and continue (0.4) lowest, whatever the order
    // here.
    const Item items[] = {{"flow_again", "overlayer/again.png", "overlayer/again_1.png", 0.5f},
                          {"flow_back", "overlayer/back.png", "overlayer/back_1.png", 0.6f},
                          {"flow_continue", "overlayer/continue.png", "overlayer/continue_1.png", 0.4f}};
    for (const Item& item : items) {
        auto button = Button::create(item.normal, item.pressed);
        button->setName(item.name);
        button->setPosition(bs.width / 2, bs.height * item.y);
        bg->addChild(button);
    }
    if (auto* again = dynamic_cast<Button*>(bg->getChildByName("flow_again")))
        again->addClickEventListener([](Ref*) {
            if (SettingsStore::getInstance().getBoolForKey(kFlowSoundKey))
                AudioPlayer::getInstance().playEffect("music/menu.mp3");
            CFlowManagement().replayGameLayer();
        });
    if (auto* back = dynamic_cast<Button*>(bg->getChildByName("flow_back")))
        back->addClickEventListener([](Ref*) { CFlowManagement().goSectionSelectLayer(); });
    if (auto* resume = dynamic_cast<Button*>(bg->getChildByName("flow_continue")))
        resume->addClickEventListener([this](Ref*) { onContinue(); });
    return true;
}

void CFlowLoseLayer::onContinue() {
    // The clock goes on, so the time the win dialog shows is the time played.
    if (game_) game_->resumeClock();
    // This stays the last step, because removal may release the layer and game_ must not be read
    // after that.
    removeFromParent();
}
