// The program: the collection in a window, or headless under a script.
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "app/DesktopHost.h"
#include "app/Driver.h"
#include "app/Games.h"
#include "engine/AudioPlayer.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SettingsStore.h"
#include "engine/Window.h"
#include "hall/AppDelegate.h"

#ifndef PH_VERSION
// Reads the options, opens the settings store and a window backend, launches the hall, then takes
// one of two paths: a script's commands go through a Driver, otherwise a loop steps the director
// until the game ends or the window closes. A script may run with or without a window. The
// lifecycle callbacks of the window and of the driver lead to the same AppDelegate. The seed, the
// asset folder and the store are set before the launch, and the globals that point at locals of
// main are cleared before it returns.
#define PH_VERSION "0.0.0"
#endif

namespace {
const char* kUsage =
    "usage: puzzlehall [options]\n"
    "  --headless        no window; a virtual clock of 1/60 s frames (needs --script)\n"
    "  --data-dir DIR    where settings are kept (default $XDG_DATA_HOME/puzzlehall or "
    "~/.local/share/puzzlehall)\n"
    "  --assets DIR      the asset folder (default: assets beside the program)\n"
    "  --seed N          seed both random sources (default: the clock; 1 with --script)\n"
    "  --script FILE     run driver commands from FILE ('-' for standard input), then exit\n"
    "  --scale F         starting window size as a multiple of 540 x 960\n"
    "  --help, --version\n";

// An empty variable counts as unset. With XDG_DATA_HOME=/d the result is /d/puzzlehall; with
// neither variable it is .puzzlehall in the working directory.
std::string defaultDataDir() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/puzzlehall";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/puzzlehall";
    return ".puzzlehall";
}

// A window needs an X or Wayland session, unless SDL is told to use another video driver.
bool displayAvailable() {
    for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        if (const char* x = std::getenv(v); x && *x) return true;
    return false;
}

// The folder of the running executable, with argv0 as the fallback when the /proc link cannot be
// read. /opt/ph/puzzlehall gives /opt/ph; a name without a slash gives the working directory.
std::string programDir(const char* argv0) {
    char buf[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    // readlink writes no terminating zero, so the string is built from the returned length.
    std::string p = n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string(argv0);
    size_t slash = p.rfind('/');
    return slash == std::string::npos ? "." : p.substr(0, slash);
}
}  // namespace

