// The script driver.
#include "app/Driver.h"

#include <signal.h>
#include <unistd.h>

#include <cmath>
#include <random>
#include <sstream>
#include <vector>

#include "app/Dump.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/SettingsStore.h"
#include "engine/Window.h"
#include "hall/HallScene.h"

namespace ph {
namespace {
constexpr float kFrame = 1.0f / 60;
constexpr int kMaxFrames = 60 * 60 * 60;  // one scripted wait is at most an hour of virtual time

bool number(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end && *end == '\0' && std::isfinite(out);
}
bool integer(const std::string& s, long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtol(s.c_str(), &end, 10);
    return end && *end == '\0';
}
std::vector<std::string> split(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> t;
    std::string w;
    while (in >> w) t.push_back(w);
    return t;
}
// The text after the first n words (for values that may hold blanks).
std::string restAfter(const std::string& line, int n) {
    size_t i = 0;
    for (int k = 0; k < n; ++k) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    }
    if (i < line.size()) ++i;
    return line.substr(std::min(i, line.size()));
}
}  // namespace

void Driver::frame() {
    auto& d = SceneDirector::getInstance();
    window_.pollEvents();
    d.mainLoop(kFrame);
    window_.present();
}

void Driver::touch(int phase, float x, float y) {
    EventDispatcher::instance().dispatchTouch(static_cast<TouchPhase>(phase), Vec2(x, y));
}

int Driver::run(std::istream& script) {
    std::string line;
    int n = 0;
    while (!quit_ && std::getline(script, line)) {
        ++n;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t first = line.find_first_not_of(" \t\r\v\f");
        if (first == std::string::npos || line[first] == '#') continue;
        std::string error;
        if (!command(line.substr(first), error)) {
            err_ << "line " << n << ": " << error << std::endl;
            return 1;
        }
        out_.flush();
        if (SceneDirector::getInstance().hasEnded()) break;
    }
    return 0;
}

