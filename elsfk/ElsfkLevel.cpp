// The level map of level mode: a tall scrolling map of 100 level buttons and the task dialog.
#include "elsfk/ElsfkLevel.h"

#include <algorithm>
#include <cmath>

#include "elsfk/ElsfkDefine.h"
#include "elsfk/ElsfkFinishTipsLayer.h"
#include "elsfk/ElsfkGamesScence.h"
#include "elsfk/ElsfkGlobals.h"
#include "elsfk/ElsfkHallScene.h"
#include "elsfk/ElsfkKeys.h"
#include "elsfk/ElsfkUi.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"

using namespace ph;
using namespace elsfk;

namespace {

// Builds the scrolling level map, handles taps and drags on it, and opens the task dialog that
// leads to the play screen. Buttons are found again by the name "level_" plus their number, so
// drawing, hit testing and press feedback all depend on that name. A touch becomes either a drag,
// which moves the map within its limits, or a tap, which passes through buttonAt, enterGame and
// tesk. While task_ is set, the map takes no touches and Back closes the dialog first.
constexpr float kWidth = 540;
constexpr float kScreenHeight = 960;
// Height of the first button above the map's bottom edge; levels climb upwards from there.
constexpr float kFirstY = 150;

}  // namespace

RefPtr<Scene> ElsfkLevel::createScene() {
    return sceneOf<ElsfkLevel>();
}

RefPtr<ElsfkLevel> ElsfkLevel::create() {
    return createNode<ElsfkLevel>();
}

Vec2 ElsfkLevel::buttonPlace(int n) {
    // The horizontal place repeats every four buttons: middle, left quarter, middle, right quarter.
    const float xs[4] = {kWidth / 2, kWidth / 4 + 30, kWidth / 2, kWidth * 3 / 4 - 30};
    // Levels count from 1, and a smaller n would index before the array. Level 6 takes xs[5 % 4] =
    // xs[1] = 165 and sits five spacings above level 1.
    return Vec2(xs[(n - 1) % 4], kFirstY + (n - 1) * kSpacing);
}

