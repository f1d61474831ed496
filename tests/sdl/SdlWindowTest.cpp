// Tests of the window backend on SDL's dummy video driver: clicks as touches, keys, closing, screenshots.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/sdl/SdlWindow.h"

using namespace ph;

namespace {

class Recorder : public Layer {
  public:
    static RefPtr<Recorder> create() { return createNode<Recorder>(); }
    bool init() override {
        if (!Layer::init()) return false;
        auto t = EventListenerTouchOneByOne::create();
        t->onTouchBegan = [this](Touch* touch, Event*) {
            touches.push_back({0, touch->getLocation()});
            return true;
        };
        t->onTouchMoved = [this](Touch* touch, Event*) { touches.push_back({1, touch->getLocation()}); };
        t->onTouchEnded = [this](Touch* touch, Event*) { touches.push_back({2, touch->getLocation()}); };
        EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(t, this);
        auto k = EventListenerKeyboard::create();
        k->onKeyReleased = [this](KeyCode code, Event*) { keys.push_back(code); };
        EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(k, this);
        return true;
    }
    std::vector<std::pair<int, Vec2>> touches;
    std::vector<KeyCode> keys;
};

void pushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    }
    SDL_PushEvent(&e);
}

void pushKey(Uint32 type, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
}

class DummyWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("PH_SOFTWARE_RENDERER", "1", 1);
        FileUtils::getInstance().setAssetRoot(PH_ASSET_BUILD_DIR);
        auto& d = SceneDirector::getInstance();
        d.reset();
        auto scene = Scene::create();
        auto rec = Recorder::create();
        recorder = rec.get();
        scene->addChild(LayerColor::create(Color4B(20, 200, 40, 255)), -1);
        scene->addChild(rec);
        d.runWithScene(scene);
        d.mainLoop(1.0f / 60);
        ASSERT_TRUE(window.open("test", 1.0f));
    }
    void TearDown() override { SceneDirector::getInstance().reset(); }

    SdlWindow window;
    Recorder* recorder = nullptr;
};

}  // namespace

TEST_F(DummyWindow, ClicksBecomeTouchesAtTheDesignPointsOfTheLetterbox) {
    Viewport v = window.viewport();
    EXPECT_FLOAT_EQ(v.scale, 1);
    pushMouse(SDL_MOUSEBUTTONDOWN, 100, 100);
    pushMouse(SDL_MOUSEMOTION, 120, 140);
    pushMouse(SDL_MOUSEBUTTONUP, 120, 140);
    EXPECT_TRUE(window.pollEvents());
    ASSERT_EQ(recorder->touches.size(), 3u);
    EXPECT_EQ(recorder->touches[0].first, 0);
    EXPECT_NEAR(recorder->touches[0].second.x, 100.5f, 0.01);
    EXPECT_NEAR(recorder->touches[0].second.y, 960 - 100.5f, 0.01);
    EXPECT_EQ(recorder->touches[2].first, 2);
    EXPECT_NEAR(recorder->touches[2].second.y, 960 - 140.5f, 0.01);

    // A window twice as wide as tall-enough: bars left and right, and a click in the middle is still (270,
    // 480).
    SDL_SetWindowSize(window.window(), 1080, 960);
    EXPECT_TRUE(window.pollEvents());
    window.present();
    v = window.viewport();
    EXPECT_EQ(v.outW, 1080);
    EXPECT_NEAR(v.offsetX, 270, 1e-3);
    recorder->touches.clear();
    pushMouse(SDL_MOUSEBUTTONDOWN, 540, 480);
    pushMouse(SDL_MOUSEBUTTONUP, 810, 0);
    EXPECT_TRUE(window.pollEvents());
    ASSERT_EQ(recorder->touches.size(), 2u);
    EXPECT_NEAR(recorder->touches[0].second.x, 270.5f, 0.01);
    EXPECT_NEAR(recorder->touches[0].second.y, 479.5f, 0.01);
    EXPECT_NEAR(recorder->touches[1].second.x, 540.5f, 0.01);  // the right edge of the design area
    EXPECT_NEAR(recorder->touches[1].second.y, 959.5f, 0.01);

    // Any window point maps through the same letterbox the drawing uses.
    for (auto [w, h] : {std::pair{1080, 960}, std::pair{540, 1920}, std::pair{800, 800}}) {
        Viewport box = Viewport::fit(w, h);
        Vec2 out = box.toOutput({270, 480});
        Vec2 back = box.toDesign(out.x, out.y);
        EXPECT_NEAR(back.x, 270, 1e-3);
        EXPECT_NEAR(back.y, 480, 1e-3);
    }
}

TEST_F(DummyWindow, EscapeAndBackspaceAreTheBackKeyAndClosingEndsTheLoop) {
    pushKey(SDL_KEYDOWN, SDLK_ESCAPE);
    pushKey(SDL_KEYUP, SDLK_ESCAPE);
    pushKey(SDL_KEYUP, SDLK_BACKSPACE);
    pushKey(SDL_KEYUP, SDLK_LEFT);
    EXPECT_TRUE(window.pollEvents());
    std::vector<KeyCode> want = {KeyCode::Back, KeyCode::Back, KeyCode::Left};
    EXPECT_EQ(recorder->keys, want);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(window.pollEvents());
}

TEST_F(DummyWindow, ScreenshotIsTheFrameAtDesignSize) {
    window.present();
    auto file =
        std::filesystem::temp_directory_path() / ("ph_sdl_shot-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(window.screenshot(file.string()));
    SDL_Surface* s = IMG_Load(file.string().c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 540);
    EXPECT_EQ(s->h, 960);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    Uint8 r, g, b, a;
    SDL_GetRGBA(static_cast<Uint32*>(rgba->pixels)[480 * (rgba->pitch / 4) + 270], rgba->format, &r, &g, &b,
                &a);
    EXPECT_EQ(r, 20);
    EXPECT_EQ(g, 200);
    EXPECT_EQ(b, 40);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(s);
    std::filesystem::remove(file);
}

TEST_F(DummyWindow, MinimisingIsTheBackgroundAndStopsTheLoopsAnimationUntilRestored) {
    std::vector<bool> seen;
    window.onLifecycle = [&seen](bool foreground) {
        seen.push_back(foreground);
        if (foreground) {
            SceneDirector::getInstance().startAnimation();
        } else {
            SceneDirector::getInstance().stopAnimation();
        }
    };
    auto push = [](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        SDL_PushEvent(&e);
    };
    push(SDL_WINDOWEVENT_MINIMIZED);
    window.pollEvents();
    EXPECT_FALSE(SceneDirector::getInstance().isAnimating());
    push(SDL_WINDOWEVENT_RESTORED);
    window.pollEvents();
    EXPECT_TRUE(SceneDirector::getInstance().isAnimating());
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}
