// Blocks for the engine's many small, short-lived objects (nodes, actions, list entries): a freed block is
// kept for its size class and handed out again, new ones are cut from larger chunks, so that building and
// dropping them costs a few instructions instead of a heap allocation each. Chunks are never returned.
// Single-threaded, like the scene graph. Under AddressSanitizer every block comes from the heap, so that
// a use after free is still caught.
#pragma once

#include <cstddef>
#include <new>

namespace ph {

void* smallAlloc(std::size_t bytes);
void smallFree(void* p, std::size_t bytes);
// Chunks taken from the heap so far (tests: a burst of small objects needs a few chunks, not one allocation
// each).
std::size_t smallChunks();
// False in a build with AddressSanitizer.
bool smallPooled();

// Allocator for standard containers of small items.
template <class T>
struct SmallAllocator {
    using value_type = T;
    SmallAllocator() = default;
    template <class U>
    SmallAllocator(const SmallAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(smallAlloc(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) { smallFree(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const SmallAllocator<U>&) const {
        return true;
    }
};

}  // namespace ph