bool ElsfkLevel::init() {
    if (!Layer::init()) return false;
    setName("ElsfkLevel");
    SettingsStore& store = SettingsStore::getInstance();
    // Keeps a stored value of 0 or one beyond the last button usable, so exactly one button
    // matches maxLevel_ below and carries the player marks.
    maxLevel_ = std::clamp(store.getIntegerForKey(kMaxLevelKey, 1), 1, kButtons);
    const bool role = store.getBoolForKey(kRoleKey, true);

    auto map = Node::create();
    map->setName("levelMap");
    float y = 0;
    for (int i = 0; i < 8; ++i) {
        auto bg = Sprite::create(i % 2 == 0 ? "picture/level/level_bg1.jpg" : "picture/level/level_bg2.jpg");
        bg->setAnchorPoint({0, 0});
        bg->setPosition(0, y);
        y += bg->getContentSize().height;
        map->addChild(bg, -1);
    }
    // The map must reach at least half a screen above the last button. Otherwise the lower limit
    // in clampMapY would stop the map before that button could be centred.
    mapHeight_ = std::max(y, buttonPlace(kButtons).y + kScreenHeight / 2);
    map->setContentSize(Size(kWidth, mapHeight_));

    for (int n = 1; n <= kButtons; ++n) {
        const Vec2 at = buttonPlace(n);
        auto button =
            Sprite::create(n <= maxLevel_ ? "picture/level/button1.png" : "picture/level/button1_1.png");
        button->setName("level_" + std::to_string(n));
        button->setTag(n);
        button->setPosition(at);
        button->setScale(0.75f);
        if (n > maxLevel_) button->setColor(Color3B(150, 150, 150));
        const Size bs = button->getContentSize();
        auto number = LabelAtlas::create(std::to_string(n), "picture/level/00-9.png", 27, 36, '0');
        // The number is a child of the button, so its place is given in the button's own unscaled
        // coordinates.
        number->setAnchorPoint({0.5f, 0.5f});
        number->setPosition(bs.width / 2, bs.height / 2);
        button->addChild(number);
        map->addChild(button, 1);
        if (n == maxLevel_) {
            auto pin = Sprite::create("picture/level/sprite1.png");
            pin->setName("currentMark");
            pin->setPosition(at.x, at.y + 70);
            map->addChild(pin, 2);
            auto man = Sprite::create(role ? "picture/level/man.png" : "picture/level/wuman.png");
            man->setName("player");
            man->setPosition(at.x + 70, at.y + 30);
            map->addChild(man, 2);
        }
        // Only levels below the highest unlocked one get stars and a dotted trail to the next
        // button, and none after 75 does. With maxLevel_ at 4, levels 1 to 3 are decorated and the
        // last trail ends at level 4.
        if (n < maxLevel_ && n <= 75) {
            const Vec2 offsets[3] = {{-25, -30}, {0, -40}, {25, -30}};
            for (const Vec2& o : offsets) {
                auto star = Sprite::create("picture/level/un_star.png");
                star->setScale(0.75f);
                star->setPosition(at.x + o.x, at.y + o.y);
                map->addChild(star, 2);
            }
            const Vec2 next = buttonPlace(n + 1);
            // Fractions of the way to the next button. From level 1 at x 270 to level 2 at x 165
            // the dots fall at x 235, 217.5 and 200.
            const float parts[3] = {2.0f / 6, 3.0f / 6, 4.0f / 6};
            const float scales[3] = {0.5f, 0.25f, 0.75f};
            for (int k = 0; k < 3; ++k) {
                auto dot = Sprite::create("picture/level/star.png");
                dot->setScale(scales[k]);
                dot->setPosition(at.x + (next.x - at.x) * parts[k], at.y + (next.y - at.y) * parts[k]);
                map->addChild(dot, 0);
            }
        }
    }
    addChild(map);
    map_ = map.get();
    map_->setPosition(0, 0);
    // Aims to bring the highest unlocked button to mid-screen, at height 480. For level 1 the
    // target is 480 - 150 = 330, which scrollTo clamps to 0, so the map stays at its bottom.
    scrollTo(kScreenHeight / 2 - buttonPlace(maxLevel_).y, 1.0f);

    auto touch = EventListenerTouchOneByOne::create();
    touch->onTouchBegan = [this](Touch* t, Event*) {
        if (task_) return false;
        touchStart_ = t->getLocation();
        mapStartY_ = map_->getPositionY();
        dragged_ = false;
        pressed_ = buttonAt(touchStart_);
        // A locked button is treated as no button, so it shows no press feedback.
        if (pressed_ > maxLevel_) pressed_ = 0;
        showPressed(true);
        return true;
    };
    touch->onTouchMoved = [this](Touch* t, Event*) {
        const float dy = t->getLocation().y - touchStart_.y;
        // Up to 10 units of vertical movement still count as a tap. Once past that, the touch
        // stays a drag even if the finger returns, and the button is released.
        if (std::fabs(dy) > 10 && !dragged_) {
            dragged_ = true;
            showPressed(false);
        }
        if (!dragged_) return;
        // Stops the opening scroll, which would otherwise keep moving the map against the finger.
        map_->stopAllActions();
        // Computed from the positions at touch start rather than step by step, so clamping adds up
        // no error. A 100 unit drag moves the map 150.
        map_->setPositionY(clampMapY(mapStartY_ + 1.5f * dy));
    };
    touch->onTouchEnded = [this](Touch* t, Event*) {
        showPressed(false);
        if (dragged_) return;
        // showPressed(false) has already reset pressed_ to 0, so the level is looked up again at
        // the point of release. The range test drops both misses (0) and locked levels.
        const int n = buttonAt(t->getLocation());
        if (n >= 1 && n <= maxLevel_) enterGame(n);
    };
    touch->onTouchCancelled = [this](Touch*, Event*) { showPressed(false); };
    EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(touch, this);

    auto keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [this](KeyCode k, Event*) {
        if (k != KeyCode::Back && k != KeyCode::Escape) return;
        if (task_) {
            task_->removeFromParent();
            task_ = nullptr;
            return;
        }
        SceneDirector::getInstance().replaceScene(ElsfkHallScene::createScene());
    };
    EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

// Releasing restores the unlocked picture and forgets the button. That is right only because
// pressed_ never holds a locked level when this is called.
void ElsfkLevel::showPressed(bool pressed) {
    if (pressed_ < 1) return;
    if (auto* b = dynamic_cast<Sprite*>(map_->getChildByName("level_" + std::to_string(pressed_))))
        b->setTexture(pressed ? "picture/level/button1_1.png" : "picture/level/button1.png");
    if (!pressed) pressed_ = 0;
}

float ElsfkLevel::clampMapY(float y) const {
    // At 0 the map's bottom edge meets the screen's; at the lower limit the top edges meet. A map
    // 5000 high may move between -4040 and 0. The height must be at least 960, or the clamp limits
    // would cross.
    return std::clamp(y, kScreenHeight - mapHeight_, 0.0f);
}

void ElsfkLevel::scrollTo(float mapY, float seconds) {
    map_->stopAllActions();
    map_->runAction(MoveTo::create(seconds, Vec2(0, clampMapY(mapY))));
}

int ElsfkLevel::buttonAt(Vec2 world) const {
    // Converting into map space accounts for the scroll, so the button boxes can be tested
    // directly. Locked buttons are returned too; callers filter them.
    const Vec2 p = map_->convertToNodeSpace(world);
    for (int n = 1; n <= kButtons; ++n) {
        Node* b = map_->getChildByName("level_" + std::to_string(n));
        if (b && b->getBoundingBox().containsPoint(p)) return n;
    }
    return 0;
}

void ElsfkLevel::enterGame(int level) {
    // The map can show more buttons than there are playable levels. Beyond the last one only the
    // tips layer opens, and the stored present level is left alone.
    if (level > ElsfkDefine::kLevels) {
        addChild(ElsfkFinishTipsLayer::create(), 100);
        return;
    }
    SettingsStore& store = SettingsStore::getInstance();
    store.setIntegerForKey(kPresentLevelKey, std::max(1, level));
    store.flush();
    tesk(level);
}

void ElsfkLevel::tesk(int level) {
    if (task_) task_->removeFromParent();
    RefPtr<Node> dialog = LayoutLoader::createNode("task/task.ExportJson");
    if (!dialog) {
        ph::log("elsfk: the task dialog \"task/task.ExportJson\" is missing or broken; starting the level");
        // Without the dialog the level starts at once. Only the dialog's start button sets
        // selectGameType here, so this path relies on the value already there.
        SceneDirector::getInstance().replaceScene(ElsfkGamesScence::createScene());
        return;
    }
    dialog->setName("task");
    const ElsfkLevelGoal* g = ElsfkDefine::levelGoal(level);
    setText(dialog, "levels", std::to_string(level));
    // A level without a goal entry shows a count of 0.
    setText(dialog, "countDele", std::to_string(g ? g->goalCount : 0));
    const bool rowsGoal = ElsfkDefine::isRowsLevel(level);
    setShown(dialog, "hang", rowsGoal);
    setShown(dialog, "specicalBlock", !rowsGoal);
    setShown(dialog, "block", !rowsGoal);
    onClick(dialog, "startGame", [] {
        selectGameType = 1;
        SceneDirector::getInstance().replaceScene(ElsfkGamesScence::createScene());
    });
    onClick(dialog, "back", [this] {
        if (!task_) return;
        Node* t = task_;
        // Cleared before the removal, because the dialog, and this callback with it, may be
        // destroyed by removeFromParent. A second press then finds null and stops.
        task_ = nullptr;
        t->removeFromParent();
    });
    auto modal = EventListenerTouchOneByOne::create();
    // Claims and swallows touches that reach the dialog, so they do not pass on to the map
    // beneath.
    modal->setSwallowTouches(true);
    modal->onTouchBegan = [](Touch*, Event*) { return true; };
    EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(modal, dialog.get());
    addChild(dialog, 50);
    task_ = dialog.get();
}
