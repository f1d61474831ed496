// The desktop host: ads only recorded, the interval positive, and the hall's back key leaves on a second press.
#include "app/DesktopHost.h"
#include "hall/PlatformBridge.h"
#include "tests/engine/EngineFixture.h"

using namespace ph;

TEST_F(EngineTest, DesktopBackLeavesOnASecondPressWithinTwoSecondsOnly) {
    DesktopHost host;
    setBridgeHost(&host);
    start(Scene::create());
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
