// Tests of the letterbox, the triangulation and the SDL drawing, on a software renderer without a window.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/Viewport.h"

using namespace ph;

// Drawing goes through SdlRenderer into an SDL surface in memory, and the checks read the pixels
// back from it. The SoftwareDraw fixture owns the surface, the SDL renderer and the SdlRenderer on
// top, and CachedCopies reuses it with a folder of its own pictures. The later tests draw one
// scene in several ways, through SDL or with the surface handed to SdlRenderer, and compare the
// results within a small tolerance. The asset root in FileUtils is shared by the whole process, so
// fixtures and tests that load pictures set it first. Design coordinates are 540 x 960 with y up,
// while pixel rows count down.
TEST(Viewport, LetterboxesAndMapsBothWays) {
    struct Case {
        int w, h;
        float scale, ox, oy;
    };
    // The scale is the smaller of w/540 and h/960, and the space left over is split evenly. For
    // 300 x 300 that is 300/960 = 0.3125, so the picture is 168.75 wide and each side bar is (300
    // - 168.75) / 2 = 65.625.
    const Case cases[] = {
        {540, 960, 1, 0, 0},    {1080, 1920, 2, 0, 0},           {1080, 960, 1, 270, 0},
        {540, 1920, 1, 0, 480}, {300, 300, 0.3125f, 65.625f, 0}, {2000, 1000, 1000.0f / 960, 718.75f, 0},
    };
    for (const auto& c : cases) {
        Viewport v = Viewport::fit(c.w, c.h);
        EXPECT_FLOAT_EQ(v.scale, c.scale) << c.w << "x" << c.h;
        EXPECT_NEAR(v.offsetX, c.ox, 1e-3) << c.w << "x" << c.h;
        EXPECT_NEAR(v.offsetY, c.oy, 1e-3) << c.w << "x" << c.h;
        // Two opposite corners, the centre and a fractional point go out and back, so toDesign has
        // to undo both the scale and the offset of toOutput.
        for (Vec2 p : {Vec2(0, 0), Vec2(540, 960), Vec2(270, 480), Vec2(13.5f, 901)}) {
            Vec2 o = v.toOutput(p);
            Vec2 back = v.toDesign(o.x, o.y);
            EXPECT_NEAR(back.x, p.x, 1e-3);
            EXPECT_NEAR(back.y, p.y, 1e-3);
        }
        // the design's lower-left corner is the lower-left of the picture, inside the bars
        Vec2 ll = v.toOutput({0, 0});
        // Output y counts down, so design y 0 lands at the bottom of the picture: for 540 x 1920
        // that is row 1920 - 480 = 1440, not 1920.
        EXPECT_NEAR(ll.x, c.ox, 1e-3);
        EXPECT_NEAR(ll.y, c.h - c.oy, 1e-3);
    }
}

TEST(Triangulate, CoversConvexAndConcaveOutlines) {
    // Adds the absolute area of each triangle, so the winding of the triangles does not matter.
    // Overlapping triangles count twice, which makes the sum exceed the outline's area.
    auto area = [](const std::vector<Vec2>& p, const std::vector<int>& t) {
        double a = 0;
        // Comparing i + 2 with the size, rather than subtracting from the size, keeps an empty
        // list from wrapping around in unsigned arithmetic.
        for (size_t i = 0; i + 2 < t.size() + 0 && i < t.size(); i += 3) {
            Vec2 x = p[t[i]], y = p[t[i + 1]], z = p[t[i + 2]];
            a += std::fabs((y.x - x.x) * (z.y - x.y) - (y.y - x.y) * (z.x - x.x)) / 2;
        }
        return a;
    };
    std::vector<Vec2> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // Two triangles of three indices each; triangulate returns indices into the outline, not
    // points.
    EXPECT_EQ(triangulate(square).size(), 6u);
    EXPECT_NEAR(area(square, triangulate(square)), 100, 1e-6);
    // the block escape board outline with its exit notch, clockwise
    std::vector<Vec2> board = {{490, 540}, {490, 690}, {40, 690},  {40, 240},
                               {490, 240}, {490, 465}, {565, 465}, {565, 540}};
    auto t = triangulate(board);
    // An outline of n corners splits into n - 2 triangles, so the 8 corners here give 6 triangles
    // and 18 indices.
    EXPECT_EQ(t.size(), 3u * 6);
    // The board is a 450 x 450 square with a 75 x 75 exit on its right side. Triangles that cut
    // across the concave corners at (490, 465) or (490, 540) would change this sum.
    EXPECT_NEAR(area(board, t), 450.0 * 450 + 75.0 * 75, 1e-3);
    // Two points enclose nothing, so the result is an empty list.
    EXPECT_TRUE(triangulate({{0, 0}, {1, 1}}).empty());
}

