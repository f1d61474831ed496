// Size-classed free lists cut from chunks.
#include "engine/SmallPool.h"

namespace ph {
namespace {
constexpr std::size_t kGrain = 16;
constexpr std::size_t kLargest = 512;
constexpr std::size_t kClasses = kLargest / kGrain;
constexpr std::size_t kChunkBytes = 16 * 1024;

// Freed blocks are kept in an array per class, not in a list through the blocks themselves: taking one then
// reads the array, which stays in cache, instead of the block, which may not be (a burst of hundreds in a
// row would wait for memory at every one, each read needing the one before).
struct FreeStack {
    void** blocks;
    std::size_t count, room;
};
// Trivially destructible and zero-initialised: usable while statics are built and torn down.
struct Pools {
    FreeStack free[kClasses];
    char* cut[kClasses];
    char* end[kClasses];
    std::size_t chunks;
};
Pools pools;

void grow(FreeStack& f) {
    const std::size_t room = f.room ? f.room * 2 : 256;
    auto** blocks = static_cast<void**>(::operator new(room * sizeof(void*)));
    for (std::size_t i = 0; i < f.count; ++i) blocks[i] = f.blocks[i];
    ::operator delete(f.blocks);
    f.blocks = blocks;
    f.room = room;
}

#if defined(__SANITIZE_ADDRESS__)
#define PH_SMALL_POOL_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PH_SMALL_POOL_OFF 1
#endif
#endif
#ifdef PH_SMALL_POOL_OFF
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
}  // namespace

bool smallPooled() {
    return kPooled;
}

void* smallAlloc(std::size_t bytes) {
    if (!kPooled || bytes > kLargest) return ::operator new(bytes);
    const std::size_t c = bytes == 0 ? 0 : (bytes - 1) / kGrain;
    FreeStack& f = pools.free[c];
    if (f.count > 0) return f.blocks[--f.count];
    const std::size_t size = (c + 1) * kGrain;
    if (pools.cut[c] == pools.end[c]) {
        char* chunk = static_cast<char*>(::operator new(kChunkBytes));
        pools.cut[c] = chunk;
        pools.end[c] = chunk + kChunkBytes / size * size;
        ++pools.chunks;
    }
    void* p = pools.cut[c];
    pools.cut[c] += size;
    return p;
}

void smallFree(void* p, std::size_t bytes) {
    if (!p) return;
    if (!kPooled || bytes > kLargest) {
        ::operator delete(p);
        return;
    }
    const std::size_t c = bytes == 0 ? 0 : (bytes - 1) / kGrain;
    FreeStack& f = pools.free[c];
    if (f.count == f.room) grow(f);
    f.blocks[f.count++] = p;
}

std::size_t smallChunks() {
    return pools.chunks;
}

}  // namespace ph
