// The program in a window (under Xvfb when it is installed, else SDL's dummy driver): a screenshot of the
// hall.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

struct Pixel {
    int r, g, b;
};

Pixel pixelAt(SDL_Surface* s, float x, float y) {  // design point, y up
    int px = static_cast<int>(x), py = s->h - 1 - static_cast<int>(y);
    Uint8 r, g, b, a;
    SDL_GetRGBA(static_cast<Uint32*>(s->pixels)[py * (s->pitch / 4) + px], s->format, &r, &g, &b, &a);
    return {r, g, b};
}

int distance(Pixel a, Pixel b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

}  // namespace

TEST(SdlHall, ScreenshotShowsTheSevenGameButtonsAndTheMusicSwitch) {
    fs::path dir = fs::temp_directory_path() / "ph_sdl_hall_test";
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    fs::path shot = dir / "hall.png", script = dir / "hall.script";
    std::ofstream(script) << "frames 3\nscreenshot " << shot.string() << "\nquit\n";
    std::string run = std::string(PH_PROGRAM) + " --data-dir " + (dir / "data").string() + " --assets " +
                      PH_ASSET_BUILD_DIR + " --scale 0.5 --script " + script.string() + " > " +
                      (dir / "out.txt").string() + " 2>&1";
    bool xvfb = std::system("command -v xvfb-run > /dev/null 2>&1") == 0 && !std::getenv("PH_NO_XVFB");
    std::string cmd = xvfb ? "xvfb-run -a -s '-screen 0 1280x1024x24' " + run
                           : "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + run;
    int rc = std::system(cmd.c_str());
    std::ifstream out(dir / "out.txt");
    std::string log((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
    ASSERT_EQ(rc, 0) << cmd << "\n" << log;

    SDL_Surface* raw = IMG_Load(shot.string().c_str());
    ASSERT_NE(raw, nullptr) << IMG_GetError();
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(raw);
    EXPECT_EQ(s->w, 540);  // the window was half size: the picture is the design size all the same
    EXPECT_EQ(s->h, 960);
    // The seven cards of the hall layout (layout units × 0.75), sampled on their plain upper part.
    const float cards[7][2] = {{190, 850}, {530, 850}, {190, 660}, {530, 660},
                               {190, 470}, {530, 470}, {360, 280}};
    std::vector<Pixel> seen;
    for (auto& c : cards) seen.push_back(pixelAt(s, c[0] * 0.75f - 90, c[1] * 0.75f + 40));
    Pixel bg = pixelAt(s, 270, 10);
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_GT(distance(seen[i], bg), 60) << "card " << i << " blends into the background";
        for (size_t j = i + 1; j < seen.size(); ++j)
            EXPECT_GT(distance(seen[i], seen[j]), 40) << "cards " << i << " and " << j << " look alike";
    }
    Pixel music = pixelAt(s, 640 * 0.75f, 1200 * 0.75f - 25);  // the green switch, below its note
    EXPECT_GT(music.g, music.r + 60) << music.r << "," << music.g << "," << music.b;
    SDL_FreeSurface(s);
    fs::remove_all(dir);
}
