// The falling-block modes' rules.
#include "elsfk/ElsfkModeRules.h"

#include <algorithm>

#include "elsfk/ElsfkDefine.h"
#include "elsfk/ElsfkKeys.h"

using namespace elsfk;

namespace {

// Decides points, clocks, steps, stored progress and endings for the four modes. begin() has to
// come first, because it sets the clock, thresholds, step count and base score; it does not reset
// the score, so one object serves one game. Landings, new pieces and clock ticks then go through
// onRows(), onPiece() and tick(), whose results tell the caller what to show. The session members
// are references, so changed revives and levels outlive the object. The table's rows stand in the
// order of the Mode values.
constexpr ElsfkModeRules::Policy kPolicies[4] = {
    // layout, scale, first fall, clock, revive, level map, speed-ups, time bonus, lost panel, rules, preview
    {"game/game.ExportJson", 1.0f, 1.0f, 0, 0, false, true, false, 0, "Panel_3", "manda", 0},
    {"TheGame/TheGame.ExportJson", 1.0f, 1.0f, 0, 0, true, false, false, 0, "Panel_3", "manda", 1},
    {"elsNewGame/canjuNode.csb", 0.75f, 1.0f, 120, 30, false, false, true, ElsfkModeRules::EndgameLost,
     "Panel_2", "canju", 2},
    {"elsNewGame/canjuNode.csb", 0.75f, 34.0f, 300, 300, false, false, false, ElsfkModeRules::TimedLost,
     "Panel_3", "manda", 2},
};

constexpr int kRevives = 2;
constexpr int kGrantedSteps = 8;

}  // namespace

const ElsfkModeRules::Policy& ElsfkModeRules::policyFor(Mode mode) {
    return kPolicies[std::clamp(static_cast<int>(mode), 0, 3)];
}

ElsfkModeRules::ElsfkModeRules(Mode mode, Session session)
    : mode_(static_cast<Mode>(std::clamp(static_cast<int>(mode), 0, 3))), session_(session) {}

ElsfkModeRules::Start ElsfkModeRules::begin(ph::KeyValue& store, const Draw& draw) {
    Start s;
    secondsLeft_ = policy().clockSeconds;
    switch (mode_) {
        case Mode::Level: {
            s.storedLevel = store.getInt(kPresentLevelKey, 1);
            s.levelFixed = s.storedLevel < 1 || s.storedLevel > ElsfkDefine::kLevels;
            level_ = s.levelFixed ? 1 : s.storedLevel;
            const ElsfkLevelGoal* g = ElsfkDefine::levelGoal(level_);
            thresholds_ = {g->first, g->second, g->third};
            // The used flag of 0 makes the first piece free: with a limit of 20, piece 1 leaves 20
            // and piece 21 leaves 0.
            steps_ = ElsfkRules::StepCounter{g->stepLimit, 0};
            break;
        }
        case Mode::Endgame:
            if (store.getBool(kEndgameSavedKey)) {
                session_.canjuLevel =
                    std::clamp(store.getInt(kEndgameLevelKey, 1), 1, ElsfkDefine::kCanjuLevels);
                // The saved score is kept apart from this game's own points; shownScore() adds the
                // two. A negative stored value counts as 0.
                baseScore_ = std::max(0, store.getInt(kEndgameScoreKey, 0));
            } else {
                session_.canjuLevel = 1;
            }
            break;
        case Mode::Timed:
            session_.mandaWhGame = std::clamp(session_.mandaWhGame, 1, 5);
            // Each timed game has three neighbouring levels: game 2 starts at 4, so draws of 0, 1
            // and 2 give 4, 5 and 6.
            session_.mandaLevel = ElsfkRules::mandaFirstLevel(session_.mandaWhGame) + draw();
            if (!store.getBool(kFirstPlayKey)) {
                store.setBool(kFirstPlayKey, true);
                store.flush();
                s.firstTimedPlay = true;
            }
            break;
        case Mode::Classic:
            s.bestScore = store.getString(kBestScoreKey, "1");
            break;
    }
    return s;
}

