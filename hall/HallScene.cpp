// The collection hall.
#include "hall/HallScene.h"

#include "engine/AudioPlayer.h"
#include "engine/EventDispatcher.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "hall/GameRegistry.h"
#include "hall/HallGlobals.h"
#include "hall/PlatformBridge.h"
#include "hall/UIUtils.h"

// Builds the hall layer from its layout, ties every button in it to the game registry by node
// name, and adds a pair of music buttons. The music flag lives outside the scene, so a hall built
// later starts with the setting last chosen. Clicks on games go to the registry, and the back key
// goes to the platform bridge.
bool m_musicOn = true;

namespace ph {

void setHallMusic(bool on) {
    m_musicOn = on;
    if (on) {
        AudioPlayer::getInstance().resumeBackgroundMusic();
    } else {
        AudioPlayer::getInstance().pauseBackgroundMusic();
    }
}

// Asks the player rather than the flag, so it can differ from m_musicOn, for instance when nothing
// has been started.
bool hallMusicHeard() {
    return AudioPlayer::getInstance().isBackgroundMusicPlaying();
}

RefPtr<Scene> HallScene::createScene() {
    return sceneOf<HallScene>();
}

RefPtr<HallScene> HallScene::create() {
    return createNode<HallScene>();
}

bool HallScene::init() {
    if (!Layer::init()) return false;
    setName("HallScene");
    // A missing layout does not fail init: the layer still comes up and the back key below still
    // works.
    initNode();
    auto keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [](KeyCode code, Event*) {
        if (code == KeyCode::Back || code == KeyCode::Escape) xPressBack();
    };
    EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

void HallScene::initNode() {
    root_ = LayoutLoader::createNode("publicHall/hallNode.csb");
    if (!root_) {
        log("hall: the hall layout \"publicHall/hallNode.csb\" is missing or broken; the hall shows no "
            "buttons");
        // Leaving here also skips the music, and both switch pointers stay null.
        return;
    }
    root_->setScale(0.75f);
    addChild(root_);
    // Every button of the layout is a game button, named as its game is registered; one no game claims
    // logs a line when pressed. A registered game whose button the layout lacks is logged here.
    bindGameButtons(root_.get());
    for (const std::string& game : GameRegistry::buttons()) UIUtils::seek<Button>(root_.get(), game);

    if (m_musicOn) AudioPlayer::getInstance().playBackgroundMusic("music/bg.mp3", true);

    // The picture only marks where the switch goes and is then hidden. The fallback is in layout
    // units, which the 0.75 scale turns into 480 and 900.
    Node* mark = UIUtils::seekNodeByName(root_, "music");
    Vec2 at = mark ? mark->getPosition() : Vec2(640, 1200);
    if (mark) {
        mark->setVisible(false);
    } else {
        log("hall: the picture \"music\" is missing from the hall layout");
    }
    auto on = Button::create("publicHall/music_1.png", "publicHall/music_1.png");
    auto off = Button::create("publicHall/music_2.png", "publicHall/music_2.png");
    on->setName("music_on");
    off->setName("music_off");
    on->setPosition(at);
    off->setPosition(at);
    // Added after bindGameButtons has walked the tree, so the switches do not also get the game
    // click handler.
    root_->addChild(on, 5);
    root_->addChild(off, 5);
    // Plain pointers: the node tree keeps the buttons alive once on and off go out of scope.
    musicOn_ = on.get();
    musicOff_ = off.get();
    // Both buttons share one spot and just one shows at a time, so each click hides its own button
    // and shows the other.
    musicOn_->addClickEventListener([this](Ref*) {
        musicOn_->setVisible(false);
        musicOff_->setVisible(true);
        setHallMusic(false);
    });
    musicOff_->addClickEventListener([this](Ref*) {
        musicOn_->setVisible(true);
        musicOff_->setVisible(false);
        setHallMusic(true);
    });
    musicOn_->setVisible(m_musicOn);
    musicOff_->setVisible(!m_musicOn);
}

// Visits the node and then all its descendants, so buttons nested at any depth are bound.
void HallScene::bindGameButtons(Node* node) {
    if (auto* button = dynamic_cast<Button*>(node))
        button->addClickEventListener([this](Ref* sender) { dealWithClick(sender); });
    for (auto& child : node->getChildren()) bindGameButtons(child.get());
}

void HallScene::dealWithClick(Ref* sender) {
    // The result can be dropped, as open logs an unknown name itself.
    if (auto* node = dynamic_cast<Node*>(sender)) GameRegistry::open(node->getName(), this);
}

}  // namespace ph
