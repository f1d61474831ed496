// Driver scripts from anywhere against the running collection: a message or a run, never a crash.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "fuzz/FuzzInput.h"
#include "fuzz/app/FuzzApp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    phfuzz::freshStore();
    std::istringstream in{std::string(phfuzz::asText(data, size))};
    std::string line, kept;
    int lines = 0;
    while (std::getline(in, line) && lines++ < 64)
        if (phfuzz::keptLine(line, false)) kept += line + "\n";
    phfuzz::runCollection(kept);
    return 0;
}
