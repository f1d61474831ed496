// The pause dialog.
#include "star/StarPauseGame.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "hall/HallGlobals.h"
#include "hall/PlatformBridge.h"
#include "star/StarGlobals.h"
#include "star/StarHallScene.h"
#include "star/StarKeys.h"
#include "star/StarLevel.h"

namespace star {

// Builds the pause picture with its three controls as children and routes their presses. The
// stored pause source decides two things, the background here and the destination in exitGame(),
// where 2 means going back to a new StarLevel scene and other values the star hall. Continue only
// calls the opener's callback, while exit replaces the scene itself. Both look at leaving_, so
// nothing more happens through them once an exit has begun.
bool StarPauseGame::init(std::function<void()> onContinue) {
    if (!Layer::init()) return false;
    onContinue_ = std::move(onContinue);
    setName("pause_dialog");
    xGetInsert(6);

    const ph::Size vis = visibleSize();
    const int which = readInt(kPauseSourceKey);
    auto bg = ph::Sprite::create(which == 2 ? "star/pausegame/p_bg2.jpg" : "star/pausegame/p_bg1.jpg");
    bg->setName("pause_bg");
    bg->setPosition(vis.width / 2, vis.height / 2);
    bg->setScale(0.75f);
    addChild(bg);

    ph::blockTouchesBehind(this);

    const float w = bg->getContentSize().width;
    auto cont = ph::Button::create("star/pausegame/continue.png", "star/pausegame/continue1.png");
    cont->setName("pause_continue");
    cont->setPosition({w / 2, 150});
    cont->addClickEventListener([this](ph::Ref*) {
        // Once the exit has started, the opener must not resume a game whose scene is being
        // replaced.
        if (!leaving_ && onContinue_) onContinue_();
    });
    bg->addChild(cont);

    auto exit = ph::Button::create("star/pausegame/exit.png", "star/pausegame/exit1.png");
    exit->setName("pause_exit");
    exit->setPosition({w / 2 - 250, 150});
    exit->addTouchEventListener([this](ph::Ref*, ph::Widget::TouchEventType type) {
        // Acts as soon as the finger goes down, without waiting for a completed click as continue
        // does.
        if (type == ph::Widget::TouchEventType::BEGAN) exitGame();
    });
    bg->addChild(exit);

    auto on = ph::MenuItemImage::create("star/pausegame/musicon.png", "star/pausegame/musicon1.png");
    auto off = ph::MenuItemImage::create("star/pausegame/musicoff.png", "star/pausegame/musicoff1.png");
    auto toggle = ph::MenuItemToggle::createWithCallback(
        [](ph::Ref* sender) {
            auto* t = static_cast<ph::MenuItemToggle*>(sender);
            // Index 0 is the "on" item, the first in the list below. The stored flag is the
            // inverse: 1 means the music is off.
            const bool musicOn = t->getSelectedIndex() == 0;
            storeInt(kMusicOffKey, musicOn ? 0 : 1);
            ph::setHallMusic(musicOn);
        },
        {on, off});
    // The starting picture follows what hallMusicHeard() reports, not the stored flag.
    toggle->setSelectedIndex(ph::hallMusicHeard() ? 0 : 1);
    toggle->setName("pause_music");
    toggle->setPosition({w / 2 + 250, 150});
    auto menu = ph::Menu::create(toggle);
    menu->setPosition({0, 0});
    bg->addChild(menu);
    return true;
}

void StarPauseGame::exitGame() {
    if (leaving_) return;
    // Never cleared again, so a second press cannot start another scene change.
    leaving_ = true;
    // Reset before the next scene is created, so that its construction already finds level 1 and
    // score 0.
    level = 1;
    grade = 0;
    if (readInt(kPauseSourceKey) == 2)
        ph::SceneDirector::getInstance().replaceScene(StarLevel::createScene());
    else
        ph::SceneDirector::getInstance().replaceSceneWithFade(StarHallScene::createScene(), 1.0f);
}

}  // namespace star
