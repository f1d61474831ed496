// The script driver: runs driver commands against the running program, one per line.
#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <ostream>
#include <string>

#include "app/Dump.h"

namespace ph {

class WindowBackend;

class Driver {
  public:
    // A scripted run repeats exactly: this seed unless one is given, and this calendar clock
    // (2026-01-01 00:00:00 UTC).
    static constexpr long long kScriptSeed = 1;
    static constexpr int64_t kScriptClock = 1767225600;
    // Seeds the random sources for a run: a scripted one with seed (kScriptSeed when it is negative) and the
    // fixed calendar, another with seed, or from the clock when it is negative.
    static void seedRun(bool scripted, long long seed);

    // Frames are drawn through the window (SDL's or the null one). Facts go to out, errors ("line N:
    // reason") to err.
    Driver(std::ostream& out, std::ostream& err, WindowBackend& window)
        : out_(out), err_(err), window_(window) {}
    // Runs every line; 0 when all ran, 1 at the first that could not be carried out.
    int run(std::istream& script);
    // One frame of the virtual clock, drawn.
    void frame();
    // The application's lifecycle step: false for the background, true for the foreground.
    std::function<void(bool foreground)> onBackground;
    // Every command a script may use, its words and one line of help each.
    static void printCommands(std::ostream& out);

  private:
    friend struct DriverCommands;
    bool command(const std::string& line, std::string& error);
    void touch(int phase, float x, float y);
    void monkey(int n, unsigned seed);

    std::ostream& out_;
    std::ostream& err_;
    WindowBackend& window_;
    bool quit_ = false;
    // What the last monkey run did and reached.
    long monkeySteps_ = 0, monkeySeed_ = 0;
    ScreensSeen monkeySeen_;
};

}  // namespace ph
