// The tip dialog.
#include "star/StarPassLevelLayer.h"

#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "star/StarGlobals.h"
#include "star/StarKeys.h"

namespace star {

// Builds a modal tip: touches behind it are blocked, then a shade and a panel go on top, and the
// panel carries the logo, the message and the button. The message is chosen once, here, from a
// stored number, so the opener has to store that number before creating the dialog. The button
// leads to close(), which tells the opener and then removes the layer.
bool StarPassLevelLayer::init(std::function<void()> onClose) {
    if (!Layer::init()) return false;
    onClose_ = std::move(onClose);
    setName("tip_dialog");
    const ph::Size vis = visibleSize();

    ph::blockTouchesBehind(this);

    auto shade = ph::Sprite::create("star/game/black_bg.png");
    shade->setPosition(vis.width / 2, vis.height / 2);
    shade->setScale(0.75f);
    addChild(shade);
    auto panel = ph::Sprite::create("star/preson/tk_bg.png");
    panel->setPosition(vis.width / 2, vis.height / 2);
    panel->setScale(0.75f);
    addChild(panel);
    const ph::Size p = panel->getContentSize();
    auto logo = ph::Sprite::create("star/game/tips_logo.png");
    logo->setPosition(p.width / 2, p.height - 50);
    panel->addChild(logo);
    // Only the value 1 gives the text about finishing earlier levels; anything else gives the one
    // about having no saved game.
    const char* text = readInt(kLockedTipKey) == 1 ? "您需要完成前面关卡\n才能玩本关哦"
                                                   : "您暂时还没有存档,\n来一局新游戏吧";
    auto message = ph::Label::createWithSystemFont(text, "", 30);
    message->setName("tip_text");
    message->setColor({42, 123, 186});
    message->setPosition(p.width / 2, p.height / 2 + 80);
    panel->addChild(message);
    auto yes = ph::Button::create("star/game/yes.png", "star/game/yes1.png");
    yes->setName("tip_yes");
    yes->setPosition({p.width / 2, p.height / 2 - 50});
    yes->addClickEventListener([this](ph::Ref*) { close(); });
    panel->addChild(yes);
    return true;
}

void StarPassLevelLayer::close() {
    // Keeps the dialog alive to the end of this method, since the callback or the removal may drop
    // the last other reference to it.
    ph::RefPtr<StarPassLevelLayer> keep(this);
    if (onClose_) onClose_();
    removeFromParent();
}

}  // namespace star
