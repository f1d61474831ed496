// The script driver.
#include "app/Driver.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <sstream>
#include <vector>

#include "app/Dump.h"
#include "common/UniformDraw.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Random.h"
#include "engine/SettingsStore.h"
#include "engine/Window.h"
#include "hall/HallScene.h"

namespace ph {
namespace {
// Carries out a script against the running program, one line at a time. run() cleans each line and
// passes it to command(), which finds the first word in kCommands, checks the word count and hands
// a Call to the matching body in DriverCommands. The bodies send touches and keys to the event
// dispatcher and then step frames, so a scripted wait is a number of fixed kFrame steps. A body
// that fails fills the error text and returns false, on which run() reports the line and stops.
constexpr float kFrame = 1.0f / 60;
// That makes 216000 frames, the figure written out in the message of the frames command and, as
// 3600 seconds, in that of wait; change them together.
constexpr int kMaxFrames = 60 * 60 * 60;  // one scripted wait is at most an hour of virtual time

// The whole word must be a number: strtod has to stop at the end, so "12px" fails, and the finite
// test refuses "inf" and "nan". out may be written even when the result is false.
bool number(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end && *end == '\0' && std::isfinite(out);
}
// Base 10 is fixed, so "010" is ten, and "1.5" fails because parsing stops at the point.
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
    // Just one blank after the words is dropped; further ones belong to the value. From "set k
    // string  hi", with two blanks before hi, the result is " hi".
    if (i < line.size()) ++i;
    return line.substr(std::min(i, line.size()));
}
}  // namespace

void Driver::seedRun(bool scripted, long long seed) {
    if (scripted) {
        seedRandom(static_cast<uint64_t>(seed >= 0 ? seed : kScriptSeed));
        fixWallClock(kScriptClock);
    } else if (seed >= 0) {
        // An unscripted run with a seed repeats its random draws but keeps the real calendar.
        seedRandom(static_cast<uint64_t>(seed));
    } else {
        seedRandomFromClock();
    }
}

// Input is polled before the step so that the step can react to it, and the window presents last,
// once the step is done.
void Driver::frame() {
    auto& d = SceneDirector::getInstance();
    window_.pollEvents();
    d.mainLoop(kFrame);
    window_.present();
}

// Phases are 0 for down, 1 for move and 2 for up, cast straight to TouchPhase, so the enum must
// keep those values. No frame is run here; the callers do that.
void Driver::touch(int phase, float x, float y) {
    EventDispatcher::getInstance().dispatchTouch(static_cast<TouchPhase>(phase), Vec2(x, y));
}

int Driver::run(std::istream& script) {
    std::string line;
    int n = 0;
    while (!quit_ && std::getline(script, line)) {
        // Blank and comment lines count too, so the number in an error matches the script file.
        ++n;
        // A script with Windows line ends leaves a carriage return here, which would otherwise
        // become the last character of a string value given to set.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t first = line.find_first_not_of(" \t\r\v\f");
        if (first == std::string::npos || line[first] == '#') continue;
        std::string error;
        // Blanks before the command are cut but those at the end stay, because they may be part of
        // a value.
        if (!command(line.substr(first), error)) {
            err_ << "line " << n << ": " << error << std::endl;
            return 1;
        }
        // Flushed after each command, so a program reading the output sees the answer before the
        // next command runs.
        out_.flush();
        // A program that ended itself, as by a second back press, is no failure: the remaining
        // lines are skipped and the result is 0.
        if (SceneDirector::getInstance().hasEnded()) break;
    }
    return 0;
}

// One command line: its words, the line itself (for values holding blanks) and why it failed.
struct Call {
    const std::vector<std::string>& t;
    const std::string& line;
    std::string& error;
    // Indexed from 0 in the order read, so for "tap 40 90" the word t[1] becomes v[0].
    std::vector<double> v;

    // Reads count numbers from word `from` on into v.
    bool nums(size_t from, size_t count) {
        // No bounds check on t: the caller relies on the word count already checked by command().
        // swipe reads words 1 to 4, which its count of 5 guarantees.
        for (size_t i = from; i < from + count; ++i) {
            double d;
            if (!number(t[i], d)) {
                error = "\"" + t[i] + "\" is not a number";
                return false;
            }
            v.push_back(d);
        }
        return true;
    }
    // The result is false so that a body can set the error and leave in one return statement.
    bool fail(std::string why) {
        error = std::move(why);
        return false;
    }
};