class SoftwareDraw : public ::testing::Test {
  protected:
    void SetUp() override {
        FileUtils::getInstance().setAssetRoot(PH_ASSET_BUILD_DIR);
        open(540, 960);
    }
    // Starts over on a blank surface of the given size; a test may call it again to change the
    // size or to drop what it has drawn. The ASSERT lines leave only this function on failure, not
    // the test that called it.
    void open(int w, int h) {
        close();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
        ASSERT_NE(surface_, nullptr);
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(sdl_, nullptr);
        // Cleared to alpha 0, so a pixel that nothing was drawn on reads as a == 0. The tests rely
        // on this to tell untouched pixels from black ones.
        SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 0);
        SDL_RenderClear(sdl_);
        r_ = std::make_unique<SdlRenderer>(sdl_);
        r_->begin(Viewport::fit(w, h));
    }
    // The order matters: SdlRenderer draws through sdl_, and sdl_ draws into surface_, so each
    // goes before what it uses. Setting the pointers to null lets close run again, as it does on
    // the first open and after a test has reopened.
    void close() {
        r_.reset();
        if (sdl_) SDL_DestroyRenderer(sdl_);
        if (surface_) SDL_FreeSurface(surface_);
        sdl_ = nullptr;
        surface_ = nullptr;
    }
    void TearDown() override { close(); }
    // The colour at an output pixel.
    SDL_Color at(int x, int y) const {
        // The pitch is in bytes and a pixel is 4 bytes, so pitch / 4 is the step from one row to
        // the next. Neither x nor y is checked, so callers must stay within the surface.
        Uint32 p = static_cast<Uint32*>(surface_->pixels)[y * (surface_->pitch / 4) + x];
        SDL_Color c;
        SDL_GetRGBA(p, surface_->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
    // The colour at a design point (through the current letterbox).
    SDL_Color atDesign(float x, float y) const {
        // The output position is cut down to whole pixels, so sample points are best kept a few
        // units away from an edge.
        Vec2 o = r_->viewport().toOutput({x, y});
        return at(static_cast<int>(o.x), static_cast<int>(o.y));
    }
    // Counts the pixels that are more than half opaque in output coordinates, with x1 and y1 left
    // out of the range.
    int inkIn(int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += at(x, y).a > 128 ? 1 : 0;
        return n;
    }
    // The last two values of an Affine are the offset; the first four are the x and y axes, here
    // left as they are.
    static Affine translate(float x, float y) { return Affine{1, 0, 0, 1, x, y}; }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<SdlRenderer> r_;
};

TEST_F(SoftwareDraw, RectanglesLandWhereTheDesignSaysAlsoWhenLetterboxed) {
    r_->drawRect(translate(100, 200), Rect(0, 0, 50, 40), Color4B(255, 0, 0, 255));
    // The rectangle covers x 100..150 and y 200..240 in the design. The two misses lie 5 units
    // left of it and 5 units above it, so an upside-down mapping would fail as well.
    EXPECT_EQ(atDesign(125, 220).r, 255);
    EXPECT_EQ(atDesign(125, 220).a, 255);
    EXPECT_EQ(atDesign(95, 220).a, 0);
    EXPECT_EQ(atDesign(125, 245).a, 0);

    open(1080, 960);  // twice as wide: bars of 270 at each side
    r_->drawRect(Affine{}, Rect(0, 0, 540, 960), Color4B(0, 0, 255, 255));
    // The design fills columns 270..809. The samples sit next to the edges rather than on them, so
    // rounding of the edge pixel does not decide the result.
    EXPECT_EQ(at(269, 480).a, 0);
    EXPECT_EQ(at(271, 480).b, 255);
    EXPECT_EQ(at(808, 480).b, 255);
    EXPECT_EQ(at(811, 480).a, 0);
}

TEST_F(SoftwareDraw, PicturesAreScaledRotatedTintedAndMissingOnesAreLoggedOnce) {
    auto size = FileUtils::getInstance().pictureSize("publicHall/music_1.png");
    ASSERT_TRUE(size.has_value()) << "run the ph_assets target first";
    // scaled by 0.75 about its lower-left corner at (100, 100)
    Affine scaled{0.75f, 0, 0, 0.75f, 100, 100};
    r_->drawPicture("publicHall/music_1.png", scaled, *size, nullptr, Color4B(255, 255, 255, 255), false,
                    false);
    // Half of the drawn width, after the scale of 0.75; the samples below are placed from the
    // picture's size, so they follow it if the asset is resized.
    float half = size->width * 0.75f / 2;
    SDL_Color c = atDesign(100 + half, 100 + half * 0.3f);  // on the green disc, off the note
    EXPECT_GT(c.g, c.r + 40);
    // Three units beyond the right edge, which would be covered if the scale were ignored.
    EXPECT_EQ(atDesign(100 + 2 * half + 3, 100 + half).a, 0);
    // turned 90° anticlockwise about its corner at (300, 100): it now lies left of x = 300, above y = 100
    Affine rotated{0, 1, -1, 0, 300, 100};
    r_->drawPicture("publicHall/music_1.png", rotated, *size, nullptr, Color4B(255, 255, 255, 128), false,
                    false);
    // This transform sends a local point (x, y) to (300 - y, 100 + x), so the picture's centre
    // lands at (300 - height / 2, 100 + width / 2).
    SDL_Color rc = atDesign(300 - size->height / 2, 100 + size->width / 2);
    // The tint's alpha of 128 fades the picture, so this asks for some ink and not for full
    // opacity.
    EXPECT_GT(rc.a, 0);
    EXPECT_EQ(atDesign(300 + 5, 100 + size->width / 2).a, 0);

    // Takes out the lines logged so far, so that the count below covers just the three draws of
    // the missing picture.
    Log::take();
    for (int i = 0; i < 3; ++i)
        r_->drawPicture("no/such.png", Affine{}, Size(10, 10), nullptr, Color4B(255, 255, 255, 255), false,
                        false);
    auto lines = Log::take();
    // Three draws of the same missing name give one line, so a picture missing from a running
    // scene does not fill the log frame after frame.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no/such.png"), std::string::npos);
}

TEST_F(SoftwareDraw, AtlasGlyphsComeFromTheirPartOfTheStrip) {
    // glyph "8" of a 26 × 43 strip drawn alone, then glyph "1": different ink
    Rect eight(8 * 26, 0, 26, 43), one(1 * 26, 0, 26, 43);
    // The source rectangle picks the glyph: "8" starts at 8 * 26 = 208 in the strip, and "1" at
    // 26.
    r_->drawPicture("suduHall/num.png", translate(10, 10), Size(26, 43), &eight, Color4B(255, 255, 255, 255),
                    false, false);
    r_->drawPicture("suduHall/num.png", translate(60, 10), Size(26, 43), &one, Color4B(255, 255, 255, 255),
                    false, false);
    // Each glyph stands on design y 10..53, which is rows 960 - 53 = 907 up to 950. Ink from the
    // wrong part of the strip would show in the comparison, since an "8" has more of it than a
    // "1".
    int inkEight = inkIn(10, 960 - 53, 36, 950), inkOne = inkIn(60, 960 - 53, 86, 950);
    EXPECT_GT(inkEight, 40);
    EXPECT_GT(inkOne, 10);
    EXPECT_GT(inkEight, inkOne);
}

TEST_F(SoftwareDraw, ClipsNestAndEndWithPop) {
    // This clip covers x 100..200 and y 100..200; the next one alone would reach from 150 to 350
    // over the full height.
    r_->pushClip(translate(100, 100), Rect(0, 0, 100, 100));
    r_->pushClip(translate(150, 0), Rect(0, 0, 200, 960));  // the overlap is x 150..200
    r_->drawRect(Affine{}, Rect(0, 0, 540, 960), Color4B(0, 255, 0, 255));
    r_->popClip();
    r_->popClip();
    // The first point lies in both clips, the second in the outer one alone and the third in the
    // inner one alone, so replacing a clip instead of intersecting it would fail one of them.
    EXPECT_EQ(atDesign(175, 150).g, 255);
    EXPECT_EQ(atDesign(125, 150).a, 0);
    EXPECT_EQ(atDesign(175, 250).a, 0);
    // Outside both former clips: it shows only if the two pops have brought back unclipped
    // drawing.
    r_->drawRect(Affine{}, Rect(400, 400, 10, 10), Color4B(0, 255, 0, 255));
    EXPECT_EQ(atDesign(405, 405).g, 255);
}

TEST_F(SoftwareDraw, GradientsRunAlongTheirDirection) {
    // The direction (0, -1) points down in the design, so the first colour starts at the top and
    // the second ends at the bottom.
    r_->drawGradient(Affine{}, Rect(0, 0, 540, 960), Color4B(255, 0, 0, 255), Color4B(0, 0, 255, 255),
                     Vec2(0, -1));
    SDL_Color top = atDesign(270, 955), bottom = atDesign(270, 5);
    // Five units from the end of 960 the blend has moved by about half a percent, so the
    // thresholds leave room for coarse steps in the gradient.
    EXPECT_GT(top.r, 240);
    EXPECT_LT(top.b, 15);
    EXPECT_GT(bottom.b, 240);
    EXPECT_LT(bottom.r, 15);
}

TEST_F(SoftwareDraw, ChineseTextIsDrawnAsGlyphs) {
    // Opens a blank surface for each string, so the ink and the copied pixels belong to that
    // string alone.
    auto textInk = [&](const std::string& s, int& ink, std::vector<Uint32>& pixels) {
        open(540, 960);
        r_->drawText(s, "", 40, translate(100, 100), Size(200, 50), Color4B(255, 255, 255, 255), 1);
        // The text box covers x 100..300 and y 100..150, which is rows 810..859 counted from the
        // top.
        ink = inkIn(100, 960 - 150, 300, 960 - 100);
        pixels.assign(static_cast<Uint32*>(surface_->pixels),
                      static_cast<Uint32*>(surface_->pixels) + surface_->h * surface_->pitch / 4);
    };
    int a = 0, b = 0, latin = 0;
    std::vector<Uint32> pa, pb, pl;
    textInk("数独", a, pa);
    textInk("华容", b, pb);
    textInk("Star", latin, pl);
    EXPECT_GT(a, 100);
    EXPECT_GT(b, 100);
    EXPECT_GT(latin, 50);
    EXPECT_NE(pa, pb);  // boxes of a font without the glyphs would all look the same
    // A name that is not a font file of the assets falls back to the same file as an empty name,
    // while a path within the assets resolves to that very file.
    EXPECT_EQ(r_->fontFileFor("Arial"), r_->fontFileFor(""));
    EXPECT_EQ(r_->fontFileFor("fonts/Marker Felt.ttf"),
              FileUtils::getInstance().fullPathForFilename("fonts/Marker Felt.ttf"));
}

TEST_F(SoftwareDraw, ShapesFillTheirOutline) {
    // The square spans x 40..490, and the border is drawn along the outline itself, so x = 40 lies
    // in the middle of the border's width.
    r_->drawPolygon(Affine{}, {{40, 240}, {490, 240}, {490, 690}, {40, 690}}, Color4F(1, 1, 0, 1), 2,
                    Color4F(1, 0, 0, 1));
    EXPECT_EQ(atDesign(265, 465).r, 255);
    EXPECT_EQ(atDesign(265, 465).g, 255);
    EXPECT_EQ(atDesign(40, 465).g, 0);  // the border is red
    r_->drawDot(Affine{}, Vec2(100, 800), 20, Color4F(0, 0, 1, 1));
    EXPECT_EQ(atDesign(100, 800).b, 255);
    // 25 units above the centre of a dot of radius 20, so it has to be clear.
    EXPECT_EQ(atDesign(100, 825).a, 0);
    r_->drawSegment(Affine{}, Vec2(300, 800), Vec2(500, 800), 5, Color4F(0, 1, 0, 1));
    // 2 units off the line is within its thickness and 10 units off is outside.
    EXPECT_EQ(atDesign(400, 802).g, 255);
    EXPECT_EQ(atDesign(400, 810).a, 0);
}

TEST(AssetFolder, HeadlessAndWindowSeeTheSamePictureSizes) {
    FileUtils::getInstance().setAssetRoot(PH_ASSET_BUILD_DIR);
    namespace fs = std::filesystem;
    int checked = 0;
    for (const auto& f : fs::recursive_directory_iterator(PH_ASSET_BUILD_DIR)) {
        std::string ext = f.path().extension().string();
        if (!f.is_regular_file() || (ext != ".png" && ext != ".jpg")) continue;
        // pictureSize takes names relative to the asset root, so the folder's own path is cut off
        // first.
        std::string name = fs::relative(f.path(), PH_ASSET_BUILD_DIR).string();
        auto headless = FileUtils::getInstance().pictureSize(name);
        // The full decode gives the size the window would draw with. Layout uses pictureSize, so a
        // difference would shift or stretch the picture against its box.
        SDL_Surface* s = IMG_Load(f.path().string().c_str());
        ASSERT_NE(s, nullptr) << name << ": " << IMG_GetError();
        ASSERT_TRUE(headless.has_value()) << name;
        EXPECT_EQ(headless->width, s->w) << name;
        EXPECT_EQ(headless->height, s->h) << name;
        SDL_FreeSurface(s);
        ++checked;
    }
    // Guards against passing with nothing compared, as would happen with an empty asset folder.
    EXPECT_GT(checked, 300);
}

// A folder of small pictures: "quad.png" with a colour in each quarter, and plain squares "sq<i>.png".
class CachedCopies : public SoftwareDraw {
  protected:
    // Replaces the base SetUp rather than calling it: the asset root has to be the temporary
    // folder, and open is called here instead.
    void SetUp() override {
        // The process id keeps test processes that run at the same time from writing to and
        // deleting each other's folder.
        dir_ = std::filesystem::temp_directory_path() / ("ph-sdl-copies-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_ARGB8888);
        Uint32* px = static_cast<Uint32*>(s->pixels);
        const int stride = s->pitch / 4;
        px[0] = 0xFFFF0000;           // top left red
        px[1] = 0xFF00FF00;           // top right green
        px[stride] = 0xFF0000FF;      // bottom left blue
        px[stride + 1] = 0xFFFFFFFF;  // bottom right white
        IMG_SavePNG(s, (dir_ / "quad.png").c_str());
        SDL_FreeSurface(s);
        for (int i = 0; i < 12; ++i) {
            SDL_Surface* q = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
            // Plain grey of 0x80 = 128, the value the cache test looks for when it checks that a
            // square is shown.
            SDL_FillRect(q, nullptr, 0xFF808080);
            IMG_SavePNG(q, (dir_ / ("sq" + std::to_string(i) + ".png")).c_str());
            SDL_FreeSurface(q);
        }
        FileUtils::getInstance().setAssetRoot(dir_.string());
        open(540, 960);
    }
    void TearDown() override {
        // Closes the renderer before its pictures are removed from the disk.
        SoftwareDraw::TearDown();
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
};

TEST_F(CachedCopies, TurnsAndFlipsPutEachQuarterWhereTheTransformSays) {
    struct Case {
        const char* what;
        Affine world;
        bool flipX, flipY;
    };
    const float k = 40;  // the 2 x 2 picture drawn 40 times larger
    // An Affine {a, b, c, d, x, y} sends (px, py) to (a*px + c*py + x, b*px + d*py + y). Under the
    // anticlockwise quarter turn the red quarter's centre (0.5, 1.5) goes to (300 - 60, 200 + 20)
    // = (240, 220), the lower left of the drawn square.
    const Case cases[] = {
        {"upright", {k, 0, 0, k, 200, 200}, false, false},
        {"quarter turn anticlockwise", {0, k, -k, 0, 300, 200}, false, false},
        {"quarter turn clockwise", {0, -k, k, 0, 200, 400}, false, false},
        {"half turn", {-k, 0, 0, -k, 300, 400}, false, false},
        {"mirrored", {-k, 0, 0, k, 300, 600}, false, false},
        {"flipped in x", {k, 0, 0, k, 200, 600}, true, false},
        {"quarter turn, flipped in y", {0, k, -k, 0, 300, 800}, false, true},
    };
    // Picture-local centres of each quarter (y up: the top row is at y 1.5) and the colour there.
    struct Quarter {
        Vec2 at;
        Uint8 r, g, b;
    };
    const Quarter quarters[] = {{{0.5f, 1.5f}, 255, 0, 0},
                                {{1.5f, 1.5f}, 0, 255, 0},
                                {{0.5f, 0.5f}, 0, 0, 255},
                                {{1.5f, 0.5f}, 255, 255, 255}};
    for (const auto& c : cases) {
        // Wipes the last case's drawing, since several cases cover the same area and old pixels
        // could otherwise pass for new ones.
        SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 0);
        SDL_RenderClear(sdl_);
        r_->drawPicture("quad.png", c.world, Size(2, 2), nullptr, Color4B(255, 255, 255, 255), c.flipX,
                        c.flipY);
        for (const auto& q : quarters) {
            // A flip acts inside the picture, before the world transform: with flipX, the quarter
            // at x 0.5 is looked for at 2 - 0.5 = 1.5.
            Vec2 local(c.flipX ? 2 - q.at.x : q.at.x, c.flipY ? 2 - q.at.y : q.at.y);
            Vec2 d = c.world.apply(local);
            SDL_Color got = atDesign(d.x, d.y);
            EXPECT_EQ(got.a, 255) << c.what;
            // Channels are either 0 or 255, so a margin of 40 allows for some blending between
            // quarters when enlarging and still tells the colours apart.
            EXPECT_NEAR(got.r, q.r, 40) << c.what << " at " << q.at.x << "," << q.at.y;
            EXPECT_NEAR(got.g, q.g, 40) << c.what << " at " << q.at.x << "," << q.at.y;
            EXPECT_NEAR(got.b, q.b, 40) << c.what << " at " << q.at.x << "," << q.at.y;
        }
    }
}

TEST_F(CachedCopies, HeldPixelsStayWithinTheLimitAndTheFramesOwnPicturesStay) {
    // each square is 4 KB, each copy at twice the size 16 KB: two squares a frame are 40 KB, and a limit of
    // 48 KB holds one frame's worth
    r_->setCacheLimit(48 << 10);
    // Draws count squares side by side, 80 units apart, between begin and end. The frame boundary
    // matters because what the current frame has drawn is kept even above the limit.
    auto frame = [&](int first, int count) {
        r_->begin(Viewport::fit(540, 960));
        for (int i = 0; i < count; ++i) {
            const std::string name = "sq" + std::to_string((first + i) % 12) + ".png";
            r_->drawPicture(name, Affine{2, 0, 0, 2, 10.0f + 80 * i, 10}, Size(32, 32), nullptr,
                            Color4B(255, 255, 255, 255), false, false);
        }
        r_->end();
    };
    for (int f = 0; f < 24; ++f) {
        // Frame f draws squares 2f and 2f + 1, modulo 12, so a square comes back after six frames.
        // By then it has been dropped, since the limit holds just two squares.
        frame(f * 2, 2);
        EXPECT_LE(r_->cacheBytes(), r_->cacheLimit()) << "frame " << f;
        // what this frame drew is still there
        EXPECT_EQ(at(10 + 32, 960 - 10 - 32).r, 128) << "frame " << f;
    }
    EXPECT_GT(r_->cacheBytes(), 0u);
    // loadedCacheBytes adds up everything ever made, while cacheBytes is what is held now: 24
    // frames of 2 squares at 20 KB make 960 KB in total.
    EXPECT_EQ(r_->loadedCacheBytes(), size_t{24 * 2 * 20} << 10);  // every frame made its own

    // Six squares a frame (120 KB) are more than the limit: they stay, and are not made again each frame;
    // one square more in the next frame drops only what that frame did not draw.
    frame(0, 6);
    const size_t loaded = r_->loadedCacheBytes();
    for (int f = 0; f < 5; ++f) frame(0, 6);
    EXPECT_EQ(r_->loadedCacheBytes(), loaded);
    EXPECT_EQ(r_->cacheBytes(), size_t{6 * 20} << 10);
    frame(1, 6);
    // Squares 1 to 6 follow squares 0 to 5: square 6 is made for 20 KB and square 0 is dropped, so
    // the held amount stays at 120 KB.
    EXPECT_EQ(r_->loadedCacheBytes(), loaded + (size_t{20} << 10));
    EXPECT_EQ(r_->cacheBytes(), size_t{6 * 20} << 10);
    // Holding 120 KB under a limit of 48 KB does not count as over the bound here, because one
    // frame needs all of it.
    EXPECT_EQ(r_->cacheOverBound(), 0u);
}

// Squares blended by hand (straight into the surface, or into a target texture) look as the same
// pictures drawn one by one through SDL do.
TEST(SoftwareSquares, BlendedByHandAsDrawnOneByOne) {
    FileUtils::getInstance().setAssetRoot(PH_ASSET_BUILD_DIR);
    ASSERT_TRUE(FileUtils::getInstance().pictureSize("star/game/star.png").has_value());
    // Alpha runs through i * 37 % 256, so it jumps between faint and strong: square 0 is fully
    // transparent and square 7 has an alpha of 3. Sizes go from 3 to 27.
    std::vector<Renderer::Square> squares;
    for (int i = 0; i < 40; ++i)  // overlapping, of many sizes, tints and opacities, some off the edge
        squares.push_back({-20.0f + i * 13.7f, 60.0f + (i % 7) * 11.3f, 3.0f + i % 25,
                           Color4B(static_cast<uint8_t>(90 + i * 4), static_cast<uint8_t>(255 - i * 5), 200,
                                   static_cast<uint8_t>(i * 37 % 256))});
    // The values also index the pixel arrays below. Without draws the same scene with no squares,
    // as the baseline that shows the squares changed something.
    enum Way { OneByOne, Surface, Target, Without };
    struct Case {
        bool additive, clipped;
        float scale;
    };
    for (Case c :
         {Case{false, false, 1}, Case{true, false, 1}, Case{false, true, 1}, Case{false, false, 2}}) {
        std::vector<Uint32> pixels[4];
        const int w = static_cast<int>(540 * c.scale), h = static_cast<int>(960 * c.scale);
        for (Way way : {OneByOne, Surface, Target, Without}) {
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
            SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(s);
            ASSERT_NE(sdl, nullptr);
            SDL_Texture* target = nullptr;
            if (way == Target) {
                // The texture has another channel order than the surface, so blending by hand has
                // to respect the format of the target it writes to.
                target = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, w, h);
                SDL_SetRenderTarget(sdl, target);
            }
            {
                // Passing the surface is what lets the renderer write into it directly. The block
                // ends the renderer's life before the texture and the SDL renderer it uses are
                // destroyed.
                SdlRenderer r(sdl, way == Surface ? s : nullptr);
                r.begin(Viewport::fit(w, h));
                // An opaque and a half-transparent band lie under the squares, so the blending is
                // checked over different colours, and over what SDL has been asked to draw before.
                r.drawRect(Affine{}, Rect(0, 0, 540, 100), Color4B(40, 80, 160, 255));
                r.drawRect(Affine{}, Rect(0, 100, 540, 60), Color4B(200, 30, 30, 128));
                if (c.clipped) r.pushClip(Affine{}, Rect(50, 70, 300, 50));
                r.setAdditive(c.additive);
                Affine world{1, 0, 0, 1, 0, 0};
                // The qualified call skips the override in SdlRenderer and runs the base class
                // version, which serves as the reference.
                if (way == OneByOne) r.Renderer::drawSquares("star/game/star.png", world, squares);
                if (way == Surface || way == Target) r.drawSquares("star/game/star.png", world, squares);
                r.setAdditive(false);
                if (c.clipped) r.popClip();
                // Overlaps the area of the squares, so it comes out wrong if blending by hand and
                // SDL's own queued drawing get out of order.
                r.drawRect(Affine{}, Rect(0, 140, 100, 30), Color4B(0, 255, 0, 255));  // drawn after, on top
                pixels[way].resize(static_cast<size_t>(w) * h);
                // Reads from the current target, the texture or the surface, and converts both to
                // one format so the four arrays can be compared directly. The buffer is packed,
                // hence a pitch of w * 4.
                ASSERT_EQ(
                    SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels[way].data(), w * 4),
                    0);
            }
            if (target) SDL_DestroyTexture(target);
            SDL_DestroyRenderer(sdl);
            SDL_FreeSurface(s);
        }
        size_t changed = 0;
        for (size_t i = 0; i < pixels[0].size(); ++i) {
            for (Way way : {Surface, Target})
                for (int shift : {0, 8, 16}) {
                    int a = pixels[OneByOne][i] >> shift & 0xFF, b = pixels[way][i] >> shift & 0xFF;
                    ASSERT_LE(std::abs(a - b), 3) << "pixel " << i % w << "," << i / w << " way " << way
                                                  << " additive " << c.additive << " scale " << c.scale;
                }
            changed += pixels[OneByOne][i] != pixels[Without][i];
        }
        // The threshold grows with the area: 500 pixels at scale 1 and 2000 at scale 2.
        EXPECT_GT(changed, 500u * c.scale * c.scale) << "the squares show";
    }
}

