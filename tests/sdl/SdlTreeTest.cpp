// The window draws the node tree where the headless layer lays it out: ink boxes against world bounding
// boxes.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlWindow.h"

using namespace ph;

namespace {

// Draws a scene holding one node at design size and returns the box of the pixels that are not black.
class TreeDraw : public ::testing::Test {
  protected:
    void SetUp() override {
        FileUtils::getInstance().setAssetRoot(PH_ASSET_BUILD_DIR);
        // The director is shared by the whole process, so a scene left by another test is dropped
        // before this one starts.
        SceneDirector::getInstance().reset();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ABGR8888);
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(sdl_, nullptr);
        renderer_ = std::make_unique<SdlRenderer>(sdl_);
    }
    void TearDown() override {
        // The scene goes first, then the renderer, then the SDL renderer it draws through, and
        // last the surface under both.
        SceneDirector::getInstance().reset();
        renderer_.reset();
        SDL_DestroyRenderer(sdl_);
        SDL_FreeSurface(surface_);
    }
    // Ink box in design coordinates: [minX, minY, maxX, maxY].
    Rect draw(RefPtr<Node> node) {
        auto scene = Scene::create();
        scene->addChild(node);
        auto& d = SceneDirector::getInstance();
        // Drops the scene of the previous call, so a test can draw several nodes in a loop and
        // measure each on its own.
        d.reset();
        d.runWithScene(scene);
        d.mainLoop(1.0f / 60);
        // The returned surface belongs to the caller and is freed below. If it is null the loops
        // are skipped and the result is an empty box.
        SDL_Surface* shot = renderDesignFrame(sdl_, *renderer_);
        EXPECT_NE(shot, nullptr);
        // The box starts inside out, so the first inked pixel sets all four sides, and x1 still at
        // -1 means that no ink was found. Rows 100..199 become design y 960 - 1 - 199 = 760 with a
        // height of 100.
        int x0 = 540, y0 = 960, x1 = -1, y1 = -1;
        for (int y = 0; shot && y < shot->h; ++y)
            for (int x = 0; x < shot->w; ++x) {
                Uint8 r, g, b, a;
                SDL_GetRGBA(static_cast<Uint32*>(shot->pixels)[y * (shot->pitch / 4) + x], shot->format, &r,
                            &g, &b, &a);
                // The channels must add up to more than 30, so nearly black pixels, such as the
                // faintest edges, do not widen the box.
                if (r + g + b > 30) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
            }
        if (shot) SDL_FreeSurface(shot);
        if (x1 < 0) return Rect();
        // pixel rows count down from the top; the design's y goes up
        return Rect(static_cast<float>(x0), static_cast<float>(960 - 1 - y1), static_cast<float>(x1 - x0 + 1),
                    static_cast<float>(y1 - y0 + 1));
    }
    // Compares the four sides one by one, so a box of the right size in the wrong place fails too.
    static void expectSameBox(const Rect& ink, const Rect& laid, float slack, const char* what) {
        EXPECT_NEAR(ink.minX(), laid.minX(), slack) << what;
        EXPECT_NEAR(ink.minY(), laid.minY(), slack) << what;
        EXPECT_NEAR(ink.maxX(), laid.maxX(), slack) << what;
        EXPECT_NEAR(ink.maxY(), laid.maxY(), slack) << what;
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
};

}  // namespace

TEST_F(TreeDraw, SpritesSitInTheirWorldBoundingBoxes) {
    struct Case {
        const char* what;
        Vec2 pos, anchor;
        float scale, rotation;
    };
    // An opaque picture (a backdrop) so its ink covers its whole box.
    const Case cases[] = {
        {"centred, scaled", {100, 200}, {0.5f, 0.5f}, 0.1f, 0},
        {"anchored at its corner", {300, 600}, {0, 0}, 0.15f, 0},
        {"turned a quarter", {270, 480}, {0.5f, 0.5f}, 0.1f, 90},
        {"turned and anchored", {200, 300}, {1, 0}, 0.1f, -90},
    };
    for (const auto& c : cases) {
        // The picture is 720 x 1280, so a scale of 0.1 gives 72 x 128. Turned a quarter about
        // (270, 480), it must cover x 206..334 and y 444..516.
        auto s = Sprite::create("publicHall/hall_bg.png");
        s->setPosition(c.pos);
        s->setAnchorPoint(c.anchor);
        s->setScale(c.scale);
        s->setRotation(c.rotation);
        Sprite* raw = s.get();
        Rect ink = draw(s);
        // The world box is read after the draw, while the node still sits in the running scene.
        expectSameBox(ink, raw->getWorldBoundingBox(), 1.5f, c.what);
    }
}

TEST_F(TreeDraw, ParentsTransformAndClipTheirChildren) {
    auto panel = Panel::create();
    panel->setContentSize(Size(100, 60));
    panel->setPosition(Vec2(50, 50));
    panel->setScale(2);
    // Without clipping, the child's ink would spread far beyond the panel and fail the comparison.
    panel->setClippingEnabled(true);
    auto big = Sprite::create("publicHall/hall_bg.png");  // 720 × 1280, far larger than the panel
    big->setPosition(Vec2(50, 30));
    panel->addChild(big);
    Panel* raw = panel.get();
    Rect ink = draw(panel);
    expectSameBox(ink, raw->getWorldBoundingBox(), 1.5f, "clipped to the panel");
    // 100 x 60 at scale 2. The fixed numbers catch the case where drawing and layout agree with
    // each other but both miss the scale.
    EXPECT_NEAR(ink.size.width, 200, 1.5f);
    EXPECT_NEAR(ink.size.height, 120, 1.5f);
}

TEST_F(TreeDraw, TextStaysInsideItsLabelBox) {
    // Mixes Chinese with Latin text, and the last string has a line break, so a label of two lines
    // is checked as well.
    for (const char* text : {"数独 9×9", "Star 2048", "我是道具君，\n您需要一个免费道具吗?"}) {
        auto l = Label::createWithSystemFont(text, "", 30);
        l->setPosition(Vec2(270, 480));
        Label* raw = l.get();
        Rect ink = draw(l);
        Rect box = raw->getWorldBoundingBox();
        // Ink over at least half of the width rules out a blank label or one with most of its
        // glyphs missing.
        EXPECT_GT(ink.size.width, box.size.width * 0.5f) << text;
        // Glyphs need not fill their box and may reach slightly past it, so the sides get some
        // slack instead of an exact match.
        EXPECT_GE(ink.minX(), box.minX() - 8) << text;
        EXPECT_LE(ink.maxX(), box.maxX() + 8) << text;
        EXPECT_GE(ink.minY(), box.minY() - 4) << text;
        EXPECT_LE(ink.maxY(), box.maxY() + 4) << text;
        // The middles are compared as well, since a short text pushed to one side could still lie
        // within the box.
        EXPECT_NEAR(ink.midX(), box.midX(), 6) << text;
        EXPECT_NEAR(ink.midY(), box.midY(), 8) << text;
    }
}