bool Driver::command(const std::string& line, std::string& error) {
    auto t = split(line);
    if (t.empty()) {
        error = "empty command";
        return false;
    }
    const std::string& c = t[0];
    auto need = [&](size_t count, const char* usage) {
        if (t.size() != count) {
            error = std::string("usage: ") + usage;
            return false;
        }
        return true;
    };
    auto nums = [&](size_t from, size_t count, std::vector<double>& v) {
        for (size_t i = from; i < from + count; ++i) {
            double d;
            if (!number(t[i], d)) {
                error = "\"" + t[i] + "\" is not a number";
                return false;
            }
            v.push_back(d);
        }
        return true;
    };
    auto frames = [&](long count) {
        for (long i = 0; i < count && !SceneDirector::getInstance().hasEnded(); ++i) frame();
    };
    std::vector<double> v;
    if (c == "tap") {
        if (!need(3, "tap X Y") || !nums(1, 2, v)) return false;
        touch(0, float(v[0]), float(v[1]));
        touch(2, float(v[0]), float(v[1]));
        frame();
    } else if (c == "swipe") {
        if (!need(5, "swipe X1 Y1 X2 Y2") || !nums(1, 4, v)) return false;
        touch(0, float(v[0]), float(v[1]));
        touch(1, float(v[2]), float(v[3]));
        touch(2, float(v[2]), float(v[3]));
        frame();
    } else if (c == "drag") {
        if (!need(6, "drag X1 Y1 X2 Y2 N") || !nums(1, 5, v)) return false;
        long steps = std::lround(v[4]);
        if (steps < 1 || steps > 10000) {
            error = "N must be 1 to 10000";
            return false;
        }
        touch(0, float(v[0]), float(v[1]));
        for (long i = 1; i <= steps; ++i) {
            double k = double(i) / double(steps);
            touch(1, float(v[0] + (v[2] - v[0]) * k), float(v[1] + (v[3] - v[1]) * k));
            frame();
        }
        touch(2, float(v[2]), float(v[3]));
        frame();
    } else if (c == "touch") {
        if (!need(4, "touch down|move|up X Y") || !nums(2, 2, v)) return false;
        int phase = t[1] == "down" ? 0 : t[1] == "move" ? 1 : t[1] == "up" ? 2 : -1;
        if (phase < 0) {
            error = "touch phase must be down, move or up";
            return false;
        }
        touch(phase, float(v[0]), float(v[1]));
        frame();
    } else if (c == "press") {
        if (!need(2, "press NAME")) return false;
        Node* n = findFrontmostVisible(SceneDirector::getInstance().getRunningScene(), t[1]);
        if (!n) {
            error = "no visible node named \"" + t[1] + "\"";
            return false;
        }
        Rect b = n->getWorldBoundingBox();
        touch(0, b.midX(), b.midY());
        touch(2, b.midX(), b.midY());
        frame();
    } else if (c == "key") {
        if (!need(2, "key back|left|right|up|down|space|w|a|s|d")) return false;
        static const std::pair<const char*, KeyCode> keys[] = {
            {"back", KeyCode::Back}, {"left", KeyCode::Left}, {"right", KeyCode::Right},
            {"up", KeyCode::Up},     {"down", KeyCode::Down}, {"space", KeyCode::Space},
            {"w", KeyCode::W},       {"a", KeyCode::A},       {"s", KeyCode::S},
            {"d", KeyCode::D}};
        const KeyCode* code = nullptr;
        for (auto& [name, k] : keys)
            if (t[1] == name) code = &k;
        if (!code) {
            error = "unknown key \"" + t[1] + "\"";
            return false;
        }
        EventDispatcher::instance().dispatchKey(*code, true);
        EventDispatcher::instance().dispatchKey(*code, false);
        frame();
    } else if (c == "hold") {
        // A key held for a time: pressed, SECONDS of frames, released (held controls, auto-repeat).
        if (!need(3, "hold KEY SECONDS") || !nums(2, 1, v)) return false;
        static const std::pair<const char*, KeyCode> held[] = {{"left", KeyCode::Left},
                                                               {"right", KeyCode::Right},
                                                               {"up", KeyCode::Up},
                                                               {"down", KeyCode::Down},
                                                               {"space", KeyCode::Space}};
        const KeyCode* code = nullptr;
        for (auto& [name, k] : held)
            if (t[1] == name) code = &k;
        if (!code || v[0] < 0 || v[0] > 60) {
            error = "usage: hold left|right|up|down|space SECONDS (0 to 60)";
            return false;
        }
        EventDispatcher::instance().dispatchKey(*code, true);
        frames(std::lround(v[0] * 60));
        EventDispatcher::instance().dispatchKey(*code, false);
        frame();
    } else if (c == "wait") {
        if (!need(2, "wait SECONDS") || !nums(1, 1, v)) return false;
        if (v[0] < 0 || v[0] * 60 > kMaxFrames) {
            error = "SECONDS must be 0 to 3600";
            return false;
        }
        frames(std::lround(v[0] * 60));
    } else if (c == "frames") {
        long n;
        if (!need(2, "frames N")) return false;
        if (!integer(t[1], n) || n < 0 || n > kMaxFrames) {
            error = "N must be a whole number 0 to 216000";
            return false;
        }
        frames(n);
    } else if (c == "set") {
        if (line.find('\0') != std::string::npos) {
            error = "usage: set KEY int|bool|string VALUE (no NUL byte in KEY or VALUE)";
            return false;
        }
        if (t.size() < 4) {
            error = "usage: set KEY int|bool|string VALUE";
            return false;
        }
        auto& s = SettingsStore::getInstance();
        if (t[2] == "int") {
            long n;
            if (t.size() != 4 || !integer(t[3], n)) {
                error = "\"" + t[3] + "\" is not a whole number";
                return false;
            }
            s.setIntegerForKey(t[1], static_cast<int>(n));
        } else if (t[2] == "bool") {
            if (t.size() != 4 || (t[3] != "true" && t[3] != "false")) {
                error = "a bool is true or false";
                return false;
            }
            s.setBoolForKey(t[1], t[3] == "true");
        } else if (t[2] == "string") {
            s.setStringForKey(t[1], restAfter(line, 3));
        } else {
            error = "type must be int, bool or string";
            return false;
        }
        s.flush();
    } else if (c == "get") {
        if (!need(2, "get KEY")) return false;
        auto& s = SettingsStore::getInstance();
        Json o = Json::object();
        o.set("key", t[1]);
        o.set("value", s.hasKey(t[1]) ? Json(s.getStringForKey(t[1])) : Json());
        out_ << o.dump() << "\n";
    } else if (c == "dump") {
        if (t.size() < 2) {
            error = "usage: dump tree [NAME]|settings|audio|bridge|log|monkey";
            return false;
        }
        const std::string& what = t[1];
        if (what == "tree") {
            Node* root = SceneDirector::getInstance().getRunningScene();
            if (t.size() == 3) root = findFirst(root, t[2]);
            if (!root) {
                error = t.size() == 3 ? "no node named \"" + t[2] + "\"" : "no running scene";
                return false;
            }
            out_ << dumpTree(root).dump() << "\n";
        } else if (t.size() != 2) {
            error = "usage: dump " + what;
            return false;
        } else if (what == "settings") {
            out_ << dumpSettings().dump() << "\n";
        } else if (what == "audio") {
            out_ << dumpAudio().dump() << "\n";
        } else if (what == "bridge") {
            out_ << dumpBridge().dump() << "\n";
        } else if (what == "log") {
            out_ << dumpLog().dump() << "\n";
        } else if (what == "monkey") {
            Json o = monkeySeen_.json();
            o.set("steps", monkeySteps_);
            o.set("seed", monkeySeed_);
            ScreensSeen now;
            now.look(SceneDirector::getInstance().getRunningScene());
            o.set("end", now.json()["screens"]);
            out_ << o.dump() << "\n";
        } else {
            error = "unknown dump \"" + what + "\"";
            return false;
        }
    } else if (c == "monkey") {
        long n, seed;
        if (!need(3, "monkey N SEED") || !integer(t[1], n) || !integer(t[2], seed) || n < 0 || n > 1000000) {
            error = "usage: monkey N SEED (N 0 to 1000000)";
            return false;
        }
        monkeySeed_ = seed;
        monkey(static_cast<int>(n), static_cast<unsigned>(seed));
    } else if (c == "screenshot") {
        if (!need(2, "screenshot FILE")) return false;
        if (!window_.screenshot(t[1])) {
            error = "cannot write \"" + t[1] + "\"";
            return false;
        }
    } else if (c == "hall") {
        // Back to a new collection hall, as a game does when it returns to the player.
        if (!need(1, "hall")) return false;
        SceneDirector::getInstance().replaceScene(HallScene::createScene());
        frame();
    } else if (c == "background" || c == "foreground") {
        if (!need(1, c == "background" ? "background" : "foreground")) return false;
        if (onBackground) onBackground(c == "foreground");
    } else if (c == "kill") {
        // Ends the process at once, as the system does to a backgrounded app: nothing is cleaned up.
        if (!need(1, "kill")) return false;
        out_.flush();
        ::kill(::getpid(), SIGKILL);
        ::_exit(137);
    } else if (c == "quit") {
        quit_ = true;
    } else {
        error = "unknown command \"" + c + "\"";
        return false;
    }
    return true;
}

