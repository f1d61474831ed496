// Timers, time scale, actions and scene replacement on the frame clock.
#include <vector>

#include "engine/Action.h"
#include "engine/Particles.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "tests/engine/EngineFixture.h"

using namespace ph;

TEST_F(EngineTest, OneSecondTimerFiresOnTheSixtiethFrameAndKeepsTime) {
    Scene* s = start(Scene::create());
    int calls = 0;
    s->schedule([&](float) { ++calls; }, 1.0f, "updataTime");
    // Checked at 59 frames and again at 60, so a timer that is one frame early or late fails.
    frames(59);
    EXPECT_EQ(calls, 0);
    frames(1);
    EXPECT_EQ(calls, 1);
    // 60 + 60 × 64 = 3900 frames, which is 65 seconds and so 65 calls.
    frames(60 * 64);  // a 65 s clock must read 65, not drift behind
    EXPECT_EQ(calls, 65);
    s->unschedule("updataTime");
    frames(120);
    EXPECT_EQ(calls, 65);
    EXPECT_FALSE(s->isScheduled("updataTime"));
}

TEST_F(EngineTest, TimeScaleSpeedsTimersAndActions) {
    Scene* s = start(Scene::create());
    auto n = Node::create();
    s->addChild(n);
    int calls = 0;
    n->schedule([&](float) { ++calls; }, 0.5f, "fall");
    n->runAction(MoveTo::create(1.0f, {100, 0}));
    // At double speed 15 frames, a quarter of a second, count as half a second: one call. After 30
    // frames a full second has passed for the node, so the timer has fired twice and the move is
    // complete.
    SceneDirector::getInstance().getScheduler().setTimeScale(2.0f);
    frames(15);
    EXPECT_EQ(calls, 1);
    frames(15);
    EXPECT_EQ(calls, 2);
    EXPECT_FLOAT_EQ(n->getPositionX(), 100);
}

TEST_F(EngineTest, OnceTimersRepeatCountsAndRescheduleFromInsideACallback) {
    Scene* s = start(Scene::create());
    std::vector<int> log;
    s->scheduleOnce([&](float) { log.push_back(1); }, 0.3f, "once");
    // The 2 is the number of repeats after the first call, so this timer fires three times and
    // then ends; the 0 is the delay.
    s->schedule([&](float) { log.push_back(2); }, 0.1f, 2, 0, "thrice");
    s->schedule(
        [&](float) {
            log.push_back(3);
            // The callback takes its own timer off while it is running and then still uses what it
            // captured, so the scheduler must keep the callback alive until it returns.
            s->unschedule("self");
            s->scheduleOnce([&](float) { log.push_back(4); }, 0.0f, "later");
        },
        0.05f, "self");
    frames(40);
    // The timer "self" fires at frame 3 and its follow-up next, then "thrice" at frames 6 and 12.
    // At frame 18 both 0.3 s timers are due, and the one scheduled first, "once", runs first.
    EXPECT_EQ(log, (std::vector<int>{3, 4, 2, 2, 1, 2}));
}

TEST_F(EngineTest, TimersAndActionsWaitWhileTheNodeIsNotRunningOrPaused) {
    auto off = Node::create();
    int calls = 0;
    // An interval of 0 fires on each frame. The node is in no scene yet, so the timer is
    // registered but waits.
    off->schedule([&](float) { ++calls; }, 0, "tick");
    Scene* s = start(Scene::create());
    frames(5);
    EXPECT_EQ(calls, 0);
    s->addChild(off);
    frames(5);
    EXPECT_EQ(calls, 5);
    off->pause();
    frames(5);
    EXPECT_EQ(calls, 5);
    off->resume();
    // The first pause held this node alone; this one holds the director, and the timer must wait
    // for it too.
    SceneDirector::getInstance().pause();
    frames(5);
    EXPECT_EQ(calls, 5);
    SceneDirector::getInstance().resume();
    // The frames spent paused are not made up for: one frame after resuming gives one call.
    frames(1);
    EXPECT_EQ(calls, 6);
}

