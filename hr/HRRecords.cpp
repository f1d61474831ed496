// Writing the number puzzle's solve results into the settings.
#include "hr/HRRecords.h"

#include <algorithm>
#include <limits>

#include "hr/HRLevelSet.h"

// Builds the settings keys and applies the rules for best times and open levels. HRGameLayer reads
// the best time at the start, then calls hrRecordSolve and hrOpenNextLevel at the solve.
std::string hrLevelTimeKey(int n, int level) {
    return "hr_" + std::string(hrSizeWord(n)) + "_" + std::to_string(level) + "_level_time";
}

std::string hrMinTimeKey(int n, int level) {
    return std::string(hrSizeWord(n)) + "_" + std::to_string(level) + "_min_time";
}

std::string hrMaxLevelKey(int n) {
    return "hr_" + std::string(hrSizeWord(n)) + "_maxlel_";
}

int hrReadBestTime(ph::KeyValue& store, int n, int level) {
    return std::max(0, store.getInt(hrMinTimeKey(n, level), 0));
}

int hrRecordSolve(ph::KeyValue& store, int n, int level, int seconds, int bestTime) {
    store.setInt(hrLevelTimeKey(n, level), seconds);
    store.flush();
    // Zero or less means no earlier time. With a best of 90 a solve in 75 stores 75; with a best
    // of 60 it stays 60.
    if (bestTime <= 0 || bestTime > seconds) bestTime = seconds;
    store.setInt(hrMinTimeKey(n, level), bestTime);
    store.flush();
    return bestTime;
}

int hrOpenNextLevel(ph::KeyValue& store, int n, int level) {
    const int next = level + 1;
    store.setInt(kHRPresentLevelKey, std::min(next, kHRLevelCount));
    store.flush();
    const std::string maxKey = hrMaxLevelKey(n);
    int highest = store.getInt(maxKey, 0);
    // With 8 as the highest, solving 3 leaves count and highest alone, while solving 7 counts
    // again because 8 >= 8. Solving 100 gives next = 101, which counts, but the stored levels stay
    // at 100.
    if (next >= highest) {
        const int count = store.getInt(kHRGameCountKey, 0);  // a damaged count must not wrap negative
        store.setInt(kHRGameCountKey, count < std::numeric_limits<int>::max() ? count + 1 : count);
        store.flush();
        highest = std::min(next, kHRLevelCount);
    }
    store.setInt(maxKey, highest);
    store.flush();
    return next <= kHRLevelCount ? next : 0;
}

int hrOpenLevels(ph::KeyValue& store, int n) {
    // A stored 0 reads as 1 and 250 as 100.
    return std::clamp(store.getInt(hrMaxLevelKey(n), 0), 1, kHRLevelCount);
}