// A clear is owed until the first drawing: done under anything smaller, dropped under an opaque picture
// over the whole output, done at the end of a frame that drew nothing.
TEST(SoftwareClear, DoneUnlessTheFirstDrawingCoversTheOutput) {
    FileUtils::getInstance().setAssetRoot(PH_ASSET_BUILD_DIR);
    auto bg = FileUtils::getInstance().pictureSize("hallScene/hall_bg.png");
    ASSERT_TRUE(bg.has_value());
    enum First { Nothing, SmallRect, WholePicture };
    for (First first : {Nothing, SmallRect, WholePicture}) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(s);
        ASSERT_NE(sdl, nullptr);
        // A colour that none of the drawings below uses, so it betrays a clear that was left out.
        SDL_FillRect(s, nullptr, 0xFF123456);  // what the last frame left
        {
            SdlRenderer r(sdl, s);
            r.clear(SDL_Color{0, 0, 0, 255});
            r.begin(Viewport::fit(540, 960));
            if (first == SmallRect) r.drawRect(Affine{}, Rect(0, 0, 10, 10), Color4B(255, 0, 0, 255));
            // Scaled to exactly 540 x 960 whatever the picture's own size, so it covers the whole
            // output.
            if (first == WholePicture)
                r.drawPicture("hallScene/hall_bg.png", Affine{540 / bg->width, 0, 0, 960 / bg->height, 0, 0},
                              *bg, nullptr, Color4B(255, 255, 255, 255), false, false);
            r.end();
            // SDL queues its drawing; the flush carries it out so the surface can be read directly
            // below.
            SDL_RenderFlush(sdl);
        }
        // The middle lies far outside the small rectangle, and the corner, row 955 and column 5,
        // lies inside it.
        const Uint32 middle = static_cast<Uint32*>(s->pixels)[480 * (s->pitch / 4) + 270];
        const Uint32 corner = static_cast<Uint32*>(s->pixels)[955 * (s->pitch / 4) + 5];
        // Neither the old colour nor the clear's black may show, since the picture covers both.
        if (first == WholePicture) {
            EXPECT_NE(middle & 0xFFFFFF, 0x123456u);
            EXPECT_NE(middle & 0xFFFFFF, 0u);
        } else {
            EXPECT_EQ(middle & 0xFFFFFF, 0u) << "first " << first;
        }
        if (first == SmallRect) {
            // The red has to survive: a clear done after the rectangle instead of before it would
            // leave black here.
            EXPECT_EQ(corner & 0xFFFFFF, 0xFF0000u);
        }
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(s);
    }
}