// The commands' bodies; they reach the driver's own steps.
struct DriverCommands {
    // Stops early once the director has ended, so a long wait does not go on stepping a finished
    // program.
    static void frames(Driver& d, long count) {
        for (long i = 0; i < count && !SceneDirector::getInstance().hasEnded(); ++i) d.frame();
    }
    // A key named in table, or null.
    template <size_t N>
    static const KeyCode* keyNamed(const std::pair<const char*, KeyCode> (&table)[N],
                                   const std::string& name) {
        for (auto& [n, k] : table)
            if (name == n) return &k;
        return nullptr;
    }

    // Both touches are dispatched before the single frame, so no virtual time passes between down
    // and up.
    static bool tap(Driver& d, Call& c) {
        if (!c.nums(1, 2)) return false;
        d.touch(0, float(c.v[0]), float(c.v[1]));
        d.touch(2, float(c.v[0]), float(c.v[1]));
        d.frame();
        return true;
    }
    static bool swipe(Driver& d, Call& c) {
        if (!c.nums(1, 4)) return false;
        d.touch(0, float(c.v[0]), float(c.v[1]));
        d.touch(1, float(c.v[2]), float(c.v[3]));
        d.touch(2, float(c.v[2]), float(c.v[3]));
        d.frame();
        return true;
    }
    static bool drag(Driver& d, Call& c) {
        if (!c.nums(1, 5)) return false;
        const auto& v = c.v;
        long steps = std::lround(v[4]);
        // The lower bound also keeps the division by steps below from dividing by zero.
        if (steps < 1 || steps > 10000) return c.fail("N must be 1 to 10000");
        d.touch(0, float(v[0]), float(v[1]));
        for (long i = 1; i <= steps; ++i) {
            // From x 100 to x 300 in 4 steps the moves land on 150, 200, 250 and 300. The last k
            // is exactly 1, so the finger is already at the end point when it is lifted.
            double k = double(i) / double(steps);
            d.touch(1, float(v[0] + (v[2] - v[0]) * k), float(v[1] + (v[3] - v[1]) * k));
            d.frame();
        }
        d.touch(2, float(v[2]), float(v[3]));
        d.frame();
        return true;
    }
    static bool touch(Driver& d, Call& c) {
        if (!c.nums(2, 2)) return false;
        const std::string& p = c.t[1];
        // An unknown word becomes -1 and is refused before the cast to TouchPhase.
        int phase = p == "down" ? 0 : p == "move" ? 1 : p == "up" ? 2 : -1;
        if (phase < 0) return c.fail("touch phase must be down, move or up");
        d.touch(phase, float(c.v[0]), float(c.v[1]));
        d.frame();
        return true;
    }
    static bool press(Driver& d, Call& c) {
        // The name serves to find the point; the touch is then dispatched by position, just as for
        // tap. Hidden nodes are passed over, so a name that exists but is not visible fails.
        Node* n = findFrontmostVisible(SceneDirector::getInstance().getRunningScene(), c.t[1]);
        if (!n) return c.fail("no visible node named \"" + c.t[1] + "\"");
        Rect b = n->getWorldBoundingBox();
        d.touch(0, b.midX(), b.midY());
        d.touch(2, b.midX(), b.midY());
        d.frame();
        return true;
    }
    static bool key(Driver& d, Call& c) {
        static const std::pair<const char*, KeyCode> keys[] = {
            {"back", KeyCode::Back}, {"left", KeyCode::Left}, {"right", KeyCode::Right},
            {"up", KeyCode::Up},     {"down", KeyCode::Down}, {"space", KeyCode::Space},
            {"w", KeyCode::W},       {"a", KeyCode::A},       {"s", KeyCode::S},
            {"d", KeyCode::D}};
        const KeyCode* code = keyNamed(keys, c.t[1]);
        if (!code) return c.fail("unknown key \"" + c.t[1] + "\"");
        EventDispatcher::getInstance().dispatchKey(*code, true);
        EventDispatcher::getInstance().dispatchKey(*code, false);
        d.frame();
        return true;
    }
    static bool hold(Driver& d, Call& c) {
        if (!c.nums(2, 1)) return false;
        static const std::pair<const char*, KeyCode> held[] = {{"left", KeyCode::Left},
                                                               {"right", KeyCode::Right},
                                                               {"up", KeyCode::Up},
                                                               {"down", KeyCode::Down},
                                                               {"space", KeyCode::Space}};
        const KeyCode* code = keyNamed(held, c.t[1]);
        // Checked before the key goes down, so a refused command never leaves a key held.
        if (!code || c.v[0] < 0 || c.v[0] > 60)
            return c.fail("usage: hold left|right|up|down|space SECONDS (0 to 60)");
        EventDispatcher::getInstance().dispatchKey(*code, true);
        // 0.5 seconds gives 30 frames with the key down. 0 gives none, and the key is pressed and
        // released before the one frame that follows.
        frames(d, std::lround(c.v[0] * 60));
        EventDispatcher::getInstance().dispatchKey(*code, false);
        d.frame();
        return true;
    }
    static bool wait(Driver& d, Call& c) {
        if (!c.nums(1, 1)) return false;
        // The limit is tested on the unrounded value, before the conversion to a whole count. 1.01
        // seconds is 60.6 frames and rounds to 61.
        if (c.v[0] < 0 || c.v[0] * 60 > kMaxFrames) return c.fail("SECONDS must be 0 to 3600");
        frames(d, std::lround(c.v[0] * 60));
        return true;
    }
    static bool frameCount(Driver& d, Call& c) {
        long n;
        if (!integer(c.t[1], n) || n < 0 || n > kMaxFrames)
            return c.fail("N must be a whole number 0 to 216000");
        frames(d, n);
        return true;
    }
    static bool set(Driver&, Call& c) {
        const auto& t = c.t;
        // getline lets a NUL byte through, but code that reads the text as a C string would stop
        // there and see a shortened key or value.
        if (c.line.find('\0') != std::string::npos)
            return c.fail("usage: set KEY int|bool|string VALUE (no NUL byte in KEY or VALUE)");
        if (t.size() < 4) return c.fail("usage: set KEY int|bool|string VALUE");
        auto& s = SettingsStore::getInstance();
        if (t[2] == "int") {
            long n;
            if (t.size() != 4 || !integer(t[3], n)) return c.fail("\"" + t[3] + "\" is not a whole number");
            s.setIntegerForKey(t[1], static_cast<int>(n));
        } else if (t[2] == "bool") {
            if (t.size() != 4 || (t[3] != "true" && t[3] != "false"))
                return c.fail("a bool is true or false");
            s.setBoolForKey(t[1], t[3] == "true");
        } else if (t[2] == "string") {
            // Taken from the raw line, not from the split words, so runs of blanks inside the
            // value survive.
            s.setStringForKey(t[1], restAfter(c.line, 3));
        } else {
            return c.fail("type must be int, bool or string");
        }
        // Flushed at once, so the setting does not depend on a clean exit; a later kill gives
        // none.
        s.flush();
        return true;
    }
    static bool get(Driver& d, Call& c) {
        auto& s = SettingsStore::getInstance();
        Json o = Json::object();
        o.set("key", c.t[1]);
        // hasKey is asked first, so a key never written gives null while one holding an empty text
        // gives "".
        o.set("value", s.hasKey(c.t[1]) ? Json(s.getStringForKey(c.t[1])) : Json());
        d.out_ << o.dump() << "\n";
        return true;
    }
    static bool dump(Driver& d, Call& c) {
        const auto& t = c.t;
        if (t.size() < 2) return c.fail("usage: dump tree [NAME]|settings|audio|bridge|log|monkey|caches");
        const std::string& what = t[1];
        if (what == "tree") {
            Node* root = SceneDirector::getInstance().getRunningScene();
            // Unlike press, this finds hidden nodes too, so the tree of a closed dialog can still
            // be dumped while it stays in the scene.
            if (t.size() == 3) root = findFirst(root, t[2]);
            if (!root) return c.fail(t.size() == 3 ? "no node named \"" + t[2] + "\"" : "no running scene");
            d.out_ << dumpTree(root).dump() << "\n";
        } else if (t.size() != 2) {
            return c.fail("usage: dump " + what);
        } else if (what == "settings") {
            d.out_ << dumpSettings().dump() << "\n";
        } else if (what == "audio") {
            d.out_ << dumpAudio().dump() << "\n";
        } else if (what == "bridge") {
            d.out_ << dumpBridge().dump() << "\n";
        } else if (what == "log") {
            d.out_ << dumpLog().dump() << "\n";
        } else if (what == "caches") {
            const auto facts = d.window_.caches();
            if (!facts) return c.fail("this window keeps no picture caches");
            Json o = Json::object();
            o.set("bytes", static_cast<long long>(facts->bytes));
            o.set("peak", static_cast<long long>(facts->peak));
            o.set("limit", static_cast<long long>(facts->limit));
            o.set("loaded", static_cast<long long>(facts->loaded));
            o.set("over", static_cast<long long>(facts->over));
            d.out_ << o.dump() << "\n";
        } else if (what == "monkey") {
            // Starts from what the last monkey run saw. "end" comes from a fresh look at the scene
            // running now, so commands given after the run can change it.
            Json o = d.monkeySeen_.json();
            o.set("steps", d.monkeySteps_);
            o.set("seed", d.monkeySeed_);
            ScreensSeen now;
            now.look(SceneDirector::getInstance().getRunningScene());
            o.set("end", now.json()["screens"]);
            d.out_ << o.dump() << "\n";
        } else {
            return c.fail("unknown dump \"" + what + "\"");
        }
        return true;
    }
    static bool monkey(Driver& d, Call& c) {
        long n, seed;
        if (c.t.size() != 3 || !integer(c.t[1], n) || !integer(c.t[2], seed) || n < 0 || n > 1000000)
            return c.fail("usage: monkey N SEED (N 0 to 1000000)");
        // Stored before the run as the script gave it, so the dump can name the seed to repeat.
        d.monkeySeed_ = seed;
        d.monkey(static_cast<int>(n), static_cast<unsigned>(seed));
        return true;
    }
    static bool screenshot(Driver& d, Call& c) {
        if (!d.window_.screenshot(c.t[1])) return c.fail("cannot write \"" + c.t[1] + "\"");
        return true;
    }
    static bool hall(Driver& d, Call&) {
        SceneDirector::getInstance().replaceScene(HallScene::createScene());
        d.frame();
        return true;
    }
    static bool background(Driver& d, Call&) {
        // The callback may be unset; then this command and foreground succeed without doing
        // anything.
        if (d.onBackground) d.onBackground(false);
        return true;
    }
    static bool foreground(Driver& d, Call&) {
        if (d.onBackground) d.onBackground(true);
        return true;
    }
    static bool kill(Driver& d, Call&) {
        // SIGKILL leaves the process no chance to write its buffers, so output still held in the
        // stream would be lost without this flush.
        d.out_.flush();
        ::kill(::getpid(), SIGKILL);
        ::_exit(137);
    }
    static bool quit(Driver& d, Call&) {
        // run() tests this before it reads the next line, so the script ends there with result 0.
        d.quit_ = true;
        return true;
    }
};

