// The star screens' decisions.
#include "star/StarRules.h"

#include <algorithm>

#include "star/StarKeys.h"

namespace star {

// Calculations that work from their arguments alone, except that recordLevelWin also reads and
// writes the store. In judgeEndless a score equal to the level's target already passes.
EndlessVerdict judgeEndless(int grade, int level, int revivesLeft) {
    if (grade < getScoreByLevel(level))
        return revivesLeft > 0 ? EndlessVerdict::ContinueDialog : EndlessVerdict::LostDialog;
    return level % 2 != 0 ? EndlessVerdict::NextLevelOverlay : EndlessVerdict::LevelPassedDialog;
}

FinishPlan planFinish(int starsLeft) {
    FinishPlan plan;
    plan.bonusTime = starsLeft < 10;
    // Exactly 10 left still earns endBonus(10) but no bonus time; from 11 on the defaults of step
    // 10 and bonus 0 stay.
    if (starsLeft <= 10) {
        plan.step = std::max(starsLeft, 0);
        plan.bonus = endBonus(starsLeft);
    }
    return plan;
}

LevelWin recordLevelWin(ph::KeyValue& store, int currentLevel, int grade, int interstitialInterval) {
    LevelWin win;
    win.interstitial = interstitialInterval > 0 && currentLevel % interstitialInterval == 0;
    // Returns before any write, yet the interstitial flag is already set: with an interval of 5,
    // level 75 still asks for one.
    if (currentLevel >= 75) {
        win.allLevelsWon = true;
        return win;
    }
    store.setInt(levelGradeKey(currentLevel), grade);
    win.nextLevel = std::max(currentLevel, 0) + 1;
    store.setInt(kCurrentLevelKey, win.nextLevel);
    // A stored highest level past the last one (a damaged store) is brought back to it.
    win.maxLevel = std::clamp(store.getInt(kMaxLevelKey), win.nextLevel, 75);
    store.setInt(kMaxLevelKey, win.maxLevel);
    store.flush();
    return win;
}

StarPoint levelMapPosition(int level, float w) {
    float y = 80.0f + 120.0f * static_cast<float>(level - 1);
    if (level <= 2) return {w / 2 + 30, y};
    // Blocks of four alternate from level 3: levels 3 to 6 stand left, 7 to 10 right.
    int group = (level - 3) / 4;
    return {group % 2 == 0 ? w / 4 + 30 : w / 2 + 30, y};
}

float levelMapScroll(int maxLevel, float h) {
    // Only y is used, so the width can be 0.
    float y = levelMapPosition(maxLevel, 0).y - 10;  // the button stands 10 below the number
    float target = y < h ? 50 : h / 2;
    return target - y;
}

float colourBarX(float starX) {
    if (starX < 170) return starX + 170;
    if (starX > 370) return starX - 170;
    return starX + 27;
}

}  // namespace star
