// The level map.
#include "star/StarLevel.h"

#include <algorithm>
#include <cmath>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "star/StarGlobals.h"
#include "star/StarHallScene.h"
#include "star/StarKeys.h"
#include "star/StarLevelGame.h"
#include "star/StarLevels.h"
#include "star/StarPassLevelLayer.h"
#include "star/StarRules.h"

namespace star {

namespace {
// A glide eases out (rate 2) over this time.
constexpr float kGlideSeconds = 2.0f;
// A touch that moves less than this is a tap on a level button, not a drag.
constexpr float kTapSlop = 12;
}  // namespace

ph::RefPtr<ph::Scene> StarLevel::createScene() {
    return ph::sceneOf<StarLevel>();
}

// The highest level is settled first, because the lock pictures, scores, marker and opening scroll
// all depend on it. After init the map moves in three ways: the opening scroll action, drags
// through moveContainer, and the glides that update plays out.
bool StarLevel::init() {
    if (!Layer::init()) return false;
    setName("StarLevel");
    const ph::Size vis = visibleSize();
    const float W = vis.width, H = vis.height;

    maxLevel_ = readInt(kMaxLevelKey);
    if (maxLevel_ < 1 || maxLevel_ > kLevelCount) {
        // A stored 0 becomes level 1 without a log line, while 80 becomes 75 with one. The
        // corrected number is used here and not written back.
        int shown = std::clamp(maxLevel_, 1, kLevelCount);
        if (maxLevel_ != 0)
            ph::log("star: star_max_level %d is outside 1-75; the map shows %d", maxLevel_, shown);
        maxLevel_ = shown;
    }

    auto container = ph::Node::create();
    container->setName("level_map");
    container_ = container.get();
    addChild(container);
    // Ten pictures alternate, centred at H/2, 3H/2 and so on up to 19H/2, so the map is ten
    // screens high. clampContainer's lower end of -9 * H follows from this count.
    for (int k = 0; k < 5; ++k) {
        auto a = ph::Sprite::create("star/level/level_bg1.jpg");
        a->setPosition(W / 2, H / 2 + 2 * k * H);
        a->setScale(0.75f);
        container_->addChild(a, -1);
        auto b = ph::Sprite::create("star/level/level_bg2.jpg");
        b->setPosition(W / 2, H / 2 + (2 * k + 1) * H);
        b->setScale(0.75f);
        container_->addChild(b, -1);
    }

    const bool woman = readBool(kPlayerSelectedKey);
    for (int i = 1; i <= kLevelCount; ++i) {
        StarPoint at = levelMapPosition(i, W);
        // A locked level shows its lock, so the player sees how far the map is open.
        auto button = i <= maxLevel_
                          ? ph::Button::create("star/level/button1.png", "star/level/button1_1.png")
                          : ph::Button::create(kLockedPicture, kLockedPicture);
        // buttonAt and showPressed find the buttons by this name, so all three places must build
        // it alike.
        button->setName("level_" + std::to_string(i));
        button->setTag(i);
        button->setPosition({at.x, at.y - 10});
        button->setScale(0.75f);
        // Taps reach the buttons through the map's own touch handling, so a drag from a button scrolls.
        button->setTouchEnabled(false);
        container_->addChild(button, 1);
        auto number = ph::LabelAtlas::create(std::to_string(i), "star/level/00-9.png", 27, 36, '0');
        number->setName("level_number");
        number->setAnchorPoint({0.5f, 0.5f});
        number->setPosition({at.x, at.y});
        number->setScale(0.75f);
        container_->addChild(number, 2);
        // Scores are shown only below the highest level. The label is a child of the button, so it
        // is placed in the button's own coordinates and its 0.5 scale is multiplied by the
        // button's 0.75.
        if (i < maxLevel_) {
            const ph::Size bs = button->getContentSize();
            auto score = ph::LabelAtlas::create(std::to_string(readInt(levelGradeKey(i))),
                                                "star/level/00-9.png", 27, 36, '0');
            score->setName("level_score");
            score->setAnchorPoint({0.5f, 0.5f});
            score->setPosition({bs.width / 2, bs.height / 4 + 10});
            score->setScale(0.5f);
            button->addChild(score);
        }
        if (i == maxLevel_) {
            auto marker = ph::Sprite::create("star/level/sprite1.png");
            marker->setName("level_marker");
            // Marker and avatar stay off the next level's button, 120 pixels up the path.
            marker->setPosition(at.x, at.y + 42);
            marker->setScale(0.75f);
            container_->addChild(marker, 3);
            auto avatar = ph::Sprite::create(woman ? "star/level/wuman.png" : "star/level/man.png");
            avatar->setName("avatar");
            avatar->setPosition(at.x + 80, at.y + 10);
            avatar->setScale(0.75f);
            container_->addChild(avatar, 4);
        }
    }
    container_->runAction(ph::MoveBy::create(1.0f, {0, levelMapScroll(maxLevel_, H)}));

    auto touch = ph::EventListenerTouchOneByOne::create();
    touch->setSwallowTouches(true);
    touch->onTouchBegan = [this](ph::Touch* t, ph::Event*) {
        // While the tip is open the touch is not claimed, so the map neither scrolls nor opens a
        // level behind it.
        if (tip_) return false;
        touchStart_ = lastTouch_ = t->getLocation();
        lastDy_ = 0;
        travelled_ = 0;
        showPressed(buttonAt(touchStart_));
        return true;
    };
    touch->onTouchMoved = [this](ph::Touch* t, ph::Event*) {
        float dy = t->getLocation().y - lastTouch_.y;
        lastTouch_ = t->getLocation();
        lastDy_ = dy;
        // Distances add up without their sign: 8 up and 8 back down count as 16, which is a drag
        // although the finger is back where it began.
        travelled_ += std::fabs(dy);
        if (travelled_ >= kTapSlop) showPressed(0);
        moveContainer(dy);
    };
    touch->onTouchEnded = [this](ph::Touch* t, ph::Event*) {
        // The release may lie beyond the last reported move, so that last stretch counts too: 5
        // travelled plus 4 here is a tap, 5 plus 8 is a drag.
        float dy = t->getLocation().y - lastTouch_.y;
        showPressed(0);
        if (travelled_ + std::fabs(dy) < kTapSlop) {
            // buttonAt gives 0 between the buttons, and such a tap does nothing.
            if (int i = buttonAt(t->getLocation())) openLevel(i);
            return;
        }
        // A drag ends with one more step as long as its last move, on top of the glides still
        // running.
        container_->setPositionY(container_->getPositionY() + lastDy_);
        clampContainer();
    };
    touch->onTouchCancelled = [this](ph::Touch*, ph::Event*) { showPressed(0); };
    ph::EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(touch, this);

    auto keys = ph::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](ph::KeyCode code, ph::Event*) {
        if (code != ph::KeyCode::Back) return;
        if (tip_) {
            // The cast holds because openLevel is the one place that sets tip_ to a layer, and
            // that layer is a StarPassLevelLayer.
            static_cast<StarPassLevelLayer*>(tip_)->close();
            return;
        }
        ph::SceneDirector::getInstance().replaceScene(StarHallScene::createScene());
    };
    ph::EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(keys, this);
    scheduleUpdate();
    return true;
}