namespace {
struct CommandInfo {
    const char* name;
    const char* usage;
    const char* help;
    // The bodies index t without checks of their own where this is not 0, so it must cover the
    // highest word they read: press uses t[1] and needs 2.
    size_t words;  // with the name; 0 when the command checks its own
    bool (*run)(Driver&, Call&);
};

using C = DriverCommands;
// printCommands lists the entries in this order, and command() takes the first whose name matches.
// The usage text is also the error message for a wrong word count.
const CommandInfo kCommands[] = {
    {"tap", "tap X Y", "touch began and ended at design point (X, Y), then one frame", 3, C::tap},
    {"swipe", "swipe X1 Y1 X2 Y2", "began at 1, one move and the end at 2, then one frame", 5, C::swipe},
    {"drag", "drag X1 Y1 X2 Y2 N", "began at 1, N evenly spaced moves (a frame after each), ended at 2", 6,
     C::drag},
    {"touch", "touch down|move|up X Y", "one touch phase, then one frame", 4, C::touch},
    {"press", "press NAME", "tap the centre of the frontmost visible node named NAME", 2, C::press},
    {"key", "key back|left|right|up|down|space|w|a|s|d", "a key pressed and released, then one frame", 2,
     C::key},
    {"hold", "hold KEY SECONDS", "a key pressed, SECONDS of frames, released", 3, C::hold},
    {"wait", "wait SECONDS", "advance the clock in 1/60 s frames", 2, C::wait},
    {"frames", "frames N", "advance the clock N frames of 1/60 s", 2, C::frameCount},
    {"set", "set KEY int|bool|string VALUE", "write a setting (and flush)", 0, C::set},
    {"get", "get KEY", "one JSON line {\"key\": K, \"value\": TEXT}, value null when never written", 2,
     C::get},
    {"dump", "dump tree [NAME]|settings|audio|bridge|log|monkey|caches",
     "one JSON line: the scene (or NAME's subtree), settings, audio, bridge calls, log, the last monkey run, "
     "the window renderer's picture caches (bytes, peak, limit, loaded, over)",
     0, C::dump},
    {"monkey", "monkey N SEED", "N random touches, drags, back keys and waits anywhere", 0, C::monkey},
    {"screenshot", "screenshot FILE", "write the frame as PNG", 2, C::screenshot},
    {"hall", "hall", "a new collection hall replaces the running scene, then one frame", 1, C::hall},
    {"background", "background", "the application enters the background (the screen stores its state)", 1,
     C::background},
    {"foreground", "foreground", "the application comes back to the foreground", 1, C::foreground},
    {"kill", "kill", "end the process at once, without any clean-up", 1, C::kill},
    {"quit", "quit", "stop", 0, C::quit},
};
}  // namespace

