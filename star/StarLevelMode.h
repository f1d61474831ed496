// The star level mode as a rule object: the level in play, its score, and the verdict of an emptied or
// stuck board with what a won level stores. The level screen shows what these calls return.
#pragma once

#include <functional>

#include "common/KeyValue.h"
#include "star/StarBoard.h"
#include "star/StarRules.h"

namespace star {

class StarLevelMode {
  public:
    // The process-wide values the star screens share.
    struct Session {
        int& grade;
        int& maxLevel;  // the highest level reached, as last computed
    };
    explicit StarLevelMode(Session session) : s_(session) {}

    struct Start {
        int storedLevel = 0;
        bool fixed = false;  // a stored level (other than none) that is no level: the nearest is played
    };
    // Reads the level to play; the score starts at 0.
    Start begin(ph::KeyValue& store);
    int level() const { return level_; }
    int grade() const { return s_.grade; }

    // A removal adds its score; returns the score.
    int onMove(const MoveResult& move);

    struct End {
        bool lost = false;  // stars are left on a board with no move
        LevelWin win;
    };
    // The board has no move left: a board with stars on it is lost; an empty one is won, and the win's
    // levels are stored in one transaction. The level in play becomes the next one. The interstitial
    // interval is asked for only when the level is won.
    End judge(ph::KeyValue& store, int starsLeft, const std::function<int()>& interstitialInterval);
    // The level in play is kept as the one to play next.
    void save(ph::KeyValue& store) const;
    // "Again" after a win: the level just won is played once more from 0.
    void replayWon(ph::KeyValue& store);
    // Back to the level map: the score is dropped.
    void leave() { s_.grade = 0; }

  private:
    Session s_;
    int level_ = 1;
};

}  // namespace star
