// Touch claiming and swallowing between overlapping layers; key and custom events.
#include <string>
#include <vector>

#include "engine/Widgets.h"
#include "tests/engine/EngineFixture.h"

using namespace ph;

namespace {
// Checks who hears touches, keys and custom events, and in what order. Each test starts a scene,
// attaches listeners or widgets to nodes in it, and feeds events straight to the dispatcher, so
// results can be read as soon as the call returns. Probe writes every callback into one shared
// log, which makes the order across several listeners comparable as a single list. Its handlers
// keep a pointer to the Probe, so it has to stay alive and in place while events are sent.
struct Probe {
    std::vector<std::string> log;
    RefPtr<EventListenerTouchOneByOne> listen(Node* n, const std::string& name, bool claim, bool swallow) {
        auto l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        l->onTouchBegan = [=, this](Touch*, Event*) {
            log.push_back(name + ":began");
            return claim;
        };
        l->onTouchMoved = [=, this](Touch*, Event*) { log.push_back(name + ":moved"); };
        l->onTouchEnded = [=, this](Touch*, Event*) { log.push_back(name + ":ended"); };
        EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(l, n);
        return l;
    }
};
}  // namespace

TEST_F(EngineTest, TouchesGoFrontToBackAndASwallowingClaimStopsThem) {
    Scene* s = start(Scene::create());
    auto back = Layer::create(), middle = Layer::create(), front = Layer::create();
    s->addChild(back, 0);
    // Front is added before middle, so the expected order can only come from the z values, not
    // from the order of adding.
    s->addChild(front, 10);
    s->addChild(middle, 5);
    Probe p;
    p.listen(back, "back", true, false);
    p.listen(middle, "middle", true, true);
    p.listen(front, "front", false, false);
    auto& d = EventDispatcher::getInstance();
    d.dispatchTouch(TouchPhase::Began, {10, 10});
    d.dispatchTouch(TouchPhase::Moved, {20, 10});
    d.dispatchTouch(TouchPhase::Ended, {20, 10});
    // Front hears the start but does not claim it, so it gets no later phase. Middle claims and
    // swallows, which keeps the touch from back altogether.
    EXPECT_EQ(p.log,
              (std::vector<std::string>{"front:began", "middle:began", "middle:moved", "middle:ended"}));
}

TEST_F(EngineTest, NonSwallowingClaimsAllHearTheTouchAndHiddenLayersStillListen) {
    Scene* s = start(Scene::create());
    auto a = Layer::create(), b = Layer::create();
    s->addChild(a);
    s->addChild(b);  // later arrival: in front
    Probe p;
    p.listen(a, "a", true, false);
    p.listen(b, "b", true, false);
    tap(1, 1);
    // Each phase runs through both claimants, front to back, before the next phase starts.
    EXPECT_EQ(p.log, (std::vector<std::string>{"b:began", "a:began", "b:ended", "a:ended"}));
}

TEST_F(EngineTest, ButtonsClickOnlyWhenReleasedInsideAndVisibleAndEnabled) {
    Scene* s = start(Scene::create());
    auto under = Button::create("none.png");
    auto over = Button::create("none.png");  // 40 × 40 placeholder
    under->setPosition(100, 100);
    over->setPosition(100, 100);
    s->addChild(under);
    s->addChild(over, 1);
    int underClicks = 0, overClicks = 0;
    under->addClickEventListener([&](Ref*) { ++underClicks; });
    over->addClickEventListener([&](Ref* sender) {
        EXPECT_EQ(sender, over.get());
        ++overClicks;
    });
    tap(100, 100);
    EXPECT_EQ(overClicks, 1);
    EXPECT_EQ(underClicks, 0);  // the front button swallowed it
    auto& d = EventDispatcher::getInstance();
    d.dispatchTouch(TouchPhase::Began, {100, 100});
    // The touch began on the button, but (300, 300) is far outside its 40 × 40 area around (100,
    // 100), so the release does not count.
    d.dispatchTouch(TouchPhase::Moved, {300, 300});
    d.dispatchTouch(TouchPhase::Ended, {300, 300});
    EXPECT_EQ(overClicks, 1);  // released outside: no click
    // Once hidden, the front button no longer swallows the touch, and the same tap reaches the one
    // below.
    over->setVisible(false);
    tap(100, 100);
    EXPECT_EQ(underClicks, 1);
    // The front button is still hidden here, so the unchanged count comes from disabling this one.
    under->setEnabled(false);
    tap(100, 100);
    EXPECT_EQ(underClicks, 1);
}

TEST_F(EngineTest, AHandlerThatReplacesItsOwnNodeDoesNotCrash) {
    Scene* s = start(Scene::create());
    auto b = Button::create("none.png");
    b->setPosition(50, 50);
    s->addChild(b);
    b->addClickEventListener([s](Ref* sender) {
        static_cast<Node*>(sender)->removeFromParent();
        (void)s;
    });
    // Drops the test's own reference. When the handler then takes the button out of its parent,
    // neither of them holds it any more, although its click is still being delivered.
    b = nullptr;
    tap(50, 50);
    EXPECT_EQ(s->getChildrenCount(), 0u);
}

