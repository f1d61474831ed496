// The falling-block hall: the four modes, the endgame and timed sub-panels, and the music toggle.
#include "elsfk/ElsfkHallScene.h"

#include "elsfk/ElsfkEntry.h"
#include "elsfk/ElsfkGamesScence.h"
#include "elsfk/ElsfkGlobals.h"
#include "elsfk/ElsfkKeys.h"
#include "elsfk/ElsfkLevel.h"
#include "elsfk/ElsfkUi.h"
#include "engine/AudioPlayer.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "hall/HallScene.h"
#include "hall/PlatformBridge.h"
#include "hall/UIUtils.h"

using namespace ph;
using namespace elsfk;

// Builds the hall screen and turns its button presses into scene changes. The first time it opens
// in a process it preloads the audio and copies the stored settings into the shared globals; later
// visits reuse those globals. Every wired layout button reports to one handler, which tells them
// apart by node name. Since the next scene is created without arguments, the handler writes the
// chosen mode into the globals before it replaces the scene.
bool ElsfkHallScene::isInitMusic = false;

namespace elsfk {

// Replaces the running scene instead of stacking on it, so nothing waits underneath; the Back
// handler in init therefore creates a fresh HallScene. The layer argument is ignored.
void openFromHall(Layer*) {
    SceneDirector::getInstance().replaceScene(ElsfkHallScene::createScene());
}

}  // namespace elsfk

RefPtr<Scene> ElsfkHallScene::createScene() {
    return sceneOf<ElsfkHallScene>();
}

RefPtr<ElsfkHallScene> ElsfkHallScene::create() {
    return createNode<ElsfkHallScene>();
}

