// The headless renderer's bookkeeping: draws counted, clips nested and intersected, hidden draws found,
// unbalanced clips reported; the calendar clock a scripted run fixes; and sound with no device.
#include <ctime>
#include <utility>

#include "engine/Clock.h"
#include "engine/NullWindow.h"
#include "engine/Widgets.h"
#include "tests/engine/EngineFixture.h"

using namespace ph;

namespace {
// The tests below count the panel's area from (x, y) to (x + w, y + h) in its parent's space, and
// the positions of its children from that corner.
RefPtr<Panel> clipPanel(float x, float y, float w, float h) {
    auto p = Panel::create();
    p->setContentSize(Size(w, h));
    p->setPosition(Vec2(x, y));
    p->setClippingEnabled(true);
    return p;
}
}  // namespace

// Presents one frame for each case and checks that a draw wholly outside the clip is counted as
// hidden as well as drawn, while one that overlaps the clip even partly is not.
TEST_F(EngineTest, NullRendererFindsDrawsOutsideTheClipInForce) {
    struct Case {
        const char* what;
        Vec2 at;  // a 20 × 20 colour square, in a clip panel at (100, 100), 200 × 200, or on the scene
        float scale;
        bool inPanel;
        long hidden;
    };
    // The panel is 200 wide and the screen 540. A square at 190 spans 190 to 210 and still shows;
    // one at 210 does not. At -30 the plain square would end at -10, but three times the size it
    // is 60 wide and reaches past 0, whether it grows from its corner or its middle.
    const Case cases[] = {
        {"inside", {50, 50}, 1, true, 0},
        {"across the edge", {190, 50}, 1, true, 0},
        {"right of the clip", {210, 50}, 1, true, 1},
        {"below the clip", {50, -30}, 1, true, 1},
        {"brought in by its scale", {-30, 50}, 3, true, 0},
        {"on the screen", {500, 50}, 1, false, 0},
        {"off the screen", {700, 50}, 1, false, 1},
    };
    for (const Case& c : cases) {
        // Drops the scene of the previous case, so that its square is not drawn again.
        SceneDirector::getInstance().reset();
        Scene* s = start(Scene::create());
        auto panel = clipPanel(100, 100, 200, 200);
        auto square = LayerColor::create(Color4B(255, 0, 0, 255), 20, 20);
        square->setPosition(c.at);
        square->setScale(c.scale);
        if (c.inPanel) {
            panel->addChild(square);
        } else {
            s->addChild(square);
        }
        // The panel is added even when the square is not in it. It then opens an empty clip, which
        // must add no draw and must not hide the square outside it.
        s->addChild(panel);
        // A new window for each case starts the renderer's counters from zero.
        NullWindow window(nullptr);
        window.present();
        const NullRenderer& r = window.renderer();
        EXPECT_EQ(r.draws(), 1) << c.what;
        EXPECT_EQ(r.hidden(), c.hidden) << c.what;
        EXPECT_EQ(r.openClips(), 0u) << c.what;
        EXPECT_EQ(r.unbalanced(), 0) << c.what;
    }
}

