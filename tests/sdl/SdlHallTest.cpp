// A screenshot of the hall: the program in a window (under Xvfb when it is installed, else SDL's dummy
// driver), and headless, where SDL's software renderer draws into memory with no display at all.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// A folder of this process's own: other runs of the suite may share the machine's temporary folder.
fs::path scratch(const std::string& name) {
    return fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
}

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

// Runs the program on a script that takes a screenshot of the hall; returns the picture or null.
SDL_Surface* hallScreenshot(const fs::path& dir, const std::string& environment, std::string& report,
                            const std::string& options = "--scale 0.5") {
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    fs::path shot = dir / "hall.png", script = dir / "hall.script";
    std::ofstream(script) << "frames 3\nscreenshot " << shot.string() << "\nquit\n";
    std::string cmd = environment + " " + PH_PROGRAM + " --data-dir " + (dir / "data").string() +
                      " --assets " + PH_ASSET_BUILD_DIR + " " + options + " --script " + script.string() +
                      " > " + (dir / "out.txt").string() + " 2>&1";
    int rc = std::system(cmd.c_str());
    std::ifstream out(dir / "out.txt");
    report =
        cmd + "\n" + std::string((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
    if (rc != 0) return nullptr;
    SDL_Surface* raw = IMG_Load(shot.string().c_str());
    if (!raw) return nullptr;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(raw);
    return s;
}

void checkHall(SDL_Surface* s) {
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
}

}  // namespace

TEST(SdlHall, ScreenshotShowsTheSevenGameButtonsAndTheMusicSwitch) {
    fs::path dir = scratch("ph_sdl_hall_test");
    std::string report;
    // SDL's dummy display: nothing outside this program is involved, so every leak would be ours.
    SDL_Surface* s = hallScreenshot(dir, "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy", report);
    ASSERT_NE(s, nullptr) << report;
    checkHall(s);
    SDL_FreeSurface(s);

    // A real X server when Xvfb is installed. The X and message-bus libraries keep a few allocations until
    // the process ends, so the leak check is left to the run above.
    if (std::system("command -v xvfb-run > /dev/null 2>&1") == 0) {
        const char* asan = std::getenv("ASAN_OPTIONS");
        std::string env = "ASAN_OPTIONS='" + std::string(asan ? asan : "") +
                          ":detect_leaks=0' xvfb-run -a -s '-screen 0 1280x1024x24'";
        s = hallScreenshot(dir, env, report);
        ASSERT_NE(s, nullptr) << report;
        checkHall(s);
        SDL_FreeSurface(s);
    }
    fs::remove_all(dir);
}

TEST(SdlHall, HeadlessScreenshotNeedsNoDisplayAndMatchesTheWindow) {
    fs::path dir = scratch("ph_sdl_hall_headless_test");
    std::string report;
    // A video driver that does not exist and no X display: the picture must not need either.
    SDL_Surface* headless =
        hallScreenshot(dir, "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=none", report, "--headless");
    ASSERT_NE(headless, nullptr) << report;
    checkHall(headless);

    SDL_Surface* window = hallScreenshot(dir, "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy", report);
    ASSERT_NE(window, nullptr) << report;
    ASSERT_EQ(window->w, headless->w);
    ASSERT_EQ(window->h, headless->h);
    int differ = 0;
    for (int y = 0; y < window->h; ++y)
        for (int x = 0; x < window->w; ++x)
            if (distance(pixelAt(window, float(x), float(y)), pixelAt(headless, float(x), float(y))) > 6)
                ++differ;
    EXPECT_EQ(differ, 0) << "pixels that differ between the window's and the headless picture";
    SDL_FreeSurface(window);
    SDL_FreeSurface(headless);
    fs::remove_all(dir);
}
