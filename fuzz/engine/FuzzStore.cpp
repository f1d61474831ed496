// A settings database file from anywhere: the store opens (a damaged one is set aside), reads and keeps
// what is written, never crashes.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "fuzz/FuzzInput.h"

namespace fs = std::filesystem;

// Files go to the working folder: the same path on every run, so the same comparisons.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fs::path dir = [] {
        ph::Log::setEcho(false);
        return fs::absolute("fuzz_store.files");
    }();
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "settings.db", std::ios::binary).write(reinterpret_cast<const char*>(data), size);

    auto& s = ph::SettingsStore::getInstance();
    PH_FUZZ_CHECK(s.open(dir.string()));
    for (const auto& [key, value] : s.all()) {
        PH_FUZZ_CHECK(s.hasKey(key));
        PH_FUZZ_CHECK(s.getStringForKey(key) == value);
        (void)s.getIntegerForKey(key);
        (void)s.getDoubleForKey(key);
        (void)s.getBoolForKey(key);
    }
    ph::Log::clear();
    s.setStringForKey("fuzz_kept", "written");
    s.setIntegerForKey("fuzz_number", 7);
    PH_FUZZ_CHECK(s.getStringForKey("fuzz_kept") == "written");
    const bool written = ph::Log::take().empty();  // a refused write says so
    s.close();
    // What was written without complaint is there on the next start.
    PH_FUZZ_CHECK(s.open(dir.string()));
    if (written) {
        PH_FUZZ_CHECK(s.getStringForKey("fuzz_kept") == "written");
        PH_FUZZ_CHECK(s.getIntegerForKey("fuzz_number") == 7);
    }
    s.close();
    ph::Log::clear();
    return 0;
}
