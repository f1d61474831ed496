// JSON text from anywhere: faults are placed by line and column; parsed values write back to text that
// parses to the same value.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ph::Json v;
    std::string error;
    if (!ph::Json::parse(std::string_view(reinterpret_cast<const char*>(data), size), v, error)) {
        if (!error.starts_with("line ")) __builtin_trap();  // every fault is placed in the text
        return 0;
    }
    std::string once = v.dump();
    ph::Json again;
    if (!ph::Json::parse(once, again, error)) __builtin_trap();
    if (again.dump() != once) __builtin_trap();
    return 0;
}