void Driver::monkey(int n, unsigned seed) {
    std::mt19937 rng(seed);
    auto& d = SceneDirector::getInstance();
    Size s = d.getVisibleSize();
    auto rx = [&] { return std::uniform_real_distribution<float>(0, s.width)(rng); };
    auto ry = [&] { return std::uniform_real_distribution<float>(0, s.height)(rng); };
    monkeySteps_ = 0;
    monkeySeen_.clear();
    monkeySeen_.look(d.getRunningScene());
    for (int i = 0; i < n && !d.hasEnded(); ++i, ++monkeySteps_, monkeySeen_.look(d.getRunningScene())) {
        int kind = std::uniform_int_distribution<int>(0, 19)(rng);
        if (kind < 11) {
            float x = rx(), y = ry();
            touch(0, x, y);
            touch(2, x, y);
            frame();
        } else if (kind < 16) {
            float x = rx(), y = ry(), x2 = rx(), y2 = ry();
            touch(0, x, y);
            for (int k = 1; k <= 4; ++k) {
                touch(1, x + (x2 - x) * k / 4, y + (y2 - y) * k / 4);
                frame();
            }
            touch(2, x2, y2);
            frame();
        } else if (kind < 17) {
            EventDispatcher::instance().dispatchKey(KeyCode::Back, true);
            EventDispatcher::instance().dispatchKey(KeyCode::Back, false);
            frame();
        } else {
            int frames = std::uniform_int_distribution<int>(1, 90)(rng);
            for (int k = 0; k < frames && !d.hasEnded(); ++k) frame();
        }
    }
}

}  // namespace ph
