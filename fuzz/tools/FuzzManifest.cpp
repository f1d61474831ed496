// Manifest text from anywhere: entries or "file:line: reason" errors, and small entries are drawn.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>

#include "fuzz/FuzzInput.h"
#include "tools/assetgen/Generator.h"
#include "tools/assetgen/Manifest.h"

namespace fs = std::filesystem;

// Files go to the working folder: the same path on every run, so the same comparisons.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fs::path out = fs::absolute("fuzz_manifest.files");
    assetgen::Manifest m;
    m.parse(std::string(phfuzz::asText(data, size)), "fuzz.txt");
    for (const auto& e : m.errors) PH_FUZZ_CHECK(e.rfind("fuzz.txt:", 0) == 0);
    // Drawing costs time: only a few small entries.
    assetgen::Manifest small;
    for (const auto& e : m.entries) {
        PH_FUZZ_CHECK(e.width >= 0 && e.height >= 0);
        PH_FUZZ_CHECK(!e.path.empty() && e.path[0] != '/' && e.path.find("..") == std::string::npos);
        (void)e.signature();
        // A font entry copies an installed file: not drawn here.
        const bool tiny = e.kind == assetgen::Kind::Sound  ? e.seconds <= 0.25
                          : e.kind == assetgen::Kind::Font ? false
                                                           : e.fileWidth() <= 96 && e.fileHeight() <= 96;
        if (tiny && small.entries.size() < 4) small.entries.push_back(e);
    }
    // One entry at a time: the generator then draws on one thread, and the run is the same every time.
    fs::remove_all(out);
    for (const auto& e : small.entries) {
        assetgen::Manifest one;
        one.entries.push_back(e);
        std::ostringstream log;
        const char* font = assetgen::fallbackFonts()[0];
        (void)assetgen::generate(one, out.string(), font ? font : "", "fuzz", log);
    }
    return 0;
}