// Pictures blended by hand look as SDL draws them: scaled, tinted, faded, flipped, turned, parts, added.
TEST(SoftwarePictures, BlendedByHandAsSdlDrawsThem) {
    FileUtils::getInstance().setAssetRoot(PH_ASSET_BUILD_DIR);
    const char* pic = "publicHall/music_1.png";
    auto size = FileUtils::getInstance().pictureSize(pic);
    ASSERT_TRUE(size.has_value());
    struct Case {
        Affine world;
        Color4B tint;
        bool flipX, part, additive;
    };
    // The negative d in the fifth case mirrors the picture downwards from y = 800, and that case
    // also draws just a part of it.
    const Case cases[] = {
        {{1, 0, 0, 1, 40, 300}, Color4B(255, 255, 255, 255), false, false, false},
        {{0.6f, 0, 0, 0.6f, 300, 300}, Color4B(255, 255, 255, 140), false, false, false},
        {{1.3f, 0, 0, 1.3f, 100, 500}, Color4B(200, 120, 60, 255), true, false, false},
        {{0, 1, -1, 0, 400, 600}, Color4B(255, 255, 255, 200), false, false, false},
        {{1, 0, 0, -1, 60, 800}, Color4B(255, 255, 255, 255), false, true, false},
        {{0.8f, 0, 0, 0.8f, 250, 420}, Color4B(90, 200, 255, 180), false, false, true},
    };
    std::vector<Uint32> pixels[2];
    for (int way = 0; way < 2; ++way) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(s);
        ASSERT_NE(sdl, nullptr);
        {
            // The first way leaves everything to SDL; the second hands over the surface and so
            // allows blending by hand.
            SdlRenderer r(sdl, way == 1 ? s : nullptr);
            r.begin(Viewport::fit(540, 960));
            r.drawRect(Affine{}, Rect(0, 250, 540, 400), Color4B(30, 90, 60, 255));
            // Starts off the picture's corner and spans half of each side, so an ignored offset or
            // size shows up as wrong pixels.
            const Rect part(4, 6, size->width / 2, size->height / 2);
            for (const Case& c : cases) {
                r.setAdditive(c.additive);
                r.drawPicture(pic, c.world, c.part ? part.size : *size, c.part ? &part : nullptr, c.tint,
                              c.flipX, false);
            }
            r.setAdditive(false);
            SDL_RenderFlush(sdl);
        }
        // A row of 540 pixels at 4 bytes needs no padding, so the surface can be copied as one
        // block.
        pixels[way].assign(static_cast<Uint32*>(s->pixels), static_cast<Uint32*>(s->pixels) + 540 * 960);
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(s);
    }
    size_t drawn = 0;
    for (size_t i = 0; i < pixels[0].size(); ++i) {
        for (int shift : {0, 8, 16}) {
            int a = pixels[0][i] >> shift & 0xFF, b = pixels[1][i] >> shift & 0xFF;
            ASSERT_LE(std::abs(a - b), 3) << "pixel " << i % 540 << "," << i / 540;
        }
        // 0x1E5A3C is the backdrop (30, 90, 60) and 0 the untouched surface; anything else was put
        // there by a picture.
        drawn += (pixels[0][i] & 0xFFFFFF) != 0x1E5A3C && (pixels[0][i] & 0xFFFFFF) != 0;
    }
    EXPECT_GT(drawn, 5000u) << "the pictures show";
}

