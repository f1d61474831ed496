// The star hall.
#include "star/StarHallScene.h"

#include "engine/Action.h"
#include "engine/AudioPlayer.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "hall/HallScene.h"
#include "hall/PlatformBridge.h"
#include "star/StarGameLayer.h"
#include "star/StarGlobals.h"
#include "star/StarKeys.h"
#include "star/StarLevel.h"
#include "star/StarLevels.h"
#include "star/StarPassLevelLayer.h"

namespace star {

// Shows the star hall and leads to a new endless game, the saved one or the level mode. On first
// entry it hands out the starting props, and it notes once whether a saved game exists; the badge
// and the continue button both go by that note. Before switching to the game layer, newGame resets
// the shared globals and the archive flag, whereas continueGame leaves them for the layer to
// restore. The back key returns to the collection hall.
ph::RefPtr<ph::Scene> StarHallScene::createScene() {
    return ph::sceneOf<StarHallScene>();
}

bool StarHallScene::init() {
    if (!Layer::init()) return false;
    setName("StarHallScene");
    auto& audio = ph::AudioPlayer::getInstance();
    for (const char* sound :
         {"star/music/bonus_time.mp3", "star/music/defeat.mp3", "star/music/grade_win.mp3",
          "star/music/great.mp3", "star/music/over_win.mp3", "star/music/pop_star.mp3",
          "star/music/ready_go.mp3", "star/music/unbelievable.mp3"})
        audio.preloadEffect(sound);

    // Three of each prop, once per store. The flag is written last, so a run cut short before it
    // hands out the props again instead of leaving some unset.
    if (!readBool(kNewPlayerKey)) {
        storeInt(kBombPropKey, 3);
        storeInt(kColourChangePropKey, 3);
        storeInt(kRecolourPropKey, 3);
        storeBool(kNewPlayerKey, true);
    }

    const ph::Size vis = visibleSize();
    const float W = vis.width, H = vis.height;
    auto bg = ph::Sprite::create("star/starUI/bg2.jpg");
    bg->setPosition(W / 2, H / 2);
    bg->setScale(0.75f);
    addChild(bg, -1);
    auto logo = ph::Sprite::create("star/starUI/logo.png");
    logo->setPosition(W / 2, H - 140);
    logo->setScale(0.75f);
    addChild(logo);
    const float lightX[3] = {W / 2 - 120, W / 2 - 40, W / 2 + 40};
    for (int i = 0; i < 3; ++i) {
        auto light = ph::Sprite::create("star/starUI/deng.png");
        light->setName("light");
        light->setPosition(lightX[i], H / 2 + 260);
        light->setScale(0.75f);
        // The first wait differs, so the cycles last 3.5, 4.0 and 4.5 s and the three lights drift
        // apart instead of blinking together.
        light->runAction(ph::RepeatForever::create(ph::Sequence::create(
            ph::DelayTime::create(0.5f * static_cast<float>(i + 1)), ph::FadeOut::create(0.5f),
            ph::DelayTime::create(2.0f), ph::FadeIn::create(0.5f), nullptr)));
        addChild(light);
    }

    // Read once for this scene, so the badge and continueGame cannot disagree.
    hadArchive_ = readBool(kArchiveKey);
    struct ButtonSpec {
        const char *name, *normal, *pressed;
        float y;
        // A member function pointer, so that one loop can wire up all the buttons.
        void (StarHallScene::*action)();
    } buttons[] = {
        {"new_game", "star/starUI/but1.png", "star/starUI/but1_1.png", H / 2 + 140, &StarHallScene::newGame},
        {"continue_game", "star/starUI/but2.png", "star/starUI/but2_2.png", H / 2 + 10,
         &StarHallScene::continueGame},
        {"level_mode", "star/starUI/but3.png", "star/starUI/but3_3.png", H / 2 - 140,
         &StarHallScene::openLevelMode},
    };
    ph::Button* levelButton = nullptr;
    for (const auto& entry : buttons) {
        auto b = ph::Button::create(entry.normal, entry.pressed);
        b->setName(entry.name);
        b->setPosition({W / 2, entry.y});
        b->setScale(0.75f);
        // Copied out of the entry because the table is local to init and gone by the time a click
        // comes.
        auto action = entry.action;
        b->addClickEventListener([this, action](ph::Ref*) { (this->*action)(); });
        // Overwritten on each pass, so the last entry remains. level_mode must stay last in the
        // table, as the level numbers are attached to this button below.
        levelButton = b.get();
        addChild(b);
    }
    if (hadArchive_) {
        auto badge = ph::Sprite::create("star/starUI/cundan.png");
        badge->setName("cundan");
        badge->setPosition(W / 2 + 180, H / 2 + 50);
        badge->setScale(0.75f);
        addChild(badge, 1);
    }

    int maxLevel = readInt(kMaxLevelKey);
    // A missing or too small value is corrected in the store as well. One that is too large is
    // only limited for display, and the stored number stays.
    if (maxLevel < 1) {
        maxLevel = 1;
        storeInt(kMaxLevelKey, 1);
    } else if (maxLevel > kLevelCount) {
        // Only a damaged store holds more than the last level; the map shows the last one too.
        ph::log("star: star_max_level %d is past the last level; the hall shows %d", maxLevel, kLevelCount);
        maxLevel = kLevelCount;
    }
    // The texts are children of the button, so their places are measured within its own size and
    // they shrink with its 0.75 scale.
    const ph::Size b = levelButton->getContentSize();
    const ph::Color3B blue{13, 148, 255};
    const std::pair<std::string, float> texts[] = {{std::to_string(maxLevel), b.width / 2 - 50},
                                                   {"/", b.width / 2 - 20},
                                                   {std::to_string(kLevelCount), b.width / 2 + 20}};
    const char* partNames[] = {"max_level", "slash", "level_count"};
    for (int i = 0; i < 3; ++i) {
        auto label = ph::Label::createWithTTF(texts[i].first, "fonts/Marker Felt.ttf", 20);
        label->setName(partNames[i]);
        label->setColor(blue);
        label->setPosition(texts[i].second, b.height / 4 + 5);
        levelButton->addChild(label);
    }

    auto keys = ph::EventListenerKeyboard::create();
    // Acts on release of the back key and ignores the others.
    keys->onKeyReleased = [](ph::KeyCode code, ph::Event*) {
        if (code != ph::KeyCode::Back) return;
        xGetNative();
        ph::SceneDirector::getInstance().replaceScene(ph::HallScene::createScene());
    };
    ph::EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

void StarHallScene::newGame() {
    // Set before the scene is created, because the game layer builds its board and labels from
    // these globals.
    grade = 0;
    level = 1;
    starReviveNum = 3;
    // The old save goes and the new board's lands in one transaction.
    auto& store = ph::SettingsStore::getInstance();
    const bool batch = store.beginBatch();
    storeInt(kLevelStartGradeKey, 0);
    // With the flag cleared before createScene, the old game is no longer marked as one to
    // continue when the new layer starts.
    storeBool(kArchiveKey, false);
    ph::SceneDirector::getInstance().replaceScene(StarGameLayer::createScene());
    if (batch) store.commitBatch();
}

void StarHallScene::continueGame() {
    if (hadArchive_) {
        auto& store = ph::SettingsStore::getInstance();
        // The new layer stores its board again during init, and the batch holds those writes
        // together.
        const bool batch = store.beginBatch();
        ph::SceneDirector::getInstance().replaceScene(StarGameLayer::createScene());
        if (batch) store.commitBatch();
        return;
    }
    // Without a saved game a tip opens instead. This check keeps repeated clicks from stacking
    // several; the tip's callback allows the next one.
    if (tipOpen_) return;
    storeInt(kLockedTipKey, 0);
    auto tip = StarPassLevelLayer::create([this] { tipOpen_ = false; });
    if (!tip) return;
    // Set only after the tip was really created, or a failed one would block the button for good.
    tipOpen_ = true;
    addChild(tip, 10);
}

void StarHallScene::openLevelMode() {
    ph::SceneDirector::getInstance().replaceScene(StarLevel::createScene());
}

}  // namespace star