TEST_F(EngineTest, NullRendererIntersectsNestedClips) {
    Scene* s = start(Scene::create());
    auto outer = clipPanel(100, 100, 200, 200);
    auto inner = clipPanel(150, 150, 200, 200);  // reaches out of the outer clip
    auto square = LayerColor::create(Color4B(0, 0, 255, 255), 20, 20);
    // On the screen the square starts at 100 + 150 + 120 = 370. The inner panel alone, from 250 to
    // 450, would show it, but the outer one ends at 300.
    square->setPosition(Vec2(120, 10));  // inside the inner panel, outside the outer clip
    inner->addChild(square);
    outer->addChild(inner);
    s->addChild(outer);
    NullWindow window(nullptr);
    window.present();
    window.present();
    const NullRenderer& r = window.renderer();
    // The counts add up over the two frames: one draw, one hidden draw and two clips in each. The
    // depth is a maximum, so it stays 2.
    EXPECT_EQ(r.draws(), 2);
    EXPECT_EQ(r.hidden(), 2);
    EXPECT_EQ(r.clips(), 4);
    EXPECT_EQ(r.deepestClip(), 2u);
    EXPECT_EQ(r.openClips(), 0u);

    NullRenderer direct;
    direct.pushClip(Affine{}, Rect(100, 100, 200, 200));
    direct.pushClip(Affine{}, Rect(250, 250, 200, 200));
    // The first clip runs from 100 to 300 and the second from 250 to 450, so they share 250 to
    // 300, which is 50 each way.
    Rect c = direct.clip();
    EXPECT_EQ(c.minX(), 250);
    EXPECT_EQ(c.minY(), 250);
    EXPECT_EQ(c.size.width, 50);
    EXPECT_EQ(c.size.height, 50);
}

TEST_F(EngineTest, NullRendererReportsUnbalancedClipsOnce) {
    NullRenderer r;
    r.beginFrame();
    r.popClip();
    r.popClip();
    // Each pop with nothing open is counted, and neither may disturb the empty stack.
    EXPECT_EQ(r.unbalanced(), 2);
    r.pushClip(Affine{}, Rect(0, 0, 10, 10));
    r.endFrame();
    // The clip still open at the end of the frame is the third fault, and ending the frame also
    // closes it.
    EXPECT_EQ(r.unbalanced(), 3);
    EXPECT_EQ(r.openClips(), 0u);
    EXPECT_EQ(r.clip().size.width, 540);  // the next frame starts from the whole screen
    auto lines = Log::take();
    // Three faults but two lines: each kind is logged once, however often it happens, while the
    // counter keeps the full number.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("never opened"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("left open"), std::string::npos) << lines[1];
}

TEST_F(EngineTest, FixedWallClockFollowsTheFramesRun) {
    // The scene is started first because the variable declared next hides the fixture's start()
    // for the rest of the test.
    start(Scene::create());
    const int64_t start = 1767225600;
    fixWallClock(start);
    // The frame numbers add up: 0, 59, 60 and 150 frames in all. At 60 frames a second the last is
    // 2.5 seconds, and the clock gives whole seconds, so 2.
    const std::pair<int, int64_t> steps[] = {{0, start}, {59, start}, {1, start + 1}, {90, start + 2}};
    for (auto [frameCount, expected] : steps) {
        frames(frameCount);
        EXPECT_EQ(wallSeconds(), expected) << frameCount;
    }
    SceneDirector::getInstance().reset();  // the frame count starts again: back to the start, not wrapped
    EXPECT_EQ(wallSeconds(), start);
    // Read before the clock is released, so the real time returned afterwards can only be the same
    // or later.
    const int64_t before = static_cast<int64_t>(std::time(nullptr));
    releaseWallClock();
    EXPECT_GE(wallSeconds(), before);
}

