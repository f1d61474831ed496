// The 2048 hall and its continue prompt.
#include "tzfe/TwoHallScene.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "hall/UIUtils.h"
#include "tzfe/GameScene_1.h"
#include "tzfe/GameScene_2.h"
#include "tzfe/TzfeDialogs.h"
#include "tzfe/TzfeEntry.h"
#include "tzfe/TzfeKeys.h"

namespace tzfe {
namespace {

// Shows the hall and leads from a mode button to its game screen. While the hall is built, each
// button is wired by its saved continue flag: set, it opens the prompt through continueLayer;
// clear, it calls startGame directly. The prompt's two buttons also end in startGame, which then
// relies on promptIndex_, recorded when the prompt was opened. The game mode is stored and flushed
// before the scene is replaced. The back button removes the whole hall, while the back key is
// aimed at the prompt.
ph::SettingsStore& store() {
    return ph::SettingsStore::getInstance();
}

// 1 … 4 for "game_1" … "game_4", 0 otherwise.
int indexOfButton(const std::string& name) {
    // The length is checked first, so reading name[5] stays in range and a longer name such as
    // "game_12" gives 0.
    if (name.size() == 6 && name.compare(0, 5, "game_") == 0 && name[5] >= '1' && name[5] <= '4')
        return name[5] - '0';
    return 0;
}

}  // namespace

void openFromHall(ph::Layer* hall) {
    // create yields null when the layout cannot be loaded, and the hall underneath then stays as
    // it is.
    if (auto layer = TwoHallScene::create()) hall->addChild(layer, 10);
}

ph::RefPtr<TwoHallScene> TwoHallScene::create() {
    return ph::createNode<TwoHallScene>();
}

bool TwoHallScene::init() {
    if (!Layer::init()) return false;
    setName("TwoHallScene");
    root_ = ph::LayoutLoader::createNode("publicPopup/2048/twoLayerNode.csb");
    if (!root_) {
        ph::log("2048: the hall layout \"publicPopup/2048/twoLayerNode.csb\" is missing or broken");
        return false;
    }
    root_->setScale(0.75f);
    addChild(root_);
    ph::UIUtils::initButtonClick(root_.get(), "back", [this](ph::Ref* s) { dealWithClick(s); });
    for (int i = 1; i <= 4; ++i) {
        const std::string name = "game_" + std::to_string(i);
        // The flag is read once, when the hall is built; a later change of it does not rewire the
        // button.
        if (store().getBoolForKey(continueKey(i))) {
            // The name is captured by value because the click comes long after this loop variable
            // is gone.
            ph::UIUtils::initButtonClick(root_.get(), name, [this, name](ph::Ref*) { continueLayer(name); });
        } else {
            ph::UIUtils::initButtonClick(root_.get(), name, [this, name](ph::Ref*) { startGame(name); });
        }
    }
    auto keys = ph::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](ph::KeyCode code, ph::Event*) {
        if (code == ph::KeyCode::Back || code == ph::KeyCode::Escape) onKeyReleased();
    };
    ph::EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

void TwoHallScene::dealWithClick(ph::Ref*) {
    // The button's own reference keeps it alive through the rest of its click.
    removeFromParent();
}

void TwoHallScene::startGame(const std::string& button) {
    const int index = indexOfButton(button);
    // The prompt's buttons have index 0 and skip this, so the mode that continueLayer stored stays
    // in force.
    if (index > 0) store().setIntegerForKey(kGameModeKey, modeOfSaveIndex(index));
    // The chosen answer becomes the new continue flag of the prompted mode: false for a new game,
    // true to go on with the old one.
    if (button == "newGame" && promptIndex_ > 0) store().setBoolForKey(continueKey(promptIndex_), false);
    if (button == "continueGame" && promptIndex_ > 0) store().setBoolForKey(continueKey(promptIndex_), true);
    store().flush();
    // A mode button names its own screen; the prompt index counts only for the prompt's buttons, so a
    // prompt of the tap-merge mode closed earlier does not send "game_1" to the tap-merge screen.
    const int mode = index > 0 ? index : promptIndex_;
    auto& director = ph::SceneDirector::getInstance();
    // With the prompt opened from "game_4", "newGame" gives index 0 and mode 4, which leads to
    // GameScene_2; modes 1 to 3 share GameScene_1.
    if (mode == 4) {
        director.replaceScene(GameScene_2::createScene());
    } else {
        director.replaceScene(GameScene_1::createScene());
    }
}

void TwoHallScene::continueLayer(const std::string& button) {
    // One prompt at a time: a second click would otherwise stack another layer of the same name.
    if (getChildByName("HallContinueLayer")) return;
    promptIndex_ = indexOfButton(button);
    // The mode has to be stored here, as "newGame" and "continueGame" no longer tell which mode
    // was clicked.
    store().setIntegerForKey(kGameModeKey, modeOfSaveIndex(promptIndex_));
    store().flush();

    const ph::Size s = ph::SceneDirector::getInstance().getVisibleSize();
    auto layer = ph::Layer::create();
    layer->setName("HallContinueLayer");
    ph::blockTouchesBehind(layer.get());

    auto panel = ph::Sprite::create("tzfe_continueLayer/tk_bg.png");
    panel->setPosition(s.width / 2, s.height / 2);
    panel->setScale(0.75f);
    // The children are placed in the panel's own unscaled size; the panel's scale of 0.75 then
    // shrinks them along with it.
    const ph::Size p = panel->getContentSize();
    auto logo = ph::Sprite::create("tzfe_continueLayer/c_logo.png");
    logo->setPosition(p.width / 2, p.height - 50);
    panel->addChild(logo);
    auto text = ph::Label::createWithSystemFont("是否继续上次游戏?", "", 35);
    text->setColor(ph::Color3B::BLACK);
    text->setPosition(p.width / 2, p.height / 2 + 70);
    panel->addChild(text);
    auto close = ph::Button::create("tzfe_continueLayer/back.png", "tzfe_continueLayer/back_1.png");
    close->setName("continue_close");
    close->setPosition(p.width - 50, p.height - 50);
    close->addClickEventListener([this](ph::Ref*) { backClick(); });
    panel->addChild(close);
    auto fresh = ph::Button::create("tzfe_continueLayer/newGame.png", "tzfe_continueLayer/newGame_1.png");
    fresh->setName("newGame");
    fresh->setPosition(p.width / 2 - 100, p.height / 2 - 50);
    fresh->addClickEventListener([this](ph::Ref*) { startGame("newGame"); });
    panel->addChild(fresh);
    auto cont = ph::Button::create("tzfe_continueLayer/continue.png", "tzfe_continueLayer/continue_1.png");
    cont->setName("continueGame");
    cont->setPosition(p.width / 2 + 100, p.height / 2 - 50);
    cont->addClickEventListener([this](ph::Ref*) { startGame("continueGame"); });
    panel->addChild(cont);
    layer->addChild(panel);
    addChild(layer, 20);
}

void TwoHallScene::backClick() {
    // Closes the prompt by its name and leaves promptIndex_ set, which is why startGame prefers a
    // mode button's own index.
    removeOverlay(this, "HallContinueLayer");
}

void TwoHallScene::onKeyReleased() {
    removeOverlay(this, "HallContinueLayer");
}

}  // namespace tzfe
