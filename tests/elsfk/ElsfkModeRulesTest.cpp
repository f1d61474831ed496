// The falling-block modes as a rule object on an in-memory store: starts, steps and their offers, the
// spare-step bonus and the level verdict, revive counting, the end panels' storage and the classic records.
#include <gtest/gtest.h>

#include "common/MemoryKeyValue.h"
#include "elsfk/ElsfkDefine.h"
#include "elsfk/ElsfkKeys.h"
#include "elsfk/ElsfkModeRules.h"

using Mode = ElsfkModeRules::Mode;

namespace {

// The process-wide values a play screen shares, owned by the test.
struct Shared {
    // The starting values are the ones a test gets if it sets nothing. Two revives is also the
    // number that a lost endgame or timed game puts back.
    int revives = 2;
    int canjuLevel = 1;
    int mandaLevel = 1;
    int mandaWhGame = 1;
    ElsfkModeRules rules(Mode mode) {
        // The session is tied to the fields themselves: what a rule object changes shows up here,
        // and several objects made from one Shared see each other's changes. The Shared therefore
        // has to outlive the rule objects it makes.
        return ElsfkModeRules(mode, ElsfkModeRules::Session{revives, canjuLevel, mandaLevel, mandaWhGame});
    }
};

// Stands in for the random draw with a fixed result. The draw counts from 0, so 2 picks the last
// of a game's three levels.
int drawTwo() {
    return 2;
}

// Passed where the code under test should not draw at all; a call marks the test as failed but
// still returns a value, so the rest of the test runs on.
int noDraw() {
    ADD_FAILURE() << "no draw expected";
    return 0;
}

// Stored levels from 1 to 80 are taken as they are. Anything outside falls back to level 1 with
// levelFixed set, tested just past both ends with 0 and 81 and with a negative value.
TEST(ElsfkModeRules, LevelStartReadsAndChecksTheStoredLevel) {
    struct Case {
        int stored;
        int level;
        bool fixed;
    } cases[] = {{1, 1, false}, {47, 47, false}, {80, 80, false}, {0, 1, true}, {81, 1, true}, {-3, 1, true}};
    for (const Case& c : cases) {
        ph::MemoryKeyValue store;
        store.setInt(elsfk::kPresentLevelKey, c.stored);
        Shared sh;
        ElsfkModeRules r = sh.rules(Mode::Level);
        const ElsfkModeRules::Start s = r.begin(store, noDraw);
        EXPECT_EQ(s.levelFixed, c.fixed) << c.stored;
        EXPECT_EQ(r.level(), c.level) << c.stored;
        EXPECT_EQ(r.patternLevel(), c.level) << c.stored;
        const ElsfkLevelGoal* g = ElsfkDefine::levelGoal(c.level);
        // The thresholds and the step limit must come from the level after the correction: a
        // stored 81 has to give the goals of level 1.
        EXPECT_EQ(r.thresholds()[2], g->third) << c.stored;
        EXPECT_EQ(r.stepsLeft(), g->stepLimit) << c.stored;
    }
}

// Without the saved flag the stored level and score are ignored. With it, the level is limited to
// 1..kCanjuLevels and a negative score becomes 0, each on its own: level 99 is cut to the last
// board while its score of 10 is kept.
TEST(ElsfkModeRules, EndgameStartContinuesAValidSave) {
    struct Case {
        bool saved;
        int level, score;
        int canju, shown;
    } cases[] = {
        {false, 7, 300, 1, 0},  // no save: the first board from nothing
        {true, 7, 300, 7, 300},
        {true, -4, -50, 1, 0},
        {true, 99, 10, ElsfkDefine::kCanjuLevels, 10},
    };
    for (const Case& c : cases) {
        ph::MemoryKeyValue store;
        store.setBool(elsfk::kEndgameSavedKey, c.saved);
        store.setInt(elsfk::kEndgameLevelKey, c.level);
        store.setInt(elsfk::kEndgameScoreKey, c.score);
        Shared sh;
        // A level left over from an earlier game in the same session; begin has to replace it even
        // when nothing is saved.
        sh.canjuLevel = 12;
        ElsfkModeRules r = sh.rules(Mode::Endgame);
        r.begin(store, noDraw);
        EXPECT_EQ(sh.canjuLevel, c.canju) << c.level;
        EXPECT_EQ(r.shownScore(), c.shown) << c.level;
        EXPECT_EQ(r.score(), 0) << "the saved score is shown, not earned";
        EXPECT_EQ(r.target(), ElsfkDefine::CanJuNeddScoreByLevel(c.canju));
        EXPECT_EQ(r.secondsLeft(), 120);
    }
}

// The game number chooses a group of three levels and the draw picks one of them: (game - 1) * 3 +
// draw + 1. The first start also stores a flag that suppresses the rules from then on.
TEST(ElsfkModeRules, TimedStartDrawsItsLevelAndShowsTheRulesOnce) {
    ph::MemoryKeyValue store;
    Shared sh;
    // The number is limited to 5 and written back to the session, so the level becomes 4 * 3 + 2 +
    // 1 = 15.
    sh.mandaWhGame = 9;  // outside 1..5
    ElsfkModeRules first = sh.rules(Mode::Timed);
    EXPECT_TRUE(first.begin(store, drawTwo).firstTimedPlay);
    EXPECT_EQ(sh.mandaWhGame, 5);
    EXPECT_EQ(sh.mandaLevel, 15);  // the last of game 5's three levels
    EXPECT_EQ(first.target(), ElsfkRules::mandaTarget(5));
    EXPECT_EQ(first.secondsLeft(), 300);
    EXPECT_TRUE(store.getBool(elsfk::kFirstPlayKey));
    // A second rule object on the same store: it must learn from the stored flag, not from its own
    // state, that the rules were shown.
    ElsfkModeRules again = sh.rules(Mode::Timed);
    EXPECT_FALSE(again.begin(store, drawTwo).firstTimedPlay);
}

// Plays through the whole step budget. The first piece costs nothing, the next ones count down to
// 0, and only the piece after that raises an offer. Two offers are made; when the steps run out a
// third time the game reports outOfSteps instead.
TEST(ElsfkModeRules, LevelStepsAndTheTwoOffers) {
    ph::MemoryKeyValue store;
    store.setInt(elsfk::kPresentLevelKey, 1);
    Shared sh;
    ElsfkModeRules r = sh.rules(Mode::Level);
    r.begin(store, noDraw);
    const int limit = ElsfkDefine::levelGoal(1)->stepLimit;
    EXPECT_EQ(r.onPiece().stepsShown, limit) << "the first piece is free";
    for (int i = 1; i <= limit; ++i) {
        const ElsfkModeRules::Piece p = r.onPiece();
        EXPECT_TRUE(p.counted);
        EXPECT_EQ(p.stepsShown, limit - i);
        // At i == limit the display already shows 0, yet there is no offer: the last counted piece
        // may still be played.
        EXPECT_FALSE(p.offerSteps || p.outOfSteps) << i;
    }
    for (int offer = 1; offer <= 2; ++offer) {
        const ElsfkModeRules::Piece out = r.onPiece();
        EXPECT_TRUE(out.offerSteps) << offer;
        EXPECT_FALSE(out.outOfSteps) << offer;
        EXPECT_EQ(out.stepsShown, 0);
        EXPECT_EQ(r.grantSteps(), 7) << "eight steps, the piece in play among them";
        // Seven pieces use up what the grant left, bringing the count to 0 without an offer; the
        // next onPiece, in the following round or after the loop, is the one that finds no steps.
        for (int i = 0; i < 7; ++i) EXPECT_FALSE(r.onPiece().offerSteps);
    }
    const ElsfkModeRules::Piece last = r.onPiece();
    EXPECT_TRUE(last.outOfSteps);
    EXPECT_FALSE(last.offerSteps);

    // begin is not called here, as the answer depends on the mode alone.
    for (Mode m : {Mode::Classic, Mode::Endgame, Mode::Timed}) EXPECT_FALSE(sh.rules(m).onPiece().counted);
}

// Covers both kinds of level goal. Level 1 counts rows, so one row per landing needs goalCount
// landings. Level 47 counts special cells: it is done at the fourth landing with one cell each,
// although two rows per landing have made eight rows by then.
TEST(ElsfkModeRules, LevelGoalByRowsOrSpecialCells) {
    struct Case {
        int level;
        int rows;      // rows per landing
        int special;   // special cells each landing clears (the board reports the running count)
        int landings;  // landings until the goal is reached
    };
    const int rowsGoal = ElsfkDefine::levelGoal(1)->goalCount;
    ASSERT_TRUE(ElsfkDefine::isRowsLevel(1));
    ASSERT_FALSE(ElsfkDefine::isRowsLevel(47));
    const Case cases[] = {
        {1, 1, 0, rowsGoal}, {47, 2, 1, 4},  // four special cells; the rows do not count
    };
    for (const Case& c : cases) {
        ph::MemoryKeyValue store;
        store.setInt(elsfk::kPresentLevelKey, c.level);
        Shared sh;
        ElsfkModeRules r = sh.rules(Mode::Level);
        r.begin(store, noDraw);
        for (int i = 1; i <= c.landings; ++i) {
            // The two arguments differ in kind: the rows are those of this landing, the special
            // cells are the total so far. Hence the multiplication by i, which gives 1, 2, 3, 4
            // for level 47.
            const ElsfkModeRules::Rows rows = r.onRows(c.rows, c.special * i);
            EXPECT_EQ(rows.goalDone, i) << c.level;
            EXPECT_EQ(rows.goalReached, i == c.landings) << c.level << " landing " << i;
            EXPECT_FALSE(rows.speedShown || rows.markFlies || rows.timedWon);
        }
        // Points come from the rows even when the goal counts special cells: four landings of two
        // rows at 30 points make 120 in level 47.
        EXPECT_EQ(r.score(), c.landings * ElsfkRules::pointsForRows(c.rows));
    }
}

// Follows the end of a level in the order finish, bonus ticks, verdict. Steps left over are turned
// into points only if the goal was reached, and the level is won only if the final score also
// reaches the first threshold, where 20 itself is enough.
TEST(ElsfkModeRules, SpareStepBonusAndTheLevelVerdict) {
    // Level 1: thresholds 20 / 50 / 100.
    struct Case {
        int clears;  // single rows cleared
        int piecesAfterStart;
        bool goal;
        ElsfkModeRules::Finish finish;
        int finalScore;
        bool won;
    } cases[] = {
        {1, 2, true, ElsfkModeRules::Finish::LevelStepBonus, 10 + 8 * 50, true},  // 8 steps left
        {1, 10, true, ElsfkModeRules::Finish::LevelVerdict, 10, false},           // none left, below 20
        {2, 10, true, ElsfkModeRules::Finish::LevelVerdict, 20, true},            // none left, at 20
        {5, 3, false, ElsfkModeRules::Finish::LevelLost, 50, false},              // the goal missed
    };
    for (const Case& c : cases) {
        ph::MemoryKeyValue store;
        store.setInt(elsfk::kPresentLevelKey, 1);
        Shared sh;
        ElsfkModeRules r = sh.rules(Mode::Level);
        r.begin(store, noDraw);
        // Runs piecesAfterStart + 1 times because the first piece is free. With 2 pieces after the
        // start, 8 of the 10 steps remain.
        for (int i = 0; i <= c.piecesAfterStart; ++i) r.onPiece();
        for (int i = 0; i < c.clears; ++i) r.onRows(1, 0);
        EXPECT_EQ(r.finish(c.goal), c.finish) << c.clears << "/" << c.piecesAfterStart;
        // The lost case makes no bonus ticks: its 7 spare steps stay unspent and the verdict below
        // still reports the bare 50 points.
        if (c.finish != ElsfkModeRules::Finish::LevelLost) {
            int ticks = 0;
            while (r.stepBonusTick()) ++ticks;
            // Each successful tick trades one step for 50 points, so 8 steps add 400 to the 10
            // already earned, 410 in all. With no steps left the first call already returns false.
            EXPECT_EQ(ticks, c.finish == ElsfkModeRules::Finish::LevelStepBonus ? 8 : 0);
            EXPECT_EQ(r.stepsLeft(), 0);
        }
        const ElsfkRules::LevelVerdict v = r.verdict(c.goal);
        EXPECT_EQ(v.finalScore, c.finalScore) << c.clears << "/" << c.piecesAfterStart;
        EXPECT_EQ(v.won, c.won) << c.clears << "/" << c.piecesAfterStart;
    }
}

// Plays the clock down and checks what follows. An endgame whose score plus bonus reaches the
// target is won without spending a revive; otherwise a revive is spent if one is left. With none
// left the game is lost and the count goes back to 2 for the next one.
TEST(ElsfkModeRules, RevivesAreCountedAcrossGames) {
    struct Case {
        Mode mode;
        int revives;
        int bonus;   // the endgame's time-up bonus
        int scored;  // single rows cleared before the time is up
        ElsfkModeRules::Next next;
        int panel;
        int revivesAfter;
    } cases[] = {
        // Endgame board 1 has a target of 100.
        {Mode::Endgame, 2, 0, 9, ElsfkModeRules::Next::Revive, 0, 1},
        {Mode::Endgame, 1, 0, 9, ElsfkModeRules::Next::Revive, 0, 0},
        {Mode::Endgame, 0, 0, 9, ElsfkModeRules::Next::EndPanel, ElsfkModeRules::EndgameLost, 2},
        {Mode::Endgame, 0, 10, 9, ElsfkModeRules::Next::EndPanel, ElsfkModeRules::EndgameWon, 0},
        {Mode::Endgame, 2, 180, 0, ElsfkModeRules::Next::EndPanel, ElsfkModeRules::EndgameWon, 2},
        {Mode::Timed, 2, 0, 0, ElsfkModeRules::Next::Revive, 0, 1},
        {Mode::Timed, 0, 0, 0, ElsfkModeRules::Next::GameOver, 0, 2},
    };
    for (const Case& c : cases) {
        ph::MemoryKeyValue store;
        Shared sh;
        sh.revives = c.revives;
        ElsfkModeRules r = sh.rules(c.mode);
        r.begin(store, drawTwo);
        // Nine single rows give 90 points, just short of the target of 100, so a bonus of 10 turns
        // a loss into a win.
        for (int i = 0; i < c.scored; ++i) r.onRows(1, 0);
        ElsfkModeRules::Tick t{};
        int ticks = 0;
        // The tick that reports timeUp is counted too, so the number of calls equals the seconds
        // on the clock.
        do {
            t = r.tick();
            ++ticks;
        } while (!t.timeUp);
        EXPECT_EQ(ticks, ElsfkModeRules::policyFor(c.mode).clockSeconds);
        const ElsfkModeRules::TimeUp up = r.timeUp(c.bonus);
        EXPECT_EQ(up.next, c.next) << static_cast<int>(c.mode) << " revives " << c.revives << " bonus "
                                   << c.bonus;
        EXPECT_EQ(up.panel, c.panel) << static_cast<int>(c.mode) << " revives " << c.revives;
        EXPECT_EQ(sh.revives, c.revivesAfter) << static_cast<int>(c.mode) << " revives " << c.revives;
        // revive is called only after timeUp has offered it. It returns the new time on the clock:
        // a short 30 seconds in the endgame, but the full 300 in the timed mode.
        if (up.next == ElsfkModeRules::Next::Revive) {
            EXPECT_EQ(r.revive(), c.mode == Mode::Endgame ? 30 : 300);
        }
    }
}

// The parts of this test build on one another: the store and the Shared are carried on, so the
// save written by the won panel is what the next begin reads.
TEST(ElsfkModeRules, EndPanelsStoreTheEndgameAndGiveRevivesBack) {
    ph::MemoryKeyValue store;
    Shared sh;
    sh.revives = 0;
    store.setBool(elsfk::kEndgameSavedKey, true);
    store.setInt(elsfk::kEndgameLevelKey, 3);
    store.setInt(elsfk::kEndgameScoreKey, 500);
    ElsfkModeRules won = sh.rules(Mode::Endgame);
    won.begin(store, noDraw);
    // Four landings of four rows at 100 points each; with the saved 500 the panel shows and stores
    // 900, and the stored level moves from 3 to 4.
    for (int i = 0; i < 4; ++i) won.onRows(4, 0);  // 400 points
    ElsfkModeRules::PanelValues v = won.endPanel(ElsfkModeRules::EndgameWon, store, noDraw);
    EXPECT_EQ(v.aim, ElsfkDefine::CanJuNeddScoreByLevel(3));
    EXPECT_EQ(v.score, 900);
    EXPECT_EQ(store.getInt(elsfk::kEndgameLevelKey), 4);
    EXPECT_EQ(store.getInt(elsfk::kEndgameScoreKey), 900);
    EXPECT_TRUE(store.getBool(elsfk::kEndgameSavedKey));
    EXPECT_EQ(sh.revives, 0) << "a won game keeps the revives left";

    // There is no board after the last one, so winning it must leave the stored level in place and
    // not step past the end.
    store.setInt(elsfk::kEndgameLevelKey, ElsfkDefine::kCanjuLevels);
    ElsfkModeRules last = sh.rules(Mode::Endgame);
    last.begin(store, noDraw);
    last.endPanel(ElsfkModeRules::EndgameWon, store, noDraw);
    EXPECT_EQ(store.getInt(elsfk::kEndgameLevelKey), ElsfkDefine::kCanjuLevels) << "the last board is kept";

    ElsfkModeRules lost = sh.rules(Mode::Endgame);
    lost.begin(store, noDraw);
    // Losing clears the saved flag, so the next endgame starts again from the first board, and it
    // fills the revives up from 0 to 2.
    lost.endPanel(ElsfkModeRules::EndgameLost, store, noDraw);
    EXPECT_FALSE(store.getBool(elsfk::kEndgameSavedKey));
    EXPECT_EQ(sh.revives, 2);

    for (int panel : {ElsfkModeRules::TimedWon, ElsfkModeRules::TimedLost}) {
        // Starting from 1 tells the two outcomes apart: a lost game raises the count to 2, a won
        // one leaves it at 1.
        sh.revives = 1;
        sh.mandaWhGame = 2;
        ElsfkModeRules timed = sh.rules(Mode::Timed);
        timed.begin(store, [] { return 0; });
        // Game 2 owns levels 4 to 6, and a draw of 0 gives the first of them. The end panel then
        // draws again with 2, which gives level 6, while the target shown is still that of game 2.
        EXPECT_EQ(sh.mandaLevel, 4);
        EXPECT_EQ(timed.endPanel(panel, store, drawTwo).aim, ElsfkRules::mandaTarget(2));
        EXPECT_EQ(sh.mandaLevel, 6) << "the next timed game draws its level anew";
        EXPECT_EQ(sh.revives, panel == ElsfkModeRules::TimedLost ? 2 : 1);
    }
}

// Reaching a target exactly counts in both clock modes. The endgame answers with markFlies and
// never with timedWon; the timed mode wins on the spot, here with two landings of 100 points
// against a target of 200.
TEST(ElsfkModeRules, TargetsReachedInTheClockModes) {
    Shared sh;
    ph::MemoryKeyValue store;
    ElsfkModeRules endgame = sh.rules(Mode::Endgame);
    endgame.begin(store, noDraw);                  // target 100
    EXPECT_FALSE(endgame.onRows(3, 0).markFlies);  // 60
    EXPECT_FALSE(endgame.onRows(2, 0).markFlies);  // 90
    EXPECT_TRUE(endgame.onRows(1, 0).markFlies);   // 100: reached
    const ElsfkModeRules::Rows after = endgame.onRows(1, 0);
    EXPECT_TRUE(after.markFlies) << "again with every clearing after";
    EXPECT_FALSE(after.timedWon);

    sh.mandaWhGame = 1;  // target 200
    ElsfkModeRules timed = sh.rules(Mode::Timed);
    timed.begin(store, drawTwo);
    EXPECT_FALSE(timed.onRows(4, 0).timedWon);
    EXPECT_TRUE(timed.onRows(4, 0).timedWon);
    // The finish names only the sort of ending; which panel a lost game shows comes from the
    // policy of the mode.
    EXPECT_EQ(timed.finish(false), ElsfkModeRules::Finish::LostPanel);
    EXPECT_EQ(timed.policy().lostPanel, ElsfkModeRules::TimedLost);
}

// One classic game followed through to its records. The order matters, since score and cleared
// rows add up from step to step: 10, 410, 510 and then 520 points.
TEST(ElsfkModeRules, ClassicSpeedBestScoreAndMostRows) {
    ph::MemoryKeyValue store;
    Shared sh;
    ElsfkModeRules r = sh.rules(Mode::Classic);
    // An empty store gives "1" as the best score, not "0".
    EXPECT_EQ(r.begin(store, noDraw).bestScore, "1");
    ElsfkModeRules::Rows rows = r.onRows(1, 0);
    EXPECT_TRUE(rows.speedShown);
    EXPECT_EQ(rows.speed.number, 1);
    EXPECT_FALSE(rows.speedUp);
    EXPECT_FLOAT_EQ(rows.dropAfterRows, 0.5f);
    // rows keeps the result of the last landing only, so the check after the loop looks at the
    // state at 410 points, still speed 1.
    for (int i = 0; i < 4; ++i) rows = r.onRows(4, 0);  // 410
    EXPECT_FALSE(rows.speedUp);
    rows = r.onRows(4, 0);  // 510: speed 2
    EXPECT_TRUE(rows.speedUp);
    EXPECT_EQ(rows.speed.number, 2);
    EXPECT_FALSE(r.onRows(1, 0).speedUp) << "the notice comes once per speed";

    EXPECT_EQ(r.finish(false), ElsfkModeRules::Finish::ClassicPanel);
    ElsfkModeRules::ClassicEnd end = r.classicEnd(store);
    EXPECT_TRUE(end.newBest);
    // When the game sets a new best, bestShown is "0" and the score goes to the store. The second
    // call compares the same 520 with the stored 520, and only a higher score would count as new.
    EXPECT_EQ(end.bestShown, "0");
    EXPECT_EQ(store.getInt(elsfk::kBestScoreKey), 520);
    end = r.classicEnd(store);
    EXPECT_FALSE(end.newBest) << "the same score is no new best";
    EXPECT_EQ(end.bestShown, "520");

    // 22 rows cleared: more than the stored 1 (the default), then not more than a stored 30.
    r.recordMostRows(store);
    // The rows add up to 1 + 4 * 4 + 4 + 1 = 22. The record is replaced only by a larger number,
    // so the 30 set next has to survive.
    EXPECT_EQ(store.getInt(elsfk::kMostRowsKey), 22);
    store.setInt(elsfk::kMostRowsKey, 30);
    r.recordMostRows(store);
    EXPECT_EQ(store.getInt(elsfk::kMostRowsKey), 30);
    // The level mode keeps no most rows.
    ph::MemoryKeyValue levelStore;
    ElsfkModeRules level = sh.rules(Mode::Level);
    level.begin(levelStore, noDraw);
    for (int i = 0; i < 5; ++i) level.onRows(1, 0);
    level.recordMostRows(levelStore);
    // Checks for the key itself: reading the value could not tell an untouched store from one that
    // holds the default.
    EXPECT_FALSE(levelStore.hasKey(elsfk::kMostRowsKey));
}

// Winning raises the highest unlocked level to level + 1 but never lowers it: level 5 turns a
// stored 3 into 6 and leaves 40 alone. At level 80 the unlocked value still becomes 81, while
// openNextLevel refuses and the current level stays at 80.
TEST(ElsfkModeRules, LevelWonUnlocksTheNextLevelOnly) {
    struct Case {
        int level, storedMax, unlocked;
        bool next;
    } cases[] = {{5, 3, 6, true}, {5, 40, 40, true}, {80, 80, 81, false}};
    for (const Case& c : cases) {
        ph::MemoryKeyValue store;
        store.setInt(elsfk::kPresentLevelKey, c.level);
        store.setInt(elsfk::kMaxLevelKey, c.storedMax);
        Shared sh;
        ElsfkModeRules r = sh.rules(Mode::Level);
        r.begin(store, noDraw);
        EXPECT_EQ(r.levelWon(store).unlocked, c.unlocked) << c.level;
        EXPECT_EQ(store.getInt(elsfk::kMaxLevelKey), c.unlocked) << c.level;
        // levelWon records only what is unlocked; the current level moves on through this separate
        // call, and its result says whether there was a next level to open.
        EXPECT_EQ(r.openNextLevel(store), c.next) << c.level;
        EXPECT_EQ(store.getInt(elsfk::kPresentLevelKey), c.next ? c.level + 1 : c.level) << c.level;
    }
}

}  // namespace
