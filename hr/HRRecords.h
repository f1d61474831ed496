// The stored results of the number puzzle: keys, best times, highest level and the solve count.
#pragma once

#include <string>

#include "common/KeyValue.h"

inline constexpr const char* kHRWhichGameKey = "hr_which_game";
inline constexpr const char* kHRPresentLevelKey = "hr_at_present_level";
inline constexpr const char* kHRGameCountKey = "hr_game_cout";

// "hr_<word>_<level>_level_time": seconds of the latest solve. The "hr_" prefix keeps it apart from
// the Sudoku game's saved times, which use the same words.
std::string hrLevelTimeKey(int n, int level);
// "<word>_<level>_min_time": best time of the level.
std::string hrMinTimeKey(int n, int level);
// "hr_<word>_maxlel_": highest level of that size open to the player.
std::string hrMaxLevelKey(int n);

// The stored best time of a level; a negative stored value counts as none (0).
int hrReadBestTime(ph::KeyValue& store, int n, int level);

// Records a solve in `seconds` given the best time read when the level began; returns the new best.
int hrRecordSolve(ph::KeyValue& store, int n, int level, int seconds, int bestTime);

// Opens the level after `level`: stores it as the level in play, raises the highest open level and
// counts a solve when the next level is at least the stored highest. Returns the next level, or 0 after
// the last level (the level in play and the highest level then stay at the last one).
int hrOpenNextLevel(ph::KeyValue& store, int n, int level);

// The highest open level of size n as the level choice shows it: 1..100 whatever is stored.
int hrOpenLevels(ph::KeyValue& store, int n);