// Order matters here: the settings are loaded before the toggle reads g_isSetMusic, and root_ is
// set before the panels and buttons are looked up in it.
bool ElsfkHallScene::init() {
    if (!Layer::init()) return false;
    setName("ElsfkHallScene");
    SettingsStore& store = SettingsStore::getInstance();
    if (!isInitMusic) {
        AudioPlayer& audio = AudioPlayer::getInstance();
        audio.preloadBackgroundMusic("music/bj.mp3");
        for (const char* e :
             {"music/fail.mp3", "music/victory.mp3", "music/move.mp3", "music/down.mp3", "music/clean.mp3",
              "music/speed.mp3", "music/bonusTime.mp3", "music/addNum.mp3"})
            audio.preloadEffect(e);
        // A missing key counts as 1, so music and sound start switched on.
        g_isSetMusic = store.getIntegerForKey(kMusicKey, 1) >= 1;
        g_isSetSound = store.getIntegerForKey(kSoundKey, 1) >= 1;
        Elsfk_props = store.getIntegerForKey(kBackStepPropsKey, 3);
        isInitMusic = true;
    }
    // Outside the once-only block, so each new hall resets the count to 2.
    reviveNum = 2;

    RefPtr<Node> root = LayoutLoader::createNode("elsHallScene/elsHallNode.csb");
    if (!root) {
        ph::log("elsfk: the hall layout \"elsHallScene/elsHallNode.csb\" is missing or broken");
        // An empty node stands in for the layout, so root_ is never null and the Back key still
        // works.
        root = Node::create();
    }
    root->setScale(0.75f);
    addChild(root);
    root_ = root.get();
    canjuPanel_ = find(root_, "Panel_2");
    mandaPanel_ = find(root_, "Panel_3");
    if (canjuPanel_) canjuPanel_->setVisible(false);
    if (mandaPanel_) mandaPanel_->setVisible(false);
    setShown(root_, "cundan", store.getBoolForKey(kEndgameSavedKey));

    for (const char* name :
         {"jingdian", "level", "canju", "manda", "star", "lianxian", "jfcz", "shudu", "new_start", "continue",
          "canju_back", "manda_back", "but_1", "but_2", "but_3", "but_4", "but_5"})
        UIUtils::initButtonClick(root_, name, [this](Ref* sender) { delaButtonClick(sender); });
    for (const char* name : {"star", "lianxian", "jfcz", "shudu"}) setShown(root_, name, false);

    // The music toggle takes the place of the "music" picture; the choice applies at the next start.
    Node* mark = find(root_, "music");
    Vec2 at = mark ? mark->getPosition() : Vec2(640, 1200);
    if (mark) mark->setVisible(false);
    auto on = MenuItemImage::create("elsElsfkHallScene/hall_18.png", "elsElsfkHallScene/hall_18.png");
    auto off = MenuItemImage::create("elsElsfkHallScene/hall_19.png", "elsElsfkHallScene/hall_19.png");
    auto toggle = MenuItemToggle::createWithCallback(
        [](Ref* sender) {
            auto* t = static_cast<MenuItemToggle*>(sender);
            const bool musicOn = t->getSelectedIndex() == 0;
            SettingsStore::getInstance().setIntegerForKey(kMusicKey, musicOn ? 1 : 0);
            SettingsStore::getInstance().flush();
        },
        {on, off});
    toggle->setName("musicToggle");
    toggle->setSelectedIndex(g_isSetMusic ? 0 : 1);
    // The menu is a child of this layer, not of root_, so root_'s 0.75 scale has to be applied by
    // hand. The fallback place (640, 1200) becomes (480, 900).
    toggle->setPosition(at.x * 0.75f, at.y * 0.75f);
    auto menu = Menu::create(toggle);
    menu->setName("musicMenu");
    menu->setVisible(false);
    addChild(menu, 5);

    auto keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [](KeyCode k, Event*) {
        if (k != KeyCode::Back && k != KeyCode::Escape) return;
        xGetNative();
        SceneDirector::getInstance().replaceScene(HallScene::createScene());
    };
    EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

void ElsfkHallScene::delaButtonClick(Ref* sender) {
    // Node names are the routing keys: renaming a button in the layout means changing both the
    // list in init and the branch here. A sender that is not a node is ignored.
    auto* node = dynamic_cast<Node*>(sender);
    if (!node) return;
    const std::string name = node->getName();
    SceneDirector& d = SceneDirector::getInstance();
    SettingsStore& store = SettingsStore::getInstance();
    if (name == "jingdian") {
        selectGameType = 0;
        d.replaceScene(ElsfkGamesScence::createScene());
    } else if (name == "level") {
        selectGameType = 1;
        // Level mode goes through the map first, which picks the level before the play screen
        // opens.
        d.replaceScene(ElsfkLevel::createScene());
    } else if (name == "canju") {
        if (canjuPanel_) canjuPanel_->setVisible(true);
    } else if (name == "new_start") {
        selectGameType = 2;
        // Clears only the saved mark, and does so before the play screen is created; the stored
        // endgame level and score keys are not touched here.
        store.setBoolForKey(kEndgameSavedKey, false);
        store.flush();
        d.replaceScene(ElsfkGamesScence::createScene());
    } else if (name == "continue") {
        // Without a saved endgame the press does nothing, and selectGameType keeps its old value.
        if (!store.getBoolForKey(kEndgameSavedKey)) return;
        selectGameType = 2;
        d.replaceScene(ElsfkGamesScence::createScene());
    } else if (name == "canju_back") {
        if (canjuPanel_) canjuPanel_->setVisible(false);
    } else if (name == "manda") {
        if (mandaPanel_) mandaPanel_->setVisible(true);
    } else if (name == "manda_back") {
        if (mandaPanel_) mandaPanel_->setVisible(false);
    } else if (name.size() == 5 && name.rfind("but_", 0) == 0 && name[4] >= '1' && name[4] <= '5') {
        manda_whGame = name[4] - '0';
        selectGameType = 3;
        d.replaceScene(ElsfkGamesScence::createScene());
    }
}
