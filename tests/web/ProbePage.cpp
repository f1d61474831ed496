// The probe scene on the page through the browser backend. The page's checks (probe.html) drive it with
// synthetic input; what the engine saw is appended to the page's #log, one line each, and the backend's
// own screenshot is left there as a data URL.
#include <emscripten.h>

#include <cstdio>
#include <memory>

#include "engine/AudioPlayer.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Window.h"
#include "engine/web/WebWindow.h"
#include "tests/web/ProbeScene.h"

namespace {

std::unique_ptr<ph::WindowBackend> window;
int frames = 0;

void say(const char* line) {
    EM_ASM({ document.getElementById('log').textContent += UTF8ToString($0) + '\n'; }, line);
}

void frame() {
    auto& director = ph::SceneDirector::getInstance();
    window->pollEvents();
    director.mainLoop(1.0f / 60);
    window->present();
    if (++frames == 3) {
        const bool ok = window->screenshot("/probe.png");
        std::FILE* f = ok ? std::fopen("/probe.png", "rb") : nullptr;
        long size = 0;
        if (f) {
            std::fseek(f, 0, SEEK_END);
            size = std::ftell(f);
            std::fclose(f);
        }
        char line[80];
        std::snprintf(line, sizeof line, "screenshot %s %ld", ok ? "written" : "failed", size);
        say(line);
        // The file as the page sees it, for the check to compare with the desktop's picture.
        EM_ASM({
            var bytes = FS.readFile('/probe.png');
            var s = "";
            for (var i = 0; i < bytes.length; ++i) s += String.fromCharCode(bytes[i]);
            document.getElementById('shot').textContent = btoa(s);
        });
        say("ready");
    }
}

}  // namespace

int main() {
    ph::FileUtils::getInstance().setAssetRoot("/assets");
    window = ph::createWebWindow();
    if (!window->open("probe", 1)) return 1;
    window->onLifecycle = [](bool foreground) {
        say(foreground ? "lifecycle foreground" : "lifecycle background");
    };
    ph::AudioPlayer::getInstance().setBackend(window->audio());
    auto scene = ph::probe::makeScene("hallScene/blockgo_item1.png");
    auto touches = ph::EventListenerTouchOneByOne::create();
    auto report = [](const char* what, ph::Touch* t) {
        char line[80];
        std::snprintf(line, sizeof line, "touch %s %.1f %.1f", what, t->getLocation().x, t->getLocation().y);
        say(line);
    };
    touches->onTouchBegan = [report](ph::Touch* t, ph::Event*) {
        report("began", t);
        return true;
    };
    touches->onTouchMoved = [report](ph::Touch* t, ph::Event*) { report("moved", t); };
    touches->onTouchEnded = [report](ph::Touch* t, ph::Event*) { report("ended", t); };
    touches->onTouchCancelled = [](ph::Touch*, ph::Event*) { say("touch cancelled"); };
    ph::EventDispatcher::instance().addEventListenerWithSceneGraphPriority(touches, scene.get());
    auto keys = ph::EventListenerKeyboard::create();
    keys->onKeyPressed = [](ph::KeyCode k, ph::Event*) {
        char line[40];
        std::snprintf(line, sizeof line, "key %d", static_cast<int>(k));
        say(line);
    };
    ph::EventDispatcher::instance().addEventListenerWithSceneGraphPriority(keys, scene.get());
    ph::SceneDirector::getInstance().runWithScene(scene);
    emscripten_set_main_loop(frame, 0, 0);
    return 0;
}
