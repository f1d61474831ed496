// The play screen's engine-free rules: points, speed table, stars, step count, time-up bonus, timed targets.
#pragma once

namespace ElsfkRules {

// Points for the rows cleared by one landing (1..4); 0 for anything else.
int pointsForRows(int rows);

struct Speed {
    bool changes;    // false for a score of 0 or less: the interval stays as it is
    float interval;  // seconds between two fall steps
    int number;      // the speed number shown
};
Speed speedForScore(int score);

// Stars for a score with thresholds t1 <= t2 <= t3.
int starsFor(int score, int t1, int t2, int t3);

// Endgame time-up bonus by the lowest empty row.
int extraTimeBonus(int parsentMaxRow);

// Timed game 1..5: its target score and its first level of the timed table (three levels each).
int mandaTarget(int mandaWhGame);
int mandaFirstLevel(int mandaWhGame);

// Points each unused step adds when a level's goal is reached.
constexpr int kStepBonus = 50;

// Level mode's verdict at the end of a game.
struct LevelVerdict {
    bool goalReached;  // the goal count reached before the steps (and any offer) ran out
    int stepsLeft;     // unused steps, never below 0
    int bonus;         // what the unused steps add; nothing when the goal was missed
    int finalScore;    // score plus bonus
    bool won;          // goal reached and the final score at the first threshold or above
};
// score: points from cleared rows; stepsLeft: the step count when the goal was reached.
LevelVerdict levelVerdict(bool goalReached, int score, int stepsLeft, int firstThreshold);

// Level mode's step count: the first piece is free, every later piece uses one step.
struct StepCounter {
    int steps = 0;
    int usedFlag = 0;
    // Counts one new piece; true when the player is now out of steps.
    bool countPiece() {
        steps -= usedFlag;
        usedFlag = 1;
        return steps < 0;
    }
};

}  // namespace ElsfkRules
