// Decisions of the star screens that need no screen: judging, end-of-board plan, level progress, map places.
#pragma once

#include "star/StarBoard.h"

namespace star {

// What follows a finished endless board.
enum class EndlessVerdict { ContinueDialog, LostDialog, NextLevelOverlay, LevelPassedDialog };
// `level` is the level just played; passing an odd level gives the overlay, an even one the dialog.
EndlessVerdict judgeEndless(int grade, int level, int revivesLeft);

// The end of an endless board with m stars left.
struct FinishPlan {
    bool bonusTime = false;  // fewer than 10 left: the bonus-time picture, the clearing 1.5 s later
    int step = 10;           // where the clearing's step starts
    int bonus = 0;           // added to the score
};
FinishPlan planFinish(int starsLeft);

// A won level of the level mode: stores its score, the next level and the highest level reached.
struct LevelWin {
    bool allLevelsWon = false;  // level 75: nothing is stored
    bool interstitial = false;  // the interval from the bridge is positive and divides the level
    int nextLevel = 0;
    int maxLevel = 0;
};
LevelWin recordLevelWin(ph::KeyValue& store, int currentLevel, int grade, int interstitialInterval);

// Where level i's number stands on the level map of visible width w.
StarPoint levelMapPosition(int level, float w);
// How far the level map scrolls up at opening to bring level `maxLevel` into view (visible height h).
float levelMapScroll(int maxLevel, float h);
// The colour bar's x beside a star at x.
float colourBarX(float starX);

}  // namespace star
