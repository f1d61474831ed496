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

extern "C" int ph_web_audio_state();

namespace {

std::unique_ptr<ph::WindowBackend> window;
int frames = 0;
int audioStep = 0, audioWait = 0;

EM_JS(void, say, (const char* line),
      { document.getElementById("log").textContent += UTF8ToString(line) + "\n"; });

// The screenshot file as the page sees it, for the check to compare with the desktop's picture.
EM_JS(void, showShot, (), {
    var bytes = FS.readFile("/probe.png");
    var s = "";
    for (var i = 0; i < bytes.length; ++i) s += String.fromCharCode(bytes[i]);
    document.getElementById("shot").textContent = btoa(s);
});

// Sound through the page: music, its pause and resume, an effect; each step waits (a few seconds at most)
// for the page to have decoded and started what was asked.
void sayAudio(const char* what) {
    const int st = ph_web_audio_state();
    char line[120];
    std::snprintf(line, sizeof line, "audio %s: running %d music %d paused %d effects %d", what, st & 1,
                  (st >> 1) & 1, (st >> 2) & 1, st >> 3);
    say(line);
}

void probeAudio() {
    auto& audio = ph::AudioPlayer::getInstance();
    const int st = ph_web_audio_state();
    const bool waited = ++audioWait > 300;
    switch (audioStep) {
        case 0:
            audio.playBackgroundMusic("music/victory.mp3", true);
            audio.playEffect("sound/true.mp3", true);
            audioWait = 0;
            ++audioStep;
            break;
        case 1:
            // Both decoded and started (effects only sound once sound is allowed: running).
            if (((st & 2) == 0 || ((st & 1) && (st >> 3) == 0)) && !waited) break;
            sayAudio("playing");
            audio.pauseBackgroundMusic();
            audio.stopAllEffects();
            ++audioStep;
            break;
        case 2:
            sayAudio("paused");
            audio.resumeBackgroundMusic();
            audioWait = 0;
            ++audioStep;
            break;
        case 3:
            if ((st & 2) == 0 && !waited) break;
            sayAudio("resumed");
            audio.stopBackgroundMusic();
            ++audioStep;
            break;
        case 4:
            sayAudio("stopped");
            say(audio.playEffect("sound/missing.mp3") == 0 ? "audio missing file refused"
                                                           : "audio missing file played");
            say("audio done");
            ++audioStep;
            break;
        default:
            break;
    }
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
        showShot();
        say("ready");
    }
    if (frames > 3) probeAudio();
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
    ph::EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(touches, scene.get());
    auto keys = ph::EventListenerKeyboard::create();
    keys->onKeyPressed = [](ph::KeyCode k, ph::Event*) {
        char line[40];
        std::snprintf(line, sizeof line, "key %d", static_cast<int>(k));
        say(line);
    };
    ph::EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(keys, scene.get());
    ph::SceneDirector::getInstance().runWithScene(scene);
    emscripten_set_main_loop(frame, 0, 0);
    return 0;
}
