// Driver scripts from anywhere against the running collection: a message or a run, never a crash.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "app/Driver.h"
#include "app/Games.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/NullWindow.h"
#include "engine/SettingsStore.h"
#include "hall/AppDelegate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool once = [] {
        ph::Log::setEcho(false);
        ph::FileUtils::getInstance().setAssetRoot(PH_ASSET_BUILD_DIR);
        ph::registerGames();
        return true;
    }();
    (void)once;
    ph::SettingsStore::getInstance().openInMemory();
    ph::AppDelegate().applicationDidFinishLaunching();
    // Long waits only cost time, not coverage: keep every line but those (and the kill, which ends the
    // process).
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::string line, kept;
    int lines = 0;
    while (std::getline(in, line) && lines++ < 64) {
        if (line.find("wait") != std::string::npos || line.find("frames") != std::string::npos ||
            line.find("monkey") != std::string::npos || line.find("drag") != std::string::npos ||
            line.find("kill") != std::string::npos)
            continue;
        kept += line + "\n";
    }
    std::ostringstream out, err;
    std::istringstream script(kept);
    ph::NullWindow window(nullptr);  // frames are drawn; screenshots are refused
    ph::Driver(out, err, window).run(script);
    ph::SceneDirector::getInstance().reset();
    ph::Log::clear();
    return 0;
}
