// The board size in play, checked.
#include "hr/HRSettings.h"

#include "engine/Log.h"
#include "hr/HRBoard.h"

// Reads the stored board size, with 3 as the default, and replaces an out-of-range value without
// writing the correction back.
int hrCurrentSize() {
    const int n = ph::SettingsStore::getInstance().getIntegerForKey(kHRWhichGameKey, 3);
    if (n >= HRBoard::kMinSize && n <= HRBoard::kMaxSize) return n;
    ph::logOnce("number puzzle: \"%s\" holds %d, not 3 to 10; playing 3 x 3", kHRWhichGameKey, n);
    return 3;
}
