// Saved games and progress from anywhere: every game starts from whatever its stored keys hold, and plays.
// Each input line is "KEY VALUE" (stored before the collection starts) or "> COMMAND" (a driver line run
// after it started).
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "engine/SettingsStore.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/app/FuzzApp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    phfuzz::freshStore();
    auto& store = ph::SettingsStore::getInstance();
    std::istringstream in{std::string(phfuzz::asText(data, size))};
    std::string line, script;
    int lines = 0;
    while (std::getline(in, line) && lines++ < 256) {
        if (line.rfind("> ", 0) == 0) {
            if (phfuzz::keptLine(line.substr(2), true)) script += line.substr(2) + "\n";
            continue;
        }
        const size_t blank = line.find(' ');
        if (blank != std::string::npos && blank > 0)
            store.setStringForKey(line.substr(0, blank), line.substr(blank + 1));
    }
    phfuzz::runCollection(script);
    return 0;
}
