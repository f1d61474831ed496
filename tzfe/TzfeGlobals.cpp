// The 2048 game's process-wide values.
#include "tzfe/TzfeGlobals.h"

#include <cstddef>

namespace tzfe {

// Keeps the undo snapshots in function-local statics, so callers share and change one copy per
// board size for the whole process.
SlideHistory* slideHistory(int size) {
    static std::array<SlideHistory, 3> histories{};
    if (size < 4 || size > 6) return nullptr;
    return &histories[static_cast<std::size_t>(size - 4)];
}

TapCells& tapMergeHistory() {
    static TapCells history{};
    return history;
}

}  // namespace tzfe