// A picture drawn blended at a size that changes every frame (an animated scale) is shown at each size, but
// stretched from the one copy at its own size rather than made, kept and dropped anew every frame; drawn at
// one size for two frames running, that size is kept as usual.
TEST(SoftwarePictures, ASizeChangingEveryFrameMakesNoCopyAFrame) {
    FileUtils::getInstance().setAssetRoot(PH_ASSET_BUILD_DIR);
    const char* pic = "publicHall/music_1.png";
    auto size = FileUtils::getInstance().pictureSize(pic);
    ASSERT_TRUE(size.has_value());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(s);
    ASSERT_NE(sdl, nullptr);
    std::vector<Uint32> shown[2];  // the last grown frame, drawn as it is and from a kept copy
    {
        SdlRenderer r(sdl, s);
        // Each frame repaints the whole backdrop, so no earlier, smaller size shows through the
        // translucent picture.
        auto frame = [&](float k) {
            r.begin(Viewport::fit(540, 960));
            r.drawRect(Affine{}, Rect(0, 0, 540, 960), Color4B(30, 90, 60, 255));
            r.drawPicture(pic, Affine{k, 0, 0, k, 60, 300}, *size, nullptr, Color4B(255, 255, 255, 200),
                          false, false);
            r.end();
            SDL_RenderFlush(sdl);
        };
        frame(1);
        const size_t first = r.loadedCacheBytes();
        // The scale grows from 1.05 to 2 in steps of 0.05, so no size is drawn twice in a row and
        // the total made must stay where the first frame left it.
        for (int f = 1; f <= 20; ++f) frame(1 + 0.05f * static_cast<float>(f));
        EXPECT_EQ(r.loadedCacheBytes(), first);
        shown[0].assign(static_cast<Uint32*>(s->pixels), static_cast<Uint32*>(s->pixels) + 540 * 960);
        frame(2);  // the size held: kept from its second frame on
        frame(2);
        const size_t held = r.loadedCacheBytes();
        // Once the size holds, a copy of that size is made, and the total grows; the frame after
        // it reuses the copy and adds nothing.
        EXPECT_GT(held, first);
        frame(2);
        EXPECT_EQ(r.loadedCacheBytes(), held);
    }
    {
        SdlRenderer r(sdl, s);  // a fresh cache: the last size made as a copy of its own
        r.begin(Viewport::fit(540, 960));
        r.drawRect(Affine{}, Rect(0, 0, 540, 960), Color4B(30, 90, 60, 255));
        r.drawPicture(pic, Affine{2, 0, 0, 2, 60, 300}, *size, nullptr, Color4B(255, 255, 255, 200), false,
                      false);
        r.end();
        SDL_RenderFlush(sdl);
        shown[1].assign(static_cast<Uint32*>(s->pixels), static_cast<Uint32*>(s->pixels) + 540 * 960);
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(s);
    // The grown picture covers what the last grown size (k = 2) covers, give or take its edge.
    size_t differing = 0, drawn = 0;
    for (size_t i = 0; i < shown[0].size(); ++i) {
        // Counts the pixels the reference picture changed from the backdrop, which gives the
        // measure for the difference allowed below.
        drawn += (shown[1][i] & 0xFFFFFF) != 0x1E5A3C;
        int most = 0;
        for (int shift : {0, 8, 16})
            most =
                std::max(most, std::abs(int(shown[0][i] >> shift & 0xFF) - int(shown[1][i] >> shift & 0xFF)));
        // A pixel counts as differing when its worst channel is off by more than 24, which lets
        // through the small differences between the two ways of scaling.
        differing += most > 24;
    }
    EXPECT_GT(drawn, 2000u);
    // Fewer than a tenth of the drawn pixels may differ, so the two may disagree along edges but
    // not in size or position.
    EXPECT_LT(differing, drawn / 10);
}
