// Settings keys, titles and pictures of the Sudoku game, per board type.
#pragma once

#include <string>

// Keys shared by all types.
inline constexpr const char* kSuduTypeKey = "su_WhichGame";
inline constexpr const char* kSuduLevelKey = "sudu_present_level";
inline constexpr const char* kSuduHintKey = "give_present";
inline constexpr const char* kSuduNewPlayerKey = "newPlayer";
inline constexpr const char* kSuduWinCountKey = "sudu_game_cout";
inline constexpr const char* kGoldCoinKey = "gold_coin";

// The continue-key value that marks a saved game.
inline constexpr int kSuduContinued = 1000;

// "isContinue_%d_level_%d" (and its "six_", "nine_", "x_" forms), formatted with the level twice.
std::string suduContinueKey(int type, int level);
// "_row%d_%d_col_%d" (and its forms), formatted with c, r, level.
std::string suduCellKey(int type, int c, int r, int level);
// "four_%d_level_time" (and its forms): seconds spent on the saved game, or the last completion time.
std::string suduTimeKey(int type, int level);
// "four_min_%d_level_time" (and its forms): best completion time, 0 for none.
std::string suduBestTimeKey(int type, int level);
// "su_four_max_level" (and its forms): highest level reached.
std::string suduMaxLevelKey(int type);

// Title of the play screen: "四宫", "六宫", "九宫" or "X数独".
std::string suduTitle(int type);
// The type's picture under the board: "suduGame/four_logo.png" and its forms.
std::string suduLogoPicture(int type);