int ElsfkModeRules::patternLevel() const {
    if (mode_ == Mode::Level) return level_;
    return mode_ == Mode::Endgame ? session_.canjuLevel : session_.mandaLevel;
}

int ElsfkModeRules::target() const {
    if (mode_ == Mode::Endgame) return ElsfkDefine::CanJuNeddScoreByLevel(session_.canjuLevel);
    return ElsfkRules::mandaTarget(session_.mandaWhGame);
}

int ElsfkModeRules::stars() const {
    return ElsfkRules::starsFor(score_, thresholds_[0], thresholds_[1], thresholds_[2]);
}

ElsfkModeRules::Rows ElsfkModeRules::onRows(int rows, int specialCleared) {
    Rows r;
    rowsCleared_ += rows;
    r.points = ElsfkRules::pointsForRows(rows);
    score_ += r.points;
    r.shownScore = shownScore();
    switch (mode_) {
        case Mode::Classic:
            r.speedShown = true;
            r.speed = ElsfkRules::speedForScore(score_);
            // The notice comes once per speed: going from 490 to 520 points gives number 2 above
            // the shown 1, while a later 530 gives 2 again and no notice.
            r.speedUp = r.speed.changes && r.speed.number > speedShown_;
            if (r.speedUp) speedShown_ = r.speed.number;
            r.dropAfterRows = 0.5f;
            break;
        case Mode::Level:
            // Rows are summed here, but specialCleared is used as it is, so the caller must pass
            // the game's running total.
            r.goalDone = ElsfkDefine::isRowsLevel(level_) ? rowsCleared_ : specialCleared;
            r.goalReached = r.goalDone >= ElsfkDefine::levelGoal(level_)->goalCount;
            break;
        case Mode::Endgame:
            r.markFlies = shownScore() >= target();
            break;
        case Mode::Timed:
            r.timedWon = shownScore() >= target();
            break;
    }
    return r;
}

// Steps run out only when the count falls below 0, so the piece that brings it to 0 is still
// played. An offer counts once made, taken or not; the third run-out ends the game.
ElsfkModeRules::Piece ElsfkModeRules::onPiece() {
    Piece p;
    if (mode_ != Mode::Level) return p;
    p.counted = true;
    const bool out = steps_.countPiece();
    p.stepsShown = stepsLeft();
    if (out) {
        if (stepOffers_ >= 2) {
            p.outOfSteps = true;
        } else {
            ++stepOffers_;
            p.offerSteps = true;
        }
    }
    return p;
}

// Sets the count instead of adding to it, which also clears the -1 left by running out. The used
// flag is already 1, so the piece in play is charged and 7 is returned.
int ElsfkModeRules::grantSteps() {
    steps_.steps = kGrantedSteps;
    steps_.countPiece();
    return stepsLeft();
}

// Further ticks at 0 report timeUp again, and a mode without a clock reports it on the first tick.
ElsfkModeRules::Tick ElsfkModeRules::tick() {
    secondsLeft_ = std::max(0, secondsLeft_ - 1);
    return {secondsLeft_, secondsLeft_ == 0};
}

// With two revives left, the first two run-outs return Revive; the third ends the game and refills
// the count for the next one. The endgame's bonus goes into the base score before judging and
// stays there after a revive. The clock remains at 0 until revive() is called.
ElsfkModeRules::TimeUp ElsfkModeRules::timeUp(int bonus) {
    const bool endgame = mode_ == Mode::Endgame;
    if (endgame) {
        baseScore_ += bonus;
        if (shownScore() >= target()) return {Next::EndPanel, EndgameWon};
    }
    if (session_.revives <= 0) {
        session_.revives = kRevives;
        return endgame ? TimeUp{Next::EndPanel, EndgameLost} : TimeUp{Next::GameOver, 0};
    }
    --session_.revives;
    return {Next::Revive, 0};
}

