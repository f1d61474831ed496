// The program in a browser page. The page starts it with the options it read from its address: with
// --script the commands run as the headless program runs them (virtual clock, frames stepped at once, the
// same seed and calendar) and every fact goes to the console; without, the collection is played on the
// browser's animation frames.
#include <emscripten/emscripten.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "app/Driver.h"
#include "app/Games.h"
#include "app/WebHost.h"
#include "engine/AudioPlayer.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "engine/Window.h"
#include "hall/AppDelegate.h"

#if __has_include("engine/web/WebWindow.h")
#include "engine/web/WebWindow.h"
#define PH_WEB_WINDOW 1
#endif

namespace ph {
namespace {

// What the page is told: a script's exit code, and the first frame drawn.
EM_JS(void, tellPageDone, (int rc), {
    if (Module.onDone) Module.onDone(rc);
});
EM_JS(void, tellPageShown, (), {
    if (Module.onFirstFrame) Module.onFirstFrame();
});

// The page's window; the null one until the browser backend is built.
std::unique_ptr<WindowBackend> openWindow() {
#ifdef PH_WEB_WINDOW
    if (auto w = createWebWindow(); w && w->open("Star", 1.0f)) return w;
    log("web: the canvas could not be used; nothing is drawn");
#endif
    return createNullWindow(nullptr);
}

// What the animation frames need; it lives as long as the page.
struct Page {
    std::unique_ptr<WindowBackend> window;
    WebHost host;
    AppDelegate app;
    double last = -1;
    bool shown = false;
};

void lifecycle(AppDelegate& app, bool foreground) {
    if (foreground) {
        app.applicationWillEnterForeground();
    } else {
        app.applicationDidEnterBackground();
    }
}

void step(void* arg) {
    auto* page = static_cast<Page*>(arg);
    auto& director = SceneDirector::getInstance();
    const double now = emscripten_get_now() / 1000.0;
    // Real time between frames, held to a quarter of a second after the page was hidden or stalled.
    double dt = page->last < 0 ? director.getAnimationInterval() : now - page->last;
    if (dt < 0) dt = 0;
    if (dt > 0.25) dt = 0.25;
    page->last = now;
    if (!page->window->pollEvents() || director.hasEnded()) {
        page->app.applicationDidEnterBackground();
        emscripten_cancel_main_loop();
        log("web: the collection was closed; reload the page to play again");
        return;
    }
    director.mainLoop(static_cast<float>(dt));
    page->window->present();
    if (!page->shown) {
        page->shown = true;
        tellPageShown();
    }
}

int runScript(const std::string& script) {
    std::unique_ptr<WindowBackend> window = openWindow();
    // Scripts are silent, as the headless program is.
    AudioPlayer::getInstance().setBackend(nullptr);
    registerGames();
    AppDelegate app;
    window->onLifecycle = [&app](bool foreground) { lifecycle(app, foreground); };
    app.applicationDidFinishLaunching();
    Driver driver(std::cout, std::cerr, *window);
    driver.onBackground = [&app](bool foreground) { lifecycle(app, foreground); };
    driver.frame();  // the first scene enters
    int rc;
    std::ifstream in(script);
    if (!in) {
        std::cerr << "puzzlehall: cannot read the script \"" << script << "\"\n";
        rc = 1;
    } else {
        rc = driver.run(in);
    }
    SceneDirector::getInstance().reset();
    SettingsStore::getInstance().close();
    return rc;
}

// The pack holds each file once by content; the names that shared bytes with another come back as links.
void restoreAliases(const std::string& root) {
    std::ifstream in(root + "/.aliases");
    std::string line;
    int made = 0, failed = 0;
    while (std::getline(in, line)) {
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        const std::string alias = root + "/" + line.substr(0, tab),
                          target = root + "/" + line.substr(tab + 1);
        for (size_t at = alias.find('/', root.size() + 1); at != std::string::npos;
             at = alias.find('/', at + 1))
            mkdir(alias.substr(0, at).c_str(), 0755);
        if (symlink(target.c_str(), alias.c_str()) == 0)
            ++made;
        else
            ++failed;
    }
    if (failed) log("assets: %d of %d shared files could not be linked", failed, made + failed);
}

}  // namespace
}  // namespace ph

int main(int argc, char** argv) {
    using namespace ph;
    std::string script, dataDir = "puzzlehall";
    long long seed = -1;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i], v = argv[i + 1];
        if (a == "--script") {
            script = v;
        } else if (a == "--seed") {
            char* end = nullptr;
            seed = std::strtoll(v.c_str(), &end, 10);
            if (!end || *end || seed < 0) {
                std::cerr << "puzzlehall: --seed needs a whole number 0 or more\n";
                return 2;
            }
        } else if (a == "--data-dir") {
            dataDir = v;
        }
    }
    Log::setEcho(script.empty());
    // A script comes from the page's address, which any link can set: it plays on stores of its own and
    // never reaches the player's progress.
    if (!script.empty()) dataDir = "script/" + dataDir;
    Driver::seedRun(!script.empty(), seed);
    restoreAliases("/assets");
    FileUtils::getInstance().setAssetRoot("/assets");
    if (!SettingsStore::getInstance().open(dataDir)) {
        std::cerr << "puzzlehall: " << Log::lines().back() << "\n";
        return 1;
    }
    if (!script.empty()) {
        const int rc = runScript(script);
        std::cout.flush();
        std::cerr.flush();
        tellPageDone(rc);
        return rc;
    }

    auto* page = new Page;
    page->window = openWindow();
    AudioPlayer::getInstance().setBackend(page->window->audio());
    setBridgeHost(&page->host);
    registerGames();
    page->window->onLifecycle = [page](bool foreground) { lifecycle(page->app, foreground); };
    page->app.applicationDidFinishLaunching();
    emscripten_set_main_loop_arg(step, page, 0, 1);
    return 0;
}