TEST_F(EngineTest, SequenceRunsStepsAtTheirTimesAndRemoveSelfFreesTheNode) {
    Scene* s = start(Scene::create());
    auto n = Node::create();
    s->addChild(n);
    std::vector<int> at;
    int frame = 0;
    n->runAction(Sequence::create(MoveBy::create(0.5f, {60, 0}),
                                  CallFunc::create([&] { at.push_back(frame); }), DelayTime::create(0.25f),
                                  CallFunc::create([&] { at.push_back(frame); }), RemoveSelf::create(),
                                  nullptr));
    // Drops the test's own reference, so the tree keeps the node alive until RemoveSelf takes it
    // out while its sequence is still running.
    n = nullptr;
    // The callbacks capture this counter by reference and so record the frame in progress: 0.5 s
    // is frame 30, and the delay of 0.25 s brings the second call to frame 45.
    for (frame = 1; frame <= 60; ++frame) frames(1);
    EXPECT_EQ(at, (std::vector<int>{30, 45}));
    EXPECT_EQ(s->getChildrenCount(), 0u);
}

TEST_F(EngineTest, EasedSpawnAndRepeatEndExactlyOnTheirTargets) {
    Scene* s = start(Scene::create());
    auto n = Node::create();
    s->addChild(n);
    n->runAction(
        Spawn::create(EaseOut(MoveTo::create(0.5f, {200, 300}), 2), ScaleTo::create(0.25f, 2.0f), nullptr));
    auto blink = Node::create();
    s->addChild(blink);
    // Four turns of 90 degrees in 0.1 s each end after 24 frames. Each repeat must start from
    // where the last one ended for the sum to be 360.
    blink->runAction(Repeat::create(RotateBy::create(0.1f, 90), 4));
    // A quarter of a second completes the scaling but only half of the move, so the spawn must go
    // on until its longest part ends.
    frames(15);
    EXPECT_FLOAT_EQ(n->getScale(), 2.0f);
    EXPECT_GT(n->getPositionX(), 100);  // eased out: past the halfway point at half time
    frames(15);
    EXPECT_FLOAT_EQ(n->getPositionX(), 200);
    EXPECT_FLOAT_EQ(n->getPositionY(), 300);
    EXPECT_NEAR(blink->getRotation(), 360, 1e-3);
    // Finished actions must leave the manager, not just stop moving the node.
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(EngineTest, SceneReplacementTakesEffectAtTheNextFrame) {
    Scene* first = start(Scene::create());
    auto second = Scene::create();
    Scene* secondRaw = second.get();
    SceneDirector::getInstance().replaceScene(second);
    // The replacement is only noted here. The old scene stays the running one until a frame is
    // run, so code that asks for the change can finish on its own scene.
    EXPECT_EQ(SceneDirector::getInstance().getRunningScene(), first);
    frames(1);
    EXPECT_EQ(SceneDirector::getInstance().getRunningScene(), secondRaw);
    EXPECT_TRUE(secondRaw->isRunning());
}

TEST_F(EngineTest, FadeSwapsAtHalfTimeAndBlocksTouchesUntilItEnds) {
    start(Scene::create());
    auto next = Scene::create();
    Scene* raw = next.get();
    SceneDirector::getInstance().replaceSceneWithFade(next, 1.0f, Color3B::BLACK);
    // The swap is due at half of one second, frame 30. Looking at frames 29 and 31 leaves a frame
    // of room on either side.
    frames(29);
    EXPECT_NE(SceneDirector::getInstance().getRunningScene(), raw);
    frames(2);
    EXPECT_EQ(SceneDirector::getInstance().getRunningScene(), raw);
    // The new scene is already running but the fade is not over, so touches are still held back.
    EXPECT_FALSE(EventDispatcher::getInstance().isEnabled());
    frames(30);
    EXPECT_TRUE(EventDispatcher::getInstance().isEnabled());
}

TEST_F(EngineTest, APlainReplacementDuringAFadeGivesTouchesBack) {
    start(Scene::create());
    SceneDirector::getInstance().replaceSceneWithFade(Scene::create(), 1.0f, Color3B::BLACK);
    frames(10);
    auto plain = Scene::create();
    Scene* raw = plain.get();
    // Replaces a fade that is under way, so the scene waiting in it must be dropped and the
    // touches it blocked allowed again.
    SceneDirector::getInstance().replaceScene(plain);
    frames(1);
    EXPECT_EQ(SceneDirector::getInstance().getRunningScene(), raw);
    EXPECT_TRUE(EventDispatcher::getInstance().isEnabled());
    // These frames run past the time when the old fade would have swapped and ended.
    frames(60);
    EXPECT_EQ(SceneDirector::getInstance().getRunningScene(), raw);  // the old fade does not swap later
}

namespace {
// Records the order of additive switches and pictures.
class BlendLog : public ph::Renderer {
  public:
    std::string calls;
    bool additive = false;
    int additivePictures = 0, plainPictures = 0;
    void drawPicture(const std::string&, const Affine&, Size, const Rect*, Color4B, bool, bool) override {
        // The conditional picks the counter itself, so each picture is counted under the switch as
        // it stands when the picture is drawn.
        ++(additive ? additivePictures : plainPictures);
    }
    // The remaining calls do nothing, since only pictures and the additive switch matter to this
    // log.
    void drawRect(const Affine&, Rect, Color4B) override {}
    void drawGradient(const Affine&, Rect, Color4B, Color4B, Vec2) override {}
    void drawText(const std::string&, const std::string&, float, const Affine&, Size, Color4B, int) override {
    }
    void drawPolygon(const Affine&, const std::vector<Vec2>&, Color4F, float, Color4F) override {}
    void drawSegment(const Affine&, Vec2, Vec2, float, Color4F) override {}
    void drawDot(const Affine&, Vec2, float, Color4F) override {}
    void pushClip(const Affine&, Rect) override {}
    void popClip() override {}
    void setAdditive(bool on) override { additive = on; }
};
}  // namespace

TEST_F(EngineTest, AdditiveParticlesDrawOnlyTheirOwnPicturesAdditively) {
    Scene* s = start(Scene::create());
    auto glow = ParticleSystem::createFlower(50);
    glow->setTexture("star/game/star.png");
    glow->setBlendAdditive(true);
    s->addChild(glow);
    auto after = Sprite::create("none.png");
    // At z 1 the sprite is drawn after the particles, so it counts as plain only if they have
    // switched additive drawing off again.
    s->addChild(after, 1);
    frames(30);
    ASSERT_GT(glow->getParticleCount(), 0u);
    BlendLog r;
    s->visit(r, Affine{}, true);
    // The log does not override drawSquares, so a batch must arrive as one drawPicture for each
    // particle to be counted here.
    EXPECT_EQ(r.additivePictures, static_cast<int>(glow->getParticleCount()));
    EXPECT_EQ(r.plainPictures, 1);
    EXPECT_FALSE(r.additive);
}

TEST_F(EngineTest, MovesByRunningTogetherAddUp) {
    Scene* s = start(Scene::create());
    auto n = Node::create();
    s->addChild(n);
    n->runAction(MoveBy::create(0.5f, {100, 0}));
    frames(10);
    // Starts while the first move is still running. Each move must add its own step to the current
    // position; one that set the position from its own start would wipe out the others.
    n->runAction(EaseOut(MoveBy::create(0.5f, {0, 60}), 2));
    n->runAction(MoveBy::create(0.25f, {-40, 0}));
    frames(60);
    // 100 - 40 on x and 60 on y, with a small tolerance because the steps are summed in float.
    EXPECT_NEAR(n->getPositionX(), 60, 1e-3);
    EXPECT_NEAR(n->getPositionY(), 60, 1e-3);
}

// from + (to - from)·t with the product rounded to float before the sum, as the code is written. A fused
// multiply-add skips that rounding; processors whose compilers fuse by default (arm64) would then place and
// scale nodes differently from the others.
TEST_F(EngineTest, MovesAndScalesRoundEachStepAsWritten) {
    auto asWritten = [](float from, float to, float t) {
        // The volatile variable forces the product to be stored as a float, so the compiler cannot
        // fuse it with the sum below.
        volatile float step = (to - from) * t;
        return from + step;
    };
    struct Case {
        float from, to, t;
    } cases[] = {
        {10, 12.3f, 0.1f}, {10, 12.3f, 0.7f}, {100, 12.3f, 1 / 3.0f}, {10, 0.1f, 0.9f}, {1, 1.1f, 0.9f}};
    for (const Case& c : cases) {
        auto n = Node::create();
        n->setPosition({c.from, c.from});
        n->setScale(c.from);
        auto move = MoveTo::create(1.0f, {c.to, c.to});
        auto scale = ScaleTo::create(1.0f, c.to);
        // Starting and updating the actions by hand gives them exactly the fraction t, with no
        // frame times summed up on the way.
        move->startWithTarget(n.get());
        scale->startWithTarget(n.get());
        move->update(c.t);
        scale->update(c.t);
        const float want = asWritten(c.from, c.to, c.t);
        // Compared exactly, since a tolerance would hide the last-bit difference that this test is
        // about.
        EXPECT_EQ(n->getPositionX(), want) << c.from << " to " << c.to << " at " << c.t;
        EXPECT_EQ(n->getScaleX(), want) << c.from << " to " << c.to << " at " << c.t;
    }
}