void Driver::printCommands(std::ostream& out) {
    size_t width = 0;
    // The widest usage is found first so that the help texts line up two blanks to its right.
    for (const auto& c : kCommands) width = std::max(width, std::strlen(c.usage));
    for (const auto& c : kCommands)
        out << "  " << c.usage << std::string(width - std::strlen(c.usage) + 2, ' ') << c.help << "\n";
}

bool Driver::command(const std::string& line, std::string& error) {
    auto t = split(line);
    if (t.empty()) {
        error = "empty command";
        return false;
    }
    for (const auto& c : kCommands) {
        if (t[0] != c.name) continue;
        if (c.words && t.size() != c.words) {
            error = std::string("usage: ") + c.usage;
            return false;
        }
        // Call holds references to t, line and error; they stay valid because the body finishes
        // before this function returns.
        Call call{t, line, error, {}};
        return c.run(*this, call);
    }
    error = "unknown command \"" + t[0] + "\"";
    return false;
}

// Draws its actions from a generator of its own, so the same seed and screen size give the same
// sequence of choices, whatever the program itself draws meanwhile.
void Driver::monkey(int n, unsigned seed) {
    std::mt19937 rng(seed);
    auto& d = SceneDirector::getInstance();
    Size s = d.getVisibleSize();
    auto rx = [&] { return uniformFloat(rng, 0, s.width); };
    auto ry = [&] { return uniformFloat(rng, 0, s.height); };
    monkeySteps_ = 0;
    monkeySeen_.clear();
    monkeySeen_.look(d.getRunningScene());
    // The step count and the look run after every completed step, the last included. The look
    // before the loop adds the starting screen, so even a run of 0 steps reports one.
    for (int i = 0; i < n && !d.hasEnded(); ++i, ++monkeySteps_, monkeySeen_.look(d.getRunningScene())) {
        // Kinds 0 to 10 tap, 11 to 15 drag, 16 presses back and the rest wait, so taps are the
        // commonest.
        int kind = uniformInt(rng, 0, 19);
        if (kind < 11) {
            // Declared one after the other on purpose for repeatability: x is drawn before y. As
            // arguments of one call, their order would be left to the compiler and a seed could
            // give other points.
            float x = rx(), y = ry();
            touch(0, x, y);
            touch(2, x, y);
            frame();
        } else if (kind < 16) {
            float x = rx(), y = ry(), x2 = rx(), y2 = ry();
            touch(0, x, y);
            for (int k = 1; k <= 4; ++k) {
                // Moves at a quarter, half, three quarters and the full way, so the finger is at
                // (x2, y2) before it is lifted.
                touch(1, x + (x2 - x) * k / 4, y + (y2 - y) * k / 4);
                frame();
            }
            touch(2, x2, y2);
            frame();
        } else if (kind < 17) {
            EventDispatcher::getInstance().dispatchKey(KeyCode::Back, true);
            EventDispatcher::getInstance().dispatchKey(KeyCode::Back, false);
            frame();
        } else {
            int frames = uniformInt(rng, 1, 90);
            // The end is tested in every frame, since the program may finish in the middle of a
            // wait.
            for (int k = 0; k < frames && !d.hasEnded(); ++k) frame();
        }
    }
}

}  // namespace ph