int main(int argc, char** argv) {
    bool headless = false;
    std::string dataDir = defaultDataDir(), assets = programDir(argv[0]) + "/assets", script;
    long long seed = -1;
    float scale = 1.0f;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Moves i past the value it returns, so the loop does not read that value as an option.
        auto value = [&](const char* opt) -> const char* {
            if (i + 1 >= argc) {
                std::cerr << "puzzlehall: " << opt << " needs a value\n" << kUsage;
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--headless") {
            headless = true;
        } else if (a == "--data-dir") {
            dataDir = value("--data-dir");
        } else if (a == "--assets") {
            assets = value("--assets");
        } else if (a == "--seed") {
            char* end = nullptr;
            const char* v = value("--seed");
            seed = std::strtoll(v, &end, 10);
            // Text left after the number is refused: 12x stops at the x. Negative numbers are
            // refused as well, which keeps -1 free to mean that no seed was given.
            if (!end || *end || seed < 0) {
                std::cerr << "puzzlehall: --seed needs a whole number 0 or more\n";
                return 2;
            }
        } else if (a == "--script") {
            script = value("--script");
        } else if (a == "--scale") {
            char* end = nullptr;
            scale = std::strtof(value("--scale"), &end);
            // Written as a negated range so that NaN, for which both comparisons are false, is
            // refused too.
            if (!end || *end || !(scale >= 0.1f && scale <= 8.0f)) {
                std::cerr << "puzzlehall: --scale needs a number from 0.1 to 8\n";
                return 2;
            }
        } else if (a == "--help" || a == "-h") {
            std::cout << kUsage << "driver commands (one a line in a --script file; # starts a comment):\n";
            ph::Driver::printCommands(std::cout);
            return 0;
        } else if (a == "--version") {
            std::cout << "puzzlehall " << PH_VERSION << "\n";
            return 0;
        } else {
            std::cerr << "puzzlehall: unknown option \"" << a << "\"\n" << kUsage;
            return 2;
        }
    }
    // Tested after the loop, so the two options may come in either order.
    if (headless && script.empty()) {
        std::cerr << "puzzlehall: --headless needs --script\n";
        return 2;
    }

    // Comes before the store is opened, so a start without a display leaves the data folder
    // untouched.
    if (!headless && !displayAvailable()) {
        std::cerr << "puzzlehall: no display is available (no X or Wayland session); use --headless --script "
                     "FILE, or run the window under xvfb-run\n";
        return 1;
    }

    using namespace ph;
    // PH_LOG only has to exist; its value is not looked at.
    Log::setEcho(!headless || std::getenv("PH_LOG") != nullptr);
    Driver::seedRun(!script.empty(), seed);
    FileUtils::getInstance().setAssetRoot(assets);
    if (!SettingsStore::getInstance().open(dataDir)) {
        // The echo is off by default in a headless run, so the last log line is printed here.
        if (headless) std::cerr << "puzzlehall: " << Log::lines().back() << "\n";
        return 1;
    }

    // The backend is chosen once: the null one draws every headless frame, SDL's opens the window.
    std::unique_ptr<WindowBackend> window =
        headless ? createNullWindow(createSoftwareFrameWriter()) : createSdlWindow();
    if (!window || !window->open("Star", scale)) {
        std::cerr << "puzzlehall: no window could be opened (use --headless with --script)\n";
        return 1;
    }
    AudioPlayer::getInstance().setBackend(window->audio());
    DesktopHost desktop;
    // A script in a window gets this host too; only headless runs go without it.
    if (!headless) setBridgeHost(&desktop);

    registerGames();
    AppDelegate app;
    window->onLifecycle = [&app](bool foreground) {
        if (foreground) {
            app.applicationWillEnterForeground();
        } else {
            app.applicationDidEnterBackground();
        }
    };
    app.applicationDidFinishLaunching();

    int rc = 0;
    auto& director = SceneDirector::getInstance();
    // The script decides the path, not --headless: with a script the driver steps the frames even
    // when a window is open.
    if (!script.empty()) {
        Driver driver(std::cout, std::cerr, *window);
        driver.onBackground = [&app](bool foreground) {
            if (foreground) {
                app.applicationWillEnterForeground();
            } else {
                app.applicationDidEnterBackground();
            }
        };
        driver.frame();  // the first scene enters
        if (script == "-") {
            rc = driver.run(std::cin);
        } else {
            std::error_code ec;
            // On Linux a folder can be opened as a stream and only reading it fails, so it is
            // asked for separately. The error_code form does not throw; a path that does not exist
            // gives false and is caught by the stream test.
            const bool folder = std::filesystem::is_directory(script, ec);
            std::ifstream in(script);
            if (!in || folder) {
                std::cerr << "puzzlehall: cannot read the script \"" << script << "\""
                          << (folder ? " (a folder)" : "") << "\n";
                rc = 1;
            } else {
                rc = driver.run(in);
            }
        }
    } else {
        const double interval = director.getAnimationInterval();
        while (!director.hasEnded() && window->pollEvents()) {
            // Each frame advances the game by the same interval, however long it really took; the
            // pacing is left to waitFrame.
            director.mainLoop(static_cast<float>(interval));
            window->present();
            window->waitFrame(interval);
        }
        // Closed (window, SIGTERM, SIGINT): the screen stores its state as for the background.
        app.applicationDidEnterBackground();
    }
    // The window and the desktop host are locals of main, so the audio player and the bridge must
    // let go of them before they are destroyed.
    AudioPlayer::getInstance().setBackend(nullptr);
    setBridgeHost(nullptr);
    director.reset();
    // Closed last, so that the background call and the scenes released by the reset still find the
    // store open.
    SettingsStore::getInstance().close();
    return rc;
}
