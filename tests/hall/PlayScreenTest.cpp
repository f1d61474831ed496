// The play screens' base: the banner while on screen, the back key and the background step, on both node
// types a play screen is built on.
#include <string>
#include <vector>

#include "hall/PlatformBridge.h"
#include "hall/PlayScreen.h"
#include "tests/engine/EngineFixture.h"

using namespace ph;

namespace {

// Counts how often the base calls its two hooks. It adds no behaviour, so what the tests see comes
// from PlayScreen itself.
template <class Base>
class ProbeScreen : public PlayScreen<Base> {
  public:
    int backs = 0, stores = 0;

  protected:
    void onBackKey() override { ++backs; }
    void onStoreState() override { ++stores; }
};

// Taking empties the record, so each call returns only the names added since the previous one.
std::vector<std::string> bridgeNames() {
    std::vector<std::string> names;
    for (const BridgeCall& c : takeBridgeCalls()) names.push_back(c.name);
    return names;
}

template <class Base>
class PlayScreenTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = start(Scene::create());
        // Forgets the bridge calls made while starting up, so the banner calls seen later belong
        // to the probe screen.
        takeBridgeCalls();
    }
    // A new probe screen on the running scene.
    RefPtr<ProbeScreen<Base>> enter() {
        auto screen = createNode<ProbeScreen<Base>>();
        EXPECT_TRUE(screen);
        scene_->addChild(screen);
        return screen;
    }
    // The second argument false means released, the only key event that counts as the back key.
    static void release(KeyCode code) { EventDispatcher::getInstance().dispatchKey(code, false); }

    Scene* scene_ = nullptr;
};

using Bases = ::testing::Types<Layer, Scene>;
// Each test below runs twice, once per base. The fixture is a dependent base class there, which is
// why its members are reached through this->.
TYPED_TEST_SUITE(PlayScreenTest, Bases);

}  // namespace

TYPED_TEST(PlayScreenTest, TheBannerIsShownOnEnteringAndClosedOnLeaving) {
    auto screen = this->enter();
    EXPECT_EQ(bridgeNames(), std::vector<std::string>{"xGetBanner"});
    // The screen stays alive after its removal because the test still holds a reference to it.
    screen->removeFromParent();
    EXPECT_EQ(bridgeNames(), std::vector<std::string>{"xCloseBanner"});
}

TYPED_TEST(PlayScreenTest, OnlyTheReleaseOfBackOrEscapeIsTheBackKey) {
    struct Case {
        KeyCode code;
        bool pressed;
        int backs;
    };
    const Case cases[] = {{KeyCode::Back, false, 1},
                          {KeyCode::Escape, false, 1},
                          {KeyCode::Back, true, 0},
                          {KeyCode::Left, false, 0},
                          {KeyCode::Space, false, 0}};
    for (const Case& c : cases) {
        // A new screen for each case starts its counters at zero. Removing it at the end keeps it
        // from hearing the keys of later cases.
        auto screen = this->enter();
        EventDispatcher::getInstance().dispatchKey(c.code, c.pressed);
        EXPECT_EQ(screen->backs, c.backs)
            << static_cast<int>(c.code) << (c.pressed ? " pressed" : " released");
        EXPECT_EQ(screen->stores, 0);
        screen->removeFromParent();
    }
}

TYPED_TEST(PlayScreenTest, AScreenEnteredAgainHearsEachKeyOnce) {
    auto screen = this->enter();
    screen->removeFromParent();
    this->scene_->addChild(screen);
    EXPECT_EQ(bridgeNames(), (std::vector<std::string>{"xGetBanner", "xCloseBanner", "xGetBanner"}));
    this->release(KeyCode::Back);
    // A listener added on each entry but not removed on leaving would count 2 here.
    EXPECT_EQ(screen->backs, 1);
}

TYPED_TEST(PlayScreenTest, TheBackgroundStepAndTheBackKeyReachOnlyAnEnteredScreen) {
    auto shown = this->enter();
    auto left = this->enter();
    // Cleanup is turned off, so leaving the scene must by itself stop both the key and the
    // background step.
    left->removeFromParentAndCleanup(false);
    // Created but never added to a scene, so creation alone must not register for anything.
    auto never = createNode<ProbeScreen<TypeParam>>();
    SceneDirector::getInstance().storeState();
    this->release(KeyCode::Back);
    for (auto* screen : {left.get(), never.get()}) {
        EXPECT_EQ(screen->stores, 0);
        EXPECT_EQ(screen->backs, 0);
    }
    // The screen still shown gets both events once, which proves that they were really sent and
    // that the zeros above mean something.
    EXPECT_EQ(shown->stores, 1);
    EXPECT_EQ(shown->backs, 1);
}
