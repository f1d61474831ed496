// The 2048 overlays.
#include "tzfe/TzfeDialogs.h"

#include <algorithm>
#include <climits>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "tzfe/TzfeKeys.h"

namespace tzfe {
namespace {

// The numbers of the game-over panel end short of their captions on the left and the frame on the right.
constexpr float kPanelNumberWidth = 260;

ph::Size screenSize() {
    return ph::SceneDirector::getInstance().getVisibleSize();
}

// Children are placed in the picture's own unscaled size, taken from getContentSize, and shrink
// with the panel. At x = 400 in a picture 800 wide, a child stays on the centre line.
ph::RefPtr<ph::Sprite> centredPanel(const std::string& picture) {
    const ph::Size s = screenSize();
    auto panel = ph::Sprite::create(picture);
    panel->setPosition(s.width / 2, s.height / 2);
    panel->setScale(0.75f);
    return panel;
}

ph::RefPtr<ph::Button> button(const std::string& name, const std::string& normal, const std::string& pressed,
                              float x, float y) {
    auto b = ph::Button::create(normal, pressed);
    b->setName(name);
    b->setPosition(x, y);
    return b;
}

ph::RefPtr<ph::Label> text(const std::string& s, float size, ph::Color3B color, float x, float y) {
    auto l = ph::Label::createWithSystemFont(s, "", size);
    l->setColor(color);
    l->setPosition(x, y);
    return l;
}

}  // namespace

// Base of the three overlays below: the caller hangs a panel on the layer and adds the layer to
// the screen last. showFreePropOffer and showExitDialog detect an open copy by this name, and
// removeOverlay finds it the same way, so the string must match in all those places.
ph::RefPtr<ph::Layer> makeCurtain(const std::string& name) {
    // The translucent colour is a child of its own, so its opacity does not carry over to the panel.
    auto layer = ph::Layer::create();
    layer->setName(name);
    layer->addChild(ph::LayerColor::create({60, 80, 60, 80}), -1);
    ph::blockTouchesBehind(layer.get());
    return layer;
}

// Index i ties together props[i], onProp[i] and the returned badge, so all three keep the order
// bomb, reorder, undo that TzfeScreen relies on. The returned pointers own nothing; the screen's
// child list keeps the badges alive.
std::array<ph::Label*, 3> addPropButtons(ph::Node* screen, float w, float h,
                                         std::function<void(ph::Ref*)> onStop,
                                         std::array<std::function<void(ph::Ref*)>, 3> onProp) {
    auto button = [](const std::string& name, const std::string& normal, const std::string& pressed, float x,
                     float y, float scale) {
        auto b = ph::Button::create(normal, pressed);
        b->setName(name);
        b->setPosition(x, y);
        b->setScale(scale);
        return b;
    };
    auto stop = button("stop", "tzfe_gameScene/stop.png", "tzfe_gameScene/stop_1.png", w - 45, h - 220, 0.5f);
    stop->addClickEventListener(std::move(onStop));
    screen->addChild(stop, 1);
    struct Prop {
        const char* name;
        const char* normal;
        const char* pressed;
        float dx;
    };
    // The offsets set the buttons 100 apart around a quarter of the width: on a screen 640 wide
    // they stand at 85, 185 and 285.
    const Prop props[3] = {
        {"boom", "tzfe_gameScene/daoju1.png", "tzfe_gameScene/daoju1_1.png", -75},
        {"reorder", "tzfe_gameScene/daoju2.png", "tzfe_gameScene/daoju2_1.png", 25},
        {"undo", "tzfe_gameScene/daoju3.png", "tzfe_gameScene/daoju3.png", 125},
    };
    std::array<ph::Label*, 3> badges{};
    for (size_t i = 0; i < 3; ++i) {
        const Prop& p = props[i];
        auto b = button(p.name, p.normal, p.pressed, w / 4 + p.dx, h - 150, 0.75f);
        b->addClickEventListener(std::move(onProp[i]));
        screen->addChild(b, 1);
        auto dot = ph::Sprite::create("tzfe_gameScene/green_dot.png");
        // The dot sits 40 right of the button's centre. Orders 1, 2 and 3 stack button, dot and
        // number, so the count is drawn on top.
        dot->setPosition(w / 4 + p.dx + 40, h - 135);
        dot->setScale(0.75f);
        screen->addChild(dot, 2);
        auto badge = ph::Label::createWithSystemFont("0", "", 20);
        badge->setName(std::string(p.name) + "_count");
        badge->setColor(ph::Color3B::WHITE);
        badge->setPosition(w / 4 + p.dx + 40, h - 132);
        badges[i] = badge.get();
        screen->addChild(badge, 3);
    }
    return badges;
}

bool removeOverlay(ph::Node* screen, const std::string& name) {
    ph::Node* child = screen->getChildByName(name);
    if (!child) return false;
    child->removeFromParent();
    return true;
}

// While an offer is open the call does nothing and the new onAccept is dropped. Accepting does not
// close the overlay by itself; the callback has to, as TzfeScreen::showAdLayer does with
// removeOverlay.
void showFreePropOffer(ph::Node* screen, const std::string& offerText, std::function<void()> onAccept) {
    if (screen->getChildByName("AdLayer")) return;
    auto curtain = makeCurtain("AdLayer");
    auto panel = centredPanel("tzfe_propLayer/tk_bg.png");
    const ph::Size p = panel->getContentSize();
    auto tips = ph::Sprite::create("tzfe_propLayer/need_tips.png");
    tips->setPosition(p.width / 2, p.height - 40);
    panel->addChild(tips);
    panel->addChild(text(offerText, 30, ph::Color3B::BLACK, p.width / 2, p.height / 2 + 80));
    auto accept = button("need_but", "tzfe_propLayer/need_but.png", "tzfe_propLayer/need_but1.png",
                         p.width / 2, p.height / 2 - 60);
    accept->addClickEventListener([onAccept](ph::Ref*) { onAccept(); });
    panel->addChild(accept);
    // A plain pointer, because the close button is a descendant of the curtain: a RefPtr held by
    // its listener would form a cycle and keep the whole overlay alive.
    ph::Node* layer = curtain.get();
    auto close =
        button("prop_close", "isContinue/back.png", "isContinue/back1.png", p.width - 50, p.height - 50);
    close->addClickEventListener([layer](ph::Ref*) { layer->removeFromParent(); });
    panel->addChild(close);
    curtain->addChild(panel);
    screen->addChild(curtain, 10);
}

// Order 15 draws it above an open offer (10) or game-over layer (5). Confirming leaves the dialog
// in place; TzfeScreen replaces the whole scene instead.
void showExitDialog(ph::Node* screen, std::function<void()> onConfirm) {
    if (screen->getChildByName("ExitLayer")) return;
    auto curtain = makeCurtain("ExitLayer");
    auto panel = centredPanel("tzfe_exitLayer/tk_bg.png");
    const ph::Size p = panel->getContentSize();
    auto logo = ph::Sprite::create("tzfe_exitLayer/esc_logo1.png");
    logo->setPosition(p.width / 2, p.height - 50);
    panel->addChild(logo);
    panel->addChild(text("确定退出本局游戏吗?", 30, {42, 123, 186}, p.width / 2, p.height / 2 + 60));
    auto yes = button("exit_yes", "tzfe_exitLayer/yes.png", "tzfe_exitLayer/yes1.png", p.width / 2 + 100,
                      p.height / 2 - 50);
    yes->addClickEventListener([onConfirm](ph::Ref*) { onConfirm(); });
    panel->addChild(yes);
    ph::Node* layer = curtain.get();
    auto esc = button("exit_no", "tzfe_exitLayer/esc.png", "tzfe_exitLayer/esc1.png", p.width / 2 - 100,
                      p.height / 2 - 50);
    esc->addClickEventListener([layer](ph::Ref*) { layer->removeFromParent(); });
    panel->addChild(esc);
    curtain->addChild(panel);
    screen->addChild(curtain, 15);
}

void showGameOverPanel(ph::Node* screen, int best, int score,
                       std::function<void(const std::string&)> onButton) {
    auto curtain = makeCurtain("GameOverLayer");
    auto panel = centredPanel("tzfe_overLayer/over_bg1.png");
    const ph::Size p = panel->getContentSize();
    // Both coordinates of each number come from the panel's width.
    auto bestLabel = ph::LabelAtlas::create(std::to_string(best), "tzfe_overLayer/num1.png", 37, 47, '0');
    bestLabel->setName("over_best");
    // With digits 37 wide, seven take 259 and keep full size, while eight take 296 and shrink to
    // about 0.88.
    fitWidth(bestLabel.get(), 1.0f, kPanelNumberWidth);
    bestLabel->setPosition(p.width / 2 + 80, p.width / 2 + 85);
    panel->addChild(bestLabel);
    auto scoreLabel = ph::LabelAtlas::create(std::to_string(score), "tzfe_overLayer/num1.png", 37, 47, '0');
    scoreLabel->setName("over_score");
    fitWidth(scoreLabel.get(), 1.0f, kPanelNumberWidth);
    scoreLabel->setPosition(p.width / 2 + 80, p.width / 2 - 110);
    panel->addChild(scoreLabel);
    curtain->addChild(panel);
    auto back = button("back", "tzfe_overLayer/back.png", "tzfe_overLayer/back_1.png", p.width / 2 - 100,
                       p.height / 2 - 150);
    auto again = button("again", "tzfe_overLayer/newgame.png", "tzfe_overLayer/newgame_1", p.width / 2 + 100,
                        p.height / 2 - 150);
    // One listener serves both buttons and tells them apart by the sender's name, which must match
    // the strings compared in TzfeScreen::gameOverBtnCallBack.
    for (ph::Button* b : {back.get(), again.get()}) {
        b->addClickEventListener(
            [onButton](ph::Ref* sender) { onButton(static_cast<ph::Node*>(sender)->getName()); });
    }
    curtain->addChild(back);
    curtain->addChild(again);
    screen->addChild(curtain, 5);
}

// Only the returned value is corrected, the store keeps what it held: with most = 99, a stored -3
// reads as 0 and 150 as 99.
int readShown(const std::string& key, int most) {
    const int stored = ph::SettingsStore::getInstance().getIntegerForKey(key);
    const int shown = std::clamp(stored, 0, most);
    if (shown != stored) ph::logOnce("2048: \"%s\" holds %d; shown as %d", key.c_str(), stored, shown);
    return shown;
}

// With 3 bombs stored and one armed, the first entry is 2. The outer max covers a stored 0 with a
// bomb armed, which would otherwise give -1.
std::array<int, 3> readShownProps(bool bombArmed) {
    return {std::max(0, readShown(kBombKey, INT_MAX) - (bombArmed ? 1 : 0)), readShown(kReorderKey, INT_MAX),
            readShown(kUndoKey, INT_MAX)};
}

// Only the text is capped: for a count of 120 the badge reads 99 and the caller still holds 120.
void showPropCount(ph::Label* badge, int count) {
    badge->setString(std::to_string(std::min(count, kMaxShownProps)));
}

// The scale depends on the current text, so call this again after each setString. A label 154 wide
// at scale 1 with maxWidth 126 gets 126 / 154, about 0.82. A width of 0 with a positive limit
// takes the plain scale, so nothing is divided by zero.
void fitWidth(ph::Node* label, float scale, float maxWidth) {
    const float w = label->getContentSize().width;
    label->setScale(w * scale > maxWidth ? maxWidth / w : scale);
}

float boardSide() {
    return screenSize().width - 50;
}

}  // namespace tzfe
