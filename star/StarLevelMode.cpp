// The star level mode's rules.
#include "star/StarLevelMode.h"

#include <algorithm>

#include "star/StarKeys.h"
#include "star/StarLevels.h"

namespace star {

// Keeps the level mode's score and level from start to verdict. begin must come first; onMove then
// adds up the score, and judge closes the board. The score lives in the shared session, the level
// in this object.
StarLevelMode::Start StarLevelMode::begin(ph::KeyValue& store) {
    Start s;
    s.storedLevel = store.getInt(kCurrentLevelKey);
    level_ = std::clamp(s.storedLevel, 1, kLevelCount);
    s.fixed = s.storedLevel != 0 && level_ != s.storedLevel;
    s_.grade = 0;
    return s;
}

int StarLevelMode::onMove(const MoveResult& move) {
    if (move.removed) s_.grade += move.score;
    return s_.grade;
}

StarLevelMode::End StarLevelMode::judge(ph::KeyValue& store, int starsLeft,
                                        const std::function<int()>& interstitialInterval) {
    End e;
    if (starsLeft > 0) {
        e.lost = true;
        return e;
    }
    const bool batch = store.beginBatch();
    e.win = recordLevelWin(store, level_, s_.grade, interstitialInterval());
    // Commits only a batch opened here; one already open is left to its owner.
    if (batch) store.commitBatch();
    if (!e.win.allLevelsWon) {
        // After the last level there is no next one, so the level stays.
        level_ = e.win.nextLevel;
        s_.maxLevel = e.win.maxLevel;
    }
    return e;
}

void StarLevelMode::save(ph::KeyValue& store) const {
    store.setInt(kCurrentLevelKey, level_);
    store.flush();
}

void StarLevelMode::replayWon(ph::KeyValue& store) {
    s_.grade = 0;
    // Relies on judge having moved the level on by one.
    store.setInt(kCurrentLevelKey, level_ - 1);
    store.flush();
}

}  // namespace star