int ElsfkModeRules::revive() {
    secondsLeft_ += policy().reviveSeconds;
    return secondsLeft_;
}

ElsfkModeRules::Finish ElsfkModeRules::finish(bool goalReached) const {
    switch (mode_) {
        case Mode::Classic:
            return Finish::ClassicPanel;
        case Mode::Level:
            if (!goalReached) return Finish::LevelLost;
            return stepsLeft() == 0 ? Finish::LevelVerdict : Finish::LevelStepBonus;
        default:
            return Finish::LostPanel;
    }
}

// Moves one step into the score: 3 steps and 200 points end as 0 steps and 350 points. The step
// has to be taken off here, or verdict() would pay for it again.
bool ElsfkModeRules::stepBonusTick() {
    if (steps_.steps <= 0) return false;
    score_ += ElsfkRules::kStepBonus;
    --steps_.steps;
    return true;
}

ElsfkRules::LevelVerdict ElsfkModeRules::verdict(bool goalReached) const {
    // The bonus ticks have turned the unused steps into points by now.
    return ElsfkRules::levelVerdict(goalReached, score_, steps_.steps, thresholds_[0]);
}

ElsfkModeRules::ClassicEnd ElsfkModeRules::classicEnd(ph::KeyValue& store) const {
    ClassicEnd e;
    // Read before the new best is written, or this game's score would be shown as the old best.
    e.bestShown = store.getString(kBestScoreKey, "0");
    e.newBest = store.getInt(kBestScoreKey, 1) < score_;
    if (e.newBest) {
        store.setInt(kBestScoreKey, score_);
        store.flush();
    }
    return e;
}

ElsfkModeRules::LevelWon ElsfkModeRules::levelWon(ph::KeyValue& store) const {
    // Replaying an earlier level never lowers what is unlocked, and unlocks at most the next level.
    LevelWon w;
    w.unlocked = std::max(store.getInt(kMaxLevelKey, 1), level_ + 1);
    store.setInt(kMaxLevelKey, w.unlocked);
    store.flush();
    w.stars = stars();
    return w;
}

bool ElsfkModeRules::openNextLevel(ph::KeyValue& store) const {
    if (level_ >= ElsfkDefine::kLevels) return false;
    store.setInt(kPresentLevelKey, level_ + 1);
    store.flush();
    return true;
}

ElsfkModeRules::PanelValues ElsfkModeRules::endPanel(int panel, ph::KeyValue& store, const Draw& draw) {
    PanelValues v;
    // Taken before the endgame level moves on, so the panel shows the target of the game just
    // played.
    v.aim = target();
    if (panel == EndgameWon) {
        session_.canjuLevel = std::min(session_.canjuLevel + 1, ElsfkDefine::kCanjuLevels);
        // Level, score and flag land together: a kill never leaves a level with another level's score.
        const bool batch = store.beginBatch();
        store.setInt(kEndgameLevelKey, session_.canjuLevel);
        store.setInt(kEndgameScoreKey, shownScore());
        store.setBool(kEndgameSavedKey, true);
        if (batch) store.commitBatch();
    } else if (panel == EndgameLost) {
        // The stored level and score remain, but begin() ignores them while the flag is false and
        // starts at level 1.
        store.setBool(kEndgameSavedKey, false);
        store.flush();
    } else {
        session_.mandaLevel = ElsfkRules::mandaFirstLevel(session_.mandaWhGame) + draw();
    }
    // A lost game, also one lost by topping out, gives the next game its two revives again.
    if (panel == EndgameLost || panel == TimedLost) session_.revives = kRevives;
    v.score = shownScore();
    return v;
}

void ElsfkModeRules::recordMostRows(ph::KeyValue& store) const {
    if (policy().levelMap || rowsCleared_ <= store.getInt(kMostRowsKey, 1)) return;
    store.setInt(kMostRowsKey, rowsCleared_);
    store.flush();
}
