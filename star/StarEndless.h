// The endless star mode as a rule object: the score and level of the game in play, its continues, the three
// props, and what it keeps in the settings. The endless screen shows what these calls return.
#pragma once

#include "common/KeyValue.h"
#include "star/StarBoard.h"
#include "star/StarRules.h"

namespace star {

class StarEndless {
  public:
    // Bounds for values read back from the store, far beyond any real game, so later sums cannot overflow.
    static constexpr int kMaxSavedLevel = 100000;
    static constexpr int kMaxSavedGrade = 1000000000;
    static constexpr int kContinues = 3;

    // The process-wide values the star screens share.
    struct Session {
        int& level;
        int& grade;
        int& revives;  // continues left
    };
    explicit StarEndless(Session session) : s_(session) {}

    int level() const { return s_.level; }
    int grade() const { return s_.grade; }
    int target() const { return getScoreByLevel(s_.level); }

    // The board the screen opens with.
    enum class Board { Fresh, Saved, NextLevel };
    struct Restore {
        Board board = Board::Fresh;
        int storedLevel = 0, storedGrade = 0;
        bool levelFixed = false;  // the stored level was out of range and is brought back into it
        bool gradeFixed = false;
    };
    // Reads the saved game (its level and score become the game in play). A game left from the
    // level-passed dialog goes on with a new board of its next level, which starts from the saved score.
    Restore restore(ph::KeyValue& store);

    enum Prop { Bomb = 0, ColourChange = 1, Recolour = 2 };
    struct PropCount {
        int stored = 0;
        bool fixed = false;  // below 0: counted as 0
    };
    // Reads the props owned.
    PropCount readProp(ph::KeyValue& store, int prop);

    struct Move {
        int grade = 0;
        bool targetReached = false;  // the first move at or above the level's target
    };
    Move onMove(const MoveResult& move);
    // The board has no move left with `starsLeft` stars: the bonus is added; armed props are spent.
    FinishPlan finish(int starsLeft);
    // What follows the finished board; a passed level moves the game on to the next level.
    EndlessVerdict judge();

    // Pressing a prop's button.
    enum class Press { Refill, Armed, AlreadyArmed, UsedNow };
    Press press(int prop);
    // An armed prop was used (or lost: a colour change on no star).
    void used(int prop);
    // The colour change put back unused.
    void cancel(int prop);
    // The prop dialog's video: three more.
    void refill(int prop);
    int count(int prop) const { return counts_[clampProp(prop)]; }
    // Counted in the store: an armed prop is shown spent but still owned until it is used.
    int owned(int prop) const;

    // The game in play, kept whole in one transaction: level, score, board, props.
    void save(ph::KeyValue& store, const StarBoard& board) const;
    // A new board of the level in play starts from the score reached so far.
    void nextBoard(ph::KeyValue& store) const;
    struct Again {
        int storedGrade = 0;
        bool gradeFixed = false;
    };
    // A continue: the level again from the score it started with.
    Again again(ph::KeyValue& store);
    // A new game from level 1 (the lost dialog's "again").
    void restart(ph::KeyValue& store);
    // The lost dialog's way back to the hall: nothing is left to continue.
    void abandon(ph::KeyValue& store);
    // No saved game to continue (a new board's own save follows).
    static void dropSave(ph::KeyValue& store);
    // The level-passed dialog's way back to the hall: the game continues there later.
    void keepForLater(ph::KeyValue& store) const;

  private:
    static int clampProp(int prop) { return prop < 0 ? 0 : prop > 2 ? 2 : prop; }

    Session s_;
    bool targetShown_ = false;
    int counts_[3] = {};
    bool armed_[3] = {};
};

}  // namespace star
