// Size-classed free lists cut from chunks.
#include "engine/SmallPool.h"

namespace ph {
namespace {
// Rounds small requests up to a multiple of 16 bytes and serves each size from its own free list,
// cutting new blocks from a chunk when the list is empty. Allocation and release both work out the
// class from the byte count, so a block must be freed with the size it was requested with. Larger
// requests go straight to the heap.
constexpr std::size_t kGrain = 16;
constexpr std::size_t kLargest = 512;
constexpr std::size_t kClasses = kLargest / kGrain;
constexpr std::size_t kChunkBytes = 16 * 1024;

// The link is stored inside the freed block itself; the smallest block, 16 bytes, has room for it.
struct FreeBlock {
    FreeBlock* next;
};
// Trivially destructible and zero-initialised: usable while statics are built and torn down.
struct Pools {
    FreeBlock* free[kClasses];
    char* cut[kClasses];
    char* end[kClasses];
    std::size_t chunks;
};
Pools pools;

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
    // 1 to 16 bytes give class 0, 17 gives class 1 and 512 gives class 31, the last one.
    const std::size_t c = bytes == 0 ? 0 : (bytes - 1) / kGrain;
    if (FreeBlock* b = pools.free[c]) {
        pools.free[c] = b->next;
        return b;
    }
    const std::size_t size = (c + 1) * kGrain;
    // Also true for a class not used yet, as both pointers start out null.
    if (pools.cut[c] == pools.end[c]) {
        char* chunk = static_cast<char*>(::operator new(kChunkBytes));
        pools.cut[c] = chunk;
        // Rounded down to whole blocks so that cut meets end exactly: 48-byte blocks fit 341 times
        // and end at 16368, leaving 16 bytes unused.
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
    auto* b = static_cast<FreeBlock*>(p);
    b->next = pools.free[c];
    pools.free[c] = b;
}

std::size_t smallChunks() {
    return pools.chunks;
}

}  // namespace ph