// The glides move the map by what their eased progress gained this frame (they add up, unlike moves
// that set a place); a glide never carries the map past its ends.
void StarLevel::update(float dt) {
    float shift = 0;
    for (Glide& g : glides_) {
        // Progress is the square root of the share of time run, fast at first and slow at the end.
        // A glide of 10 has covered 5 after 0.5 seconds and 10 after 2.
        float before = std::sqrt(g.elapsed / kGlideSeconds);
        // Capping the time makes the last progress exactly 1, so the gains of all frames add up to
        // dy however uneven the frames are.
        g.elapsed = std::min(g.elapsed + dt, kGlideSeconds);
        shift += g.dy * (std::sqrt(g.elapsed / kGlideSeconds) - before);
    }
    // Finished glides go only after their last gain has been added to shift.
    std::erase_if(glides_, [](const Glide& g) { return g.elapsed >= kGlideSeconds; });
    if (shift != 0) container_->setPositionY(container_->getPositionY() + shift);
    // This runs on every frame, also without a glide, so the opening scroll is held within the
    // ends as well.
    clampContainer();
}

// The map follows the finger at once and then glides the same distance again: a move of 10 ends up
// as 20 unless the glides are stopped or an end is reached.
void StarLevel::moveContainer(float dy) {
    const float H = visibleSize().height;
    container_->setPositionY(container_->getPositionY() + dy);
    // Each move adds its own glide to those still running; near either end of the map they all stop.
    glides_.push_back({dy, 0});
    // The position is tested before it is clamped. With H = 1000, -8100 and -900 drop all glides,
    // including the one just added, while -5000 keeps them.
    float y = container_->getPositionY();
    if (y < -8 * H || y >= -H) glides_.clear();
    clampContainer();
}

void StarLevel::clampContainer() {
    const float H = visibleSize().height;
    // At 0 the lowest picture fills the screen, at -9 * H the tenth; beyond either there is no
    // background.
    container_->setPositionY(std::clamp(container_->getPositionY(), -9 * H, 0.0f));
}

int StarLevel::buttonAt(ph::Vec2 world) const {
    // The buttons' boxes are in the container's coordinates, so the point is converted first and
    // the current scroll needs no further correction.
    ph::Vec2 local = container_->convertToNodeSpace(world);
    for (int i = 1; i <= kLevelCount; ++i) {
        ph::Node* b = container_->getChildByName("level_" + std::to_string(i));
        if (b && b->getBoundingBox().containsPoint(local)) return i;
    }
    return 0;
}

// The map takes the touches itself, so it shows the pressed picture of the button under the finger.
void StarLevel::showPressed(int levelNumber) {
    // onTouchMoved calls this for every move once a drag is recognised, so an unchanged number
    // must cost nothing.
    if (levelNumber == pressed_) return;
    for (int i : {pressed_, levelNumber}) {
        // 0 stands for no button, and locked buttons are skipped because either picture loaded
        // below would replace their lock.
        if (i < 1 || i > maxLevel_) continue;
        if (auto* b = dynamic_cast<ph::Button*>(container_->getChildByName("level_" + std::to_string(i))))
            b->loadTextureNormal(i == levelNumber ? "star/level/button1_1.png" : "star/level/button1.png");
    }
    pressed_ = levelNumber;
}

void StarLevel::openLevel(int levelNumber) {
    if (levelNumber <= maxLevel_) {
        // The level must be stored before the scene is created, since the game's init reads it
        // from the settings.
        storeInt(kCurrentLevelKey, levelNumber);
        ph::SceneDirector::getInstance().replaceScene(StarLevelGame::createScene());
        return;
    }
    storeInt(kLockedTipKey, 1);
    // The tip's callback clears tip_, which lets the map take touches again and gives the back key
    // its way to the hall. If no tip could be made, tip_ stays null and the map remains usable.
    auto tip = StarPassLevelLayer::create([this] { tip_ = nullptr; });
    if (!tip) return;
    tip_ = tip.get();
    addChild(tip, 10);
}

}  // namespace star
