// Layout text from anywhere: a tree or a clear error, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/LayoutLoader.h"
#include "engine/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ph::Log::setEcho(false);
    std::string error;
    auto root =
        ph::LayoutLoader::createNodeFromText(std::string(reinterpret_cast<const char*>(data), size), error);
    if (!root && error.empty()) __builtin_trap();  // a refusal must say why
    ph::Log::clear();
    return 0;
}