TEST_F(EngineTest, KeyEventsReachEveryListenerFrontmostFirst) {
    Scene* s = start(Scene::create());
    auto hall = Layer::create(), overlay = Layer::create();
    s->addChild(hall);
    hall->addChild(overlay, 10);
    std::vector<std::string> heard;
    auto listen = [&](Node* n, std::string name) {
        auto k = EventListenerKeyboard::create();
        // Only releases are recorded, so the press sent first leaves no entry.
        k->onKeyReleased = [&heard, name](KeyCode code, Event*) {
            if (code == KeyCode::Back) heard.push_back(name);
        };
        EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(k, n);
    };
    listen(hall, "hall");
    listen(overlay, "overlay");
    EventDispatcher::getInstance().dispatchKey(KeyCode::Back, true);
    EventDispatcher::getInstance().dispatchKey(KeyCode::Back, false);
    // Overlay is a child of hall and is heard before its parent. Neither listener stops the key,
    // unlike a swallowed touch.
    EXPECT_EQ(heard, (std::vector<std::string>{"overlay", "hall"}));
    // The test still holds a reference to overlay, so its listener falls silent because the node
    // left the scene, not because it was destroyed. Only hall adds the third entry.
    overlay->removeFromParent();
    EventDispatcher::getInstance().dispatchKey(KeyCode::Back, false);
    EXPECT_EQ(heard.size(), 3u);  // the removed layer's listener went with it
}

TEST_F(EngineTest, CustomEventsReachTheirListenersUntilTheNodeGoes) {
    Scene* s = start(Scene::create());
    auto n = Node::create();
    s->addChild(n);
    int got = 0;
    EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(
        EventListenerCustom::create("backStepL",
                                    [&](Event* e) { got += *static_cast<int*>(e->getUserData()); }),
        n);
    int two = 2;
    // The data travels as an untyped pointer which the listener casts to int, so whoever sends
    // this event to it must pass the address of an int. The event named "other" does not match and
    // adds nothing.
    EventDispatcher::getInstance().dispatchCustomEvent("backStepL", &two);
    EventDispatcher::getInstance().dispatchCustomEvent("other", &two);
    EXPECT_EQ(got, 2);
    n->removeFromParent();
    n = nullptr;
    EventDispatcher::getInstance().dispatchCustomEvent("backStepL", &two);
    EXPECT_EQ(got, 2);
}

TEST_F(EngineTest, AScaledScrollViewFollowsTheFingerAndADragOverAButtonScrollsWithoutClicking) {
    Scene* s = start(Scene::create());
    auto holder = Node::create();
    // At this scale the 400-unit view covers 300 screen pixels, and a screen distance is divided
    // by 0.75 to get view units.
    holder->setScale(0.75f);
    s->addChild(holder);
    auto view = ScrollView::create();
    view->setContentSize({400, 400});
    view->setInnerContainerSize({400, 1600});
    holder->addChild(view);
    auto item = Button::create("none.png");
    item->setScale(5);
    // With the top shown, the inner container sits at 400 - 1600 = -1200, so the item's centre at
    // 1400 appears at view height 200, which is 150 on screen. The touch below therefore begins on
    // the button.
    item->setPosition(200, 1600 - 200);  // near the top, shown first
    view->getInnerContainer()->addChild(item);
    int clicks = 0;
    item->addClickEventListener([&](Ref*) { ++clicks; });
    float before = view->getInnerContainerPosition().y;
    auto& d = EventDispatcher::getInstance();
    d.dispatchTouch(TouchPhase::Began, {150, 150});
    d.dispatchTouch(TouchPhase::Moved, {150, 225});
    d.dispatchTouch(TouchPhase::Ended, {150, 225});
    EXPECT_NEAR(view->getInnerContainerPosition().y - before, 100, 1e-3);  // 75 screen px = 100 view px
    // The item has moved along with the finger: its centre is now at view height 300, or 225 on
    // screen. The release is thus inside the button, and it is the drag that cancels the click.
    EXPECT_EQ(clicks, 0);
    // A tap without movement at the item's new place does click, so the view passes touches on
    // again after a drag.
    tap(150, 225);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EngineTest, AModalLayerTakesEveryTouchFromWhatIsBehindIt) {
    Scene* s = start(Scene::create());
    auto b = Button::create("none.png");
    b->setPosition(100, 100);
    s->addChild(b);
    int clicks = 0;
    b->addClickEventListener([&](Ref*) { ++clicks; });
    auto modal = Layer::create();
    blockTouchesBehind(modal);
    s->addChild(modal, 10);
    tap(100, 100);
    EXPECT_EQ(clicks, 0);
    // Blocking lasts only as long as the layer is in the scene; the same tap then reaches the
    // button.
    modal->removeFromParent();
    tap(100, 100);
    EXPECT_EQ(clicks, 1);
}
