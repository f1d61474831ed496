// Tests of the play screen's rules: points, speed table, stars, steps, time-up bonus and targets.
#include <gtest/gtest.h>

#include "elsfk/ElsfkDefine.h"
#include "elsfk/ElsfkRules.h"

namespace {

TEST(ElsfkRules, PointsPerLanding) {
    // Indexed by the number of rows. Zero rows and five rows both give no points, so counts
    // outside 1 to 4 are covered on each side.
    const int expected[] = {0, 10, 30, 60, 100, 0};
    for (int rows = 0; rows <= 5; ++rows) EXPECT_EQ(ElsfkRules::pointsForRows(rows), expected[rows]) << rows;
    EXPECT_EQ(4 * ElsfkRules::pointsForRows(1), 40) << "four single rows score less than one four-row clear";
}

TEST(ElsfkRules, SpeedTable) {
    struct Case {
        int score;
        float interval;
        int number;
    };
    // Each band is tested at its first and last score, which fixes the lower edge as inclusive:
    // 499 still gives 1.0 s and speed 1, while 500 gives 0.75 s and speed 2. The last band has no
    // upper end.
    const Case cases[] = {
        {1, 1.0f, 1},     {499, 1.0f, 1},    {500, 0.75f, 2},   {1199, 0.75f, 2},  {1200, 0.5f, 3},
        {1999, 0.5f, 3},  {2000, 0.4f, 4},   {2999, 0.4f, 4},   {3000, 0.35f, 5},  {4499, 0.35f, 5},
        {4500, 0.3f, 6},  {6999, 0.3f, 6},   {7000, 0.25f, 7},  {9999, 0.25f, 7},  {10000, 0.2f, 8},
        {12999, 0.2f, 8}, {13000, 0.15f, 9}, {17999, 0.15f, 9}, {18000, 0.1f, 10}, {999999, 0.1f, 10},
    };
    for (const Case& c : cases) {
        const ElsfkRules::Speed s = ElsfkRules::speedForScore(c.score);
        EXPECT_TRUE(s.changes) << c.score;
        EXPECT_FLOAT_EQ(s.interval, c.interval) << c.score;
        EXPECT_EQ(s.number, c.number) << c.score;
    }
    // Without a positive score the result says that nothing changes. The interval is not checked
    // here, since a caller has no reason to apply it.
    for (int score : {0, -5}) {
        const ElsfkRules::Speed s = ElsfkRules::speedForScore(score);
        EXPECT_FALSE(s.changes) << score;
        EXPECT_EQ(s.number, 1) << score;
    }
}

TEST(ElsfkRules, StarsAtThresholds) {
    struct Case {
        int score, stars;
    };
    // Level 1: 20, 50, 100.
    const Case cases[] = {{0, 0}, {19, 0}, {20, 1}, {49, 1}, {50, 2}, {99, 2}, {100, 3}, {5000, 3}};
    for (const Case& c : cases) EXPECT_EQ(ElsfkRules::starsFor(c.score, 20, 50, 100), c.stars) << c.score;
    // Reaching a threshold is enough, so 200 points meet all three at once and the result goes
    // straight to three stars.
    EXPECT_EQ(ElsfkRules::starsFor(200, 200, 200, 200), 3) << "equal thresholds";
}

TEST(ElsfkRules, EndgameTimeUpBonusByLowestEmptyRow) {
    // Indexed by the row number, counted from 0 at the bottom: the lower the first empty row, the
    // higher the bonus. From row 4 on there is none, and a negative row gives none either.
    const int expected[] = {180, 100, 50, 30, 0, 0};
    for (int row = 0; row <= 5; ++row) EXPECT_EQ(ElsfkRules::extraTimeBonus(row), expected[row]) << row;
    EXPECT_EQ(ElsfkRules::extraTimeBonus(20), 0);
    EXPECT_EQ(ElsfkRules::extraTimeBonus(-1), 0);
}

TEST(ElsfkRules, LevelStepsFirstPieceFree) {
    // countPiece() returns true only when a piece is asked for and no step is left. With three
    // steps the calls leave 3, 2, 1 and 0, and the fifth returns true; reaching 0 does not end the
    // level by itself.
    ElsfkRules::StepCounter steps{3};
    EXPECT_FALSE(steps.countPiece());
    EXPECT_EQ(steps.steps, 3) << "the first piece uses no step";
    EXPECT_FALSE(steps.countPiece());
    EXPECT_FALSE(steps.countPiece());
    EXPECT_FALSE(steps.countPiece());
    EXPECT_EQ(steps.steps, 0);
    EXPECT_TRUE(steps.countPiece()) << "the fifth piece of a three-step level runs out";
    // The free first piece is not granted again after a refill, so the very next piece takes the
    // count from 8 to 7.
    steps.steps = 8;  // the out-of-steps offer grants eight more
    EXPECT_FALSE(steps.countPiece());
    EXPECT_EQ(steps.steps, 7);
}

TEST(ElsfkRules, LevelVerdict) {
    struct Case {
        bool goal;
        int score, stepsLeft, first;
        int bonus, finalScore;
        bool won;
    };
    // Each unused step is worth 50 points, but only when the goal is met. Four steps turn 100 into
    // 300 and win; three turn it into 250 and lose. The win is decided on the score after the
    // bonus.
    const Case cases[] = {
        {true, 300, 0, 300, 0, 300, true},     // exactly the first threshold
        {true, 299, 0, 300, 0, 299, false},    // one point short
        {true, 100, 4, 300, 200, 300, true},   // unused steps lift it to the threshold
        {true, 100, 3, 300, 150, 250, false},  // not enough steps left
        {false, 900, 5, 300, 0, 900, false},   // goal missed: no bonus, lost whatever the score
        {true, 60, -1, 50, 0, 60, true},       // a count below zero gives no bonus
    };
    for (const Case& c : cases) {
        const ElsfkRules::LevelVerdict v = ElsfkRules::levelVerdict(c.goal, c.score, c.stepsLeft, c.first);
        EXPECT_EQ(v.bonus, c.bonus) << c.score << "/" << c.stepsLeft;
        EXPECT_EQ(v.finalScore, c.finalScore) << c.score << "/" << c.stepsLeft;
        EXPECT_EQ(v.won, c.won) << c.score << "/" << c.stepsLeft;
    }
}

TEST(ElsfkRules, TimedGames) {
    const int targets[] = {200, 150, 120, 100, 100};
    for (int g = 1; g <= 5; ++g) {
        EXPECT_EQ(ElsfkRules::mandaTarget(g), targets[g - 1]);
        // Each timed game owns three levels in a row, starting at 1, 4, 7, 10 and 13, which uses
        // up the 15 levels of the timed pattern file.
        EXPECT_EQ(ElsfkRules::mandaFirstLevel(g), 3 * g - 2);
    }
    EXPECT_EQ(ElsfkRules::mandaFirstLevel(3), 7) << "timed game 3 plays levels 7..9";
}

TEST(ElsfkRules, EndgameTargets) {
    struct Case {
        int level, target;
    };
    // Levels below 1 have a target of 0.
    const Case cases[] = {{-1, 0},    {0, 0},     {1, 100},   {2, 250},  {3, 550},
                          {10, 2300}, {11, 3100}, {12, 3500}, {20, 6700}};
    for (const Case& c : cases) EXPECT_EQ(ElsfkDefine::CanJuNeddScoreByLevel(c.level), c.target) << c.level;
    // Compares each level from 1 to 19 with the next, so levels absent from the table above are
    // also held to a strictly rising target.
    for (int n = 1; n < 20; ++n)
        EXPECT_LT(ElsfkDefine::CanJuNeddScoreByLevel(n), ElsfkDefine::CanJuNeddScoreByLevel(n + 1)) << n;
}

}  // namespace