// The headless backend has no sound device: the player goes on recording, plays nothing and refuses
// nothing, before and after a real backend was set and taken away again.
TEST_F(EngineTest, NullWindowLeavesThePlayerSilentButRecording) {
    // Refuses just the two calls that start a sound, with false for music and 0 for an effect, and
    // takes the rest from SilentAudio.
    struct Refusing : SilentAudio {
        bool playMusic(const std::string&, bool) override { return false; }
        unsigned playEffect(const std::string&, bool) override { return 0; }
    } refusing;
    auto window = createNullWindow(nullptr);
    auto& player = AudioPlayer::getInstance();
    auto playAll = [&player] {
        player.preloadEffect("music/victory.mp3");
        player.playBackgroundMusic("music/bj.mp3", true);
        player.pauseBackgroundMusic();
        player.resumeBackgroundMusic();
        const unsigned a = player.playEffect("music/victory.mp3");
        const unsigned b = player.playEffect("music/victory.mp3");
        player.stopEffect(a);
        player.stopAllEffects();
        return std::pair{a, b};
    };
    // The silent device comes again after the refusing one, to show that a real backend leaves
    // nothing behind. The cast gives the braced list a single element type.
    for (AudioBackend* device : {window->audio(), static_cast<AudioBackend*>(&refusing), window->audio()}) {
        const bool real = device == &refusing;
        SCOPED_TRACE(real ? "refusing device" : "no device");
        player.clearRecording();
        player.setBackend(device);
        EXPECT_EQ(player.hasBackend(), real);
        auto [a, b] = playAll();
        EXPECT_EQ(player.musicState(), AudioPlayer::MusicState::Playing);
        // Play, pause and resume make three music operations; the preload is not among them. The
        // two effects are recorded whether or not the device took them.
        EXPECT_EQ(player.takeMusicOps().size(), 3u);
        EXPECT_EQ(player.takeEffects().size(), 2u);
        if (real) {
            // The music and both effects were refused; pausing, resuming and stopping are not
            // refusals.
            EXPECT_EQ(player.refused().size(), 3u);
        } else {
            EXPECT_TRUE(player.refused().empty());
            // Even with no device each effect gets its own nonzero number, so that a caller can
            // stop one and leave the other.
            EXPECT_NE(a, 0u);
            EXPECT_NE(a, b);
        }
    }
    player.stopBackgroundMusic();
    // The player outlives this test, but the window and the refusing device are local to it, so
    // the player must let go of them before they are destroyed.
    player.setBackend(nullptr);
    player.clearRecording();
}

TEST_F(EngineTest, NullRendererCountsABatchOfSquaresAsTheirDrawsOneByOne) {
    // Bounds under each transform must find the same squares hidden as drawing each square alone does.
    struct Case {
        const char* what;
        float degrees, scaleX, scaleY;
        Vec2 at;
    };
    const Case cases[] = {
        {"upright", 0, 1, 1, {100, 100}},   {"scaled", 0, 2.5f, 2.5f, {10, 10}},
        {"mirrored", 0, -1, 1, {300, 200}}, {"upside down", 0, 1, -1, {200, 300}},
        {"turned", 37, 1, 1, {250, 250}},   {"turned and squeezed", 200, 0.5f, 3, {260, 240}},
    };
    std::vector<Renderer::Square> squares;
    // A 12 × 12 grid of 144 squares, with corners from -270 to 225 on both axes and sizes from 10
    // to 43, so that under each transform some fall inside the clip and some outside.
    for (int i = -6; i < 6; ++i)
        for (int k = -6; k < 6; ++k) squares.push_back({i * 45.0f, k * 45.0f, 10.0f + (i + 6) * 3.0f, {}});
    for (const Case& c : cases) {
        auto n = Node::create();
        n->setPosition(c.at);
        n->setRotation(c.degrees);
        n->setScale(c.scaleX, c.scaleY);
        // The node has no parent, so its transform to the parent is the whole transform.
        const Affine world = n->getNodeToParentTransform();
        NullRenderer batch, single;
        for (NullRenderer* r : {&batch, &single}) r->pushClip(Affine{}, Rect(150, 150, 200, 200));
        batch.drawSquares("p.png", world, squares);
        // The qualified name calls the base class's version instead of the override, which gives
        // the plain result that the batch is measured against.
        single.Renderer::drawSquares("p.png", world, squares);
        EXPECT_EQ(batch.draws(), static_cast<long>(squares.size())) << c.what;
        EXPECT_EQ(batch.hidden(), single.hidden()) << c.what;
        // With none or all of the squares hidden, the two could agree by chance. Both kinds must
        // occur under each transform.
        EXPECT_GT(single.hidden(), 0) << c.what;
        EXPECT_LT(single.hidden(), single.draws()) << c.what;
    }
}
