// Helpers shared by the game fuzz targets: bytes as moves, and the check that keeps a failing input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>

namespace phfuzz {

// A broken promise of the code under test: say which, then stop so the fuzzer keeps the input.
#define PH_FUZZ_CHECK(cond)                                                                      \
    do {                                                                                         \
        if (!(cond)) {                                                                           \
            std::fprintf(stderr, "fuzz check failed at %s:%d: %s\n", __FILE__, __LINE__, #cond); \
            __builtin_trap();                                                                    \
        }                                                                                        \
    } while (0)

inline std::string_view asText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Takes bytes one at a time from the end of the input (the front is the text being parsed), 0 when none
// are left, so a short input still plays a few moves.
class Bytes {
  public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    uint8_t next() { return used_ < size_ ? data_[size_ - 1 - used_++] : 0; }
    bool empty() const { return used_ >= size_; }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t used_ = 0;
};

}  // namespace phfuzz
