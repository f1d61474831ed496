// Stored number puzzle results from anywhere: the values read and written stay in their ranges.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzInput.h"
#include "fuzz/FuzzStore.h"
#include "hr/HRLevelSet.h"
#include "hr/HRRecords.h"

// Uses the input twice: as the text behind a key-value store, and as bytes that pick n, level and
// seconds. On that one store it reads the old state, records a solve and opens the next level,
// checking results and stored values after each step.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    phfuzz::StoredKeyValue store(phfuzz::asText(data, size));
    phfuzz::Bytes bytes(data, size);
    const int n = bytes.next() % 8 + 3;
    const int level = bytes.next() % kHRLevelCount + 1;
    const int seconds = bytes.next() * 37;

    const int open = hrOpenLevels(store, n);
    PH_FUZZ_CHECK(open >= 1 && open <= kHRLevelCount);
    const int best = hrReadBestTime(store, n, level);
    PH_FUZZ_CHECK(best >= 0);
    const int newBest = hrRecordSolve(store, n, level, seconds, best);
    // The old best stands only if there is one and it is no slower: best 74 against 111 seconds
    // stays 74, best 0 gives 111.
    PH_FUZZ_CHECK(newBest == (best > 0 && best <= seconds ? best : seconds));
    PH_FUZZ_CHECK(store.getInt(hrMinTimeKey(n, level), -1) == newBest);

    const int countBefore = store.getInt(kHRGameCountKey, 0);
    const int next = hrOpenNextLevel(store, n, level);
    // The last level has no successor, so 0 is expected there.
    PH_FUZZ_CHECK(next == (level < kHRLevelCount ? level + 1 : 0));
    const int present = store.getInt(kHRPresentLevelKey, 0);
    PH_FUZZ_CHECK(present >= 1 && present <= kHRLevelCount);
    PH_FUZZ_CHECK(store.getInt(kHRGameCountKey, 0) >= countBefore);  // a solve never lowers the count
    const int after = hrOpenLevels(store, n);
    PH_FUZZ_CHECK(after >= 1 && after <= kHRLevelCount);
    return 0;
}
