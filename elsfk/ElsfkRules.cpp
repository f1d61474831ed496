// The play screen's engine-free rules: points, speed table, stars, step count, time-up bonus, timed targets.
#include "elsfk/ElsfkRules.h"

#include <algorithm>

namespace ElsfkRules {

// Turns rows, scores and game numbers into points, speeds, stars, bonuses and targets. The
// functions keep no state, so the same input gives the same result and the caller holds all
// counts.
int pointsForRows(int rows) {
    switch (rows) {
        case 1:
            return 10;
        case 2:
            return 30;
        case 3:
            return 60;
        case 4:
            return 100;
        default:
            return 0;
    }
}

Speed speedForScore(int score) {
    struct Step {
        int below;
        float interval;
        int number;
    };
    static constexpr Step kTable[] = {
        {500, 1.0f, 1},  {1200, 0.75f, 2},  {2000, 0.5f, 3},  {3000, 0.4f, 4},   {4500, 0.35f, 5},
        {7000, 0.3f, 6}, {10000, 0.25f, 7}, {13000, 0.2f, 8}, {18000, 0.15f, 9},
    };
    if (score <= 0) return {false, 0.0f, 1};
    // The bounds are exclusive and must ascend, as the first match wins: 499 gives speed 1, 500
    // gives speed 2 at 0.75 seconds.
    for (const Step& s : kTable)
        if (score < s.below) return {true, s.interval, s.number};
    // 18000 and more: the fastest fall, shown as speed 10.
    return {true, 0.1f, 10};
}

int starsFor(int score, int t1, int t2, int t3) {
    if (score >= t3) return 3;
    if (score >= t2) return 2;
    if (score >= t1) return 1;
    return 0;
}

int extraTimeBonus(int parsentMaxRow) {
    switch (parsentMaxRow) {
        case 0:
            return 180;
        case 1:
            return 100;
        case 2:
            return 50;
        case 3:
            return 30;
        default:
            return 0;
    }
}

int mandaTarget(int mandaWhGame) {
    static constexpr int kTargets[5] = {200, 150, 120, 100, 100};
    return kTargets[std::clamp(mandaWhGame, 1, 5) - 1];
}

// Three levels per game: game 1 starts at 1, game 2 at 4 and game 5 at 13.
int mandaFirstLevel(int mandaWhGame) {
    return 3 * std::clamp(mandaWhGame, 1, 5) - 2;
}

LevelVerdict levelVerdict(bool goalReached, int score, int stepsLeft, int firstThreshold) {
    LevelVerdict v{};
    v.goalReached = goalReached;
    v.stepsLeft = std::max(0, stepsLeft);
    // A missed goal earns nothing for unused steps; with the goal reached, 4 steps left add 200,
    // which can lift the score over the first threshold.
    v.bonus = goalReached ? kStepBonus * v.stepsLeft : 0;
    v.finalScore = score + v.bonus;
    v.won = goalReached && v.finalScore >= firstThreshold;
    return v;
}

}  // namespace ElsfkRules
