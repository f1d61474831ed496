// The collection under a fuzz target: started once per input on an in-memory store, driven by script lines.
#pragma once

#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "app/Driver.h"
#include "app/Games.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/NullWindow.h"
#include "engine/SettingsStore.h"
#include "hall/AppDelegate.h"

namespace phfuzz {

// A fresh, empty in-memory store; the first call also sets up the program.
inline void freshStore() {
    static bool once = [] {
        ph::Log::setEcho(false);
        ph::FileUtils::getInstance().setAssetRoot(PH_ASSET_BUILD_DIR);
        ph::registerGames();
        return true;
    }();
    (void)once;
    ph::SettingsStore::getInstance().openInMemory();
}

// Whether a script line is kept: long waits only cost time, not coverage. With shortWaits, "frames N" up
// to 120 and "wait S" up to 2 s stay (timers run out in them).
inline bool keptLine(const std::string& line, bool shortWaits) {
    // "kill" would end the fuzzer's own process.
    if (line.find("monkey") != std::string::npos || line.find("drag") != std::string::npos ||
        line.find("kill") != std::string::npos)
        return false;
    const bool frames = line.find("frames") != std::string::npos,
               wait = line.find("wait") != std::string::npos;
    if (!frames && !wait) return true;
    if (!shortWaits) return false;
    std::istringstream in(line);
    std::string command, count, rest;
    in >> command >> count;
    if ((command != "frames" && command != "wait") || !(in >> rest).fail()) return false;
    char* end = nullptr;
    const double n = std::strtod(count.c_str(), &end);
    return end && *end == '\0' && n >= 0 && n <= (command == "frames" ? 120 : 2);
}

// Launches the collection, runs the script (at most 64 lines), and tears the scenes down.
inline void runCollection(const std::string& script) {
    ph::AppDelegate().applicationDidFinishLaunching();
    std::ostringstream out, err;
    std::istringstream in(script);
    ph::NullWindow window(nullptr);  // frames are drawn; screenshots are refused
    ph::Driver(out, err, window).run(in);
    ph::SceneDirector::getInstance().reset();
    ph::Log::clear();
}

}  // namespace phfuzz
