// The all-levels-finished dialog: a modal layer with one button that closes it.
#include "elsfk/ElsfkFinishTipsLayer.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"

using namespace ph;

// Builds a full-screen dialog in three layers: a dimming picture, a scaled panel that carries the
// logo, text and button, and a touch listener on the layer itself. The button's handler removes
// the layer from its parent, which closes the dialog without any call from the screen that opened
// it.
RefPtr<ElsfkFinishTipsLayer> ElsfkFinishTipsLayer::create() {
    return createNode<ElsfkFinishTipsLayer>();
}

bool ElsfkFinishTipsLayer::init() {
    if (!Layer::init()) return false;
    setName("ElsfkFinishTipsLayer");
    const Size win = SceneDirector::getInstance().getVisibleSize();
    setContentSize(win);
    auto dim = Sprite::create("PersonalInformation/black.png");
    dim->setPosition(win.width / 2, win.height / 2);
    addChild(dim);
    auto bg = Sprite::create("PersonalInformation/tk_bg.png");
    bg->setName("tk_bg");
    bg->setPosition(win.width / 2, win.height / 2);
    bg->setScale(0.75f);
    addChild(bg);
    // The logo, text and button are placed in the panel's own coordinates, so its unscaled content
    // size is the right base. The 0.75 scale set on the panel shrinks them together with it.
    const Size s = bg->getContentSize();
    auto logo = Sprite::create("PersonalInformation/qd_logo.png");
    logo->setPosition(s.width / 2, s.height - 40);
    bg->addChild(logo);
    auto text = Label::createWithSystemFont("亲,您已完成所有关卡,更多\n新关卡敬请期待...", "", 30);
    text->setName("finishText");
    text->setTextColor(Color4B(90, 60, 40, 255));  // dark on the cream dialog
    text->setPosition(s.width / 2, s.height / 2 + 80);
    bg->addChild(text);
    auto yes = Button::create("PersonalInformation/yes.png", "PersonalInformation/yes1.png");
    yes->setName("yes");
    yes->setPosition(s.width / 2, s.height / 2 - 50);
    yes->addClickEventListener([this](Ref*) { removeFromParent(); });
    bg->addChild(yes);
    // Every touch that begins on the dialog stays here; only its button reacts.
    auto modal = EventListenerTouchOneByOne::create();
    modal->setSwallowTouches(true);
    modal->onTouchBegan = [](Touch*, Event*) { return true; };
    EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(modal, this);
    return true;
}
