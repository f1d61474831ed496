// The desktop host: ads only recorded, the interval positive, and the hall's back key leaves on a second
// press.
#include "app/DesktopHost.h"
#include "app/Games.h"
#include "hall/GameRegistry.h"
#include "hall/HallScene.h"
#include "hall/PlatformBridge.h"
#include "tests/engine/EngineFixture.h"

using namespace ph;

namespace {
void backKey() {
    EventDispatcher::getInstance().dispatchKey(KeyCode::Back, true);
    EventDispatcher::getInstance().dispatchKey(KeyCode::Back, false);
    for (int i = 0; i < 2; ++i) SceneDirector::getInstance().mainLoop(1.0f / 60);
}
}  // namespace

TEST_F(EngineTest, DesktopBackLeavesOnASecondPressWithinTwoSecondsOnly) {
    DesktopHost host;
    setBridgeHost(&host);
    start(HallScene::createScene());
    auto& d = SceneDirector::getInstance();
    xPressBack();
    EXPECT_FALSE(d.hasEnded());
    EXPECT_NE(d.getRunningScene()->getChildByName("leave_hint"), nullptr);
    frames(60 * 3);  // too late: the next press only arms again
    xPressBack();
    EXPECT_FALSE(d.hasEnded());
    frames(60);
    xPressBack();
    EXPECT_TRUE(d.hasEnded());
    setBridgeHost(nullptr);
}

// Two back keys in a game's hall (an overlay over the collection hall or a scene of its own) leave the
// program running; the same two in the bare collection hall end it.
TEST_F(EngineTest, DesktopBackTwiceEndsOnlyInTheBareCollectionHall) {
    DesktopHost host;
    setBridgeHost(&host);
    registerGames();
    auto& d = SceneDirector::getInstance();
    for (const char* game : {"2048", "sudu", "hr", "elsfk", "star", "blockgo", "lianxian"}) {
        SCOPED_TRACE(game);
        d.reset();
        Scene* scene = start(HallScene::createScene());
        auto* hall = dynamic_cast<HallScene*>(scene->getChildren().front().get());
        ASSERT_NE(hall, nullptr);
        GameRegistry::open(game, hall);
        frames(2);
        backKey();
        backKey();
        EXPECT_FALSE(d.hasEnded());
    }
    d.reset();
    start(HallScene::createScene());
    backKey();
    EXPECT_FALSE(d.hasEnded());
    backKey();
    EXPECT_TRUE(d.hasEnded());
    setBridgeHost(nullptr);
}

TEST_F(EngineTest, DesktopAdsDoNothingButTheirRecordAndTheIntervalIsPositive) {
    DesktopHost host;
    setBridgeHost(&host);
    takeBridgeCalls();
    xGetBanner();
    xGetInsert(6);
    EXPECT_GT(xGetHallType(), 0);
    EXPECT_TRUE(Log::take().empty());
    EXPECT_EQ(takeBridgeCalls().size(), 3u);
    setBridgeHost(nullptr);
}
