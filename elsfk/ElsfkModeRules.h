// The four modes of the falling-block play screen as one rule object: what each mode counts, when a game is
// won or lost, what it stores. The screen shows what these calls return; it switches on the mode only to
// fill each layout's own widgets.
#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <string>

#include "common/KeyValue.h"
#include "elsfk/ElsfkRules.h"

class ElsfkModeRules {
  public:
    enum class Mode { Classic = 0, Level = 1, Endgame = 2, Timed = 3 };

    // What the modes' screens differ in beyond the decisions below.
    struct Policy {
        const char* layout;
        float layoutScale;
        float firstDropInterval;  // seconds to the first fall step (the timed start waits out its countdown)
        int clockSeconds;         // the clock at the start; 0: no clock
        int reviveSeconds;        // what a revive adds to the clock
        bool levelMap;            // the game belongs to the level map (else to the falling-block hall)
        bool speedUps;            // the speed table and its notice
        bool timeBonus;           // the clock's end adds the time-up bonus before judging
        int lostPanel;            // the end panel of a lost game (0: the mode has its own end)
        const char* rulesPanel;   // the rules panel and its buttons' prefix
        const char* rulesPrefix;
        int previewRow;  // the preview's height: 0 classic, 1 level, 2 the endgame and timed layout
    };
    static const Policy& policyFor(Mode mode);

    // The process-wide values one play screen reads and changes; the hall sets the timed game.
    struct Session {
        int& revives;  // revives left; a lost game gives the next game two again
        int& canjuLevel;
        int& mandaLevel;
        int& mandaWhGame;  // which of the five timed games
    };
    // A draw of 0, 1 or 2 (the timed game's level among its three).
    using Draw = std::function<int()>;

    ElsfkModeRules(Mode mode, Session session);

    Mode mode() const { return mode_; }
    const Policy& policy() const { return policyFor(mode_); }

    struct Start {
        int storedLevel = 0;          // level mode: the level the store held
        bool levelFixed = false;      // ... outside 1..80: level 1 is played
        bool firstTimedPlay = false;  // timed: the rules panel opens by itself (it is noted in the store)
        std::string bestScore;        // classic: the best score as stored
    };
    // Reads what the mode starts from; the timed mode draws its level once.
    Start begin(ph::KeyValue& store, const Draw& draw);
    // The level whose pattern the board starts with.
    int patternLevel() const;

    struct Rows {
        int points = 0;
        int shownScore = 0;
        bool speedShown = false;  // the speed number is shown (classic)
        ElsfkRules::Speed speed{};
        bool speedUp = false;      // a faster speed than any before: the notice
        float dropAfterRows = 0;   // a fall interval set after the clearing; 0: none
        int goalDone = 0;          // level mode: rows or special cells cleared toward the goal
        bool goalReached = false;  // level mode: the level's end begins
        bool markFlies = false;    // endgame: at or above the target, the mark flies onto it
        bool timedWon = false;     // timed: the target is reached, the game is won
    };
    // A landing cleared `rows` rows; `specialCleared` is the board's count of special cells cleared.
    Rows onRows(int rows, int specialCleared);

    struct Piece {
        bool counted = false;  // the level mode counts steps
        int stepsShown = 0;
        bool offerSteps = false;  // out of steps: the offer of more (twice per game)
        bool outOfSteps = false;  // out of steps after both offers: the game ends
    };
    Piece onPiece();
    // The offer taken: eight steps, the piece in play among them. Returns the steps shown.
    int grantSteps();

    struct Tick {
        int secondsLeft = 0;
        bool timeUp = false;
    };
    Tick tick();

    enum class Next { Revive, EndPanel, GameOver };
    struct TimeUp {
        Next next = Next::Revive;
        int panel = 0;  // with EndPanel
    };
    // The clock ran out; `bonus` is the endgame's time-up bonus, added to its score first.
    TimeUp timeUp(int bonus);
    // A revive taken: the clock gets its seconds; returns the seconds left.
    int revive();

    // Where a game's end leads.
    enum class Finish { ClassicPanel, LevelLost, LevelVerdict, LevelStepBonus, LostPanel };
    Finish finish(bool goalReached) const;
    // One unused step into points; false when none is left.
    bool stepBonusTick();
    ElsfkRules::LevelVerdict verdict(bool goalReached) const;

    struct ClassicEnd {
        std::string bestShown;  // the best score before this game, as stored
        bool newBest = false;   // stored as the new best
    };
    ClassicEnd classicEnd(ph::KeyValue& store) const;

    struct LevelWon {
        int unlocked = 0;
        int stars = 0;
    };
    LevelWon levelWon(ph::KeyValue& store) const;
    // Notes the next level to play; false after the last level.
    bool openNextLevel(ph::KeyValue& store) const;

    // The end panels of the endgame and timed modes.
    enum Panel { EndgameWon = 1, EndgameLost = 2, TimedWon = 3, TimedLost = 4 };
    struct PanelValues {
        int aim = 0;
        int score = 0;
    };
    // Stores what the panel's end keeps: a won endgame saves the next board, a lost one drops the save.
    PanelValues endPanel(int panel, ph::KeyValue& store, const Draw& draw);
    // Leaving a game for the hall keeps the most rows ever cleared in one game.
    void recordMostRows(ph::KeyValue& store) const;

    int score() const { return score_; }
    int shownScore() const { return score_ + baseScore_; }
    int level() const { return level_; }
    const std::array<int, 3>& thresholds() const { return thresholds_; }
    int stars() const;
    int stepsLeft() const { return std::max(0, steps_.steps); }
    int secondsLeft() const { return secondsLeft_; }
    // The endgame's or timed game's target.
    int target() const;

  private:
    Mode mode_;
    Session session_;
    int score_ = 0;
    int baseScore_ = 0;  // the saved endgame's score being continued
    int rowsCleared_ = 0;
    int level_ = 1;
    std::array<int, 3> thresholds_{};
    ElsfkRules::StepCounter steps_;
    int stepOffers_ = 0;
    int secondsLeft_ = 0;
    int speedShown_ = 1;
};
