// The 2048 game's settings keys, modes and tile colours.
#pragma once

#include <array>
#include <string>

namespace tzfe {

// "game_mode" values and the save index that ends each mode's keys.
constexpr int kMode4 = 200;
constexpr int kMode5 = 202;
constexpr int kMode6 = 204;
constexpr int kModeTap = 205;

// 1 .. 4 for the four modes, 0 for any other value.
int saveIndexOfMode(int mode);
// 4, 5 or 6 for the classic modes, 0 otherwise.
int boardSizeOfMode(int mode);
// The mode of a save index (1 .. 4), 0 for any other.
int modeOfSaveIndex(int index);

// Classic cell keys: "row%d%d_col" (4 x 4), "row%d%d_col_five", "row%d%d_col_six", x then y. The star game
// keeps its own board under "star_row%d%d_col", so neither save touches the other.
std::string cellKey(int size, int x, int y);
// Tap-merge cell keys: "row%d%d_col_com".
std::string tapCellKey(int x, int y);

std::string scoreKey(int saveIndex);     // "currentSore_%d"; "com_score" for 4
std::string bestKey(int saveIndex);      // "heightScore_%d"; "comHeight_score" for 4
std::string continueKey(int saveIndex);  // "is_game_continue_%d"

inline constexpr const char* kGameModeKey = "game_mode";
inline constexpr const char* kBombKey = "boom_presentation";
inline constexpr const char* kReorderKey = "exchange_presentation";
inline constexpr const char* kUndoKey = "back_presentation";
inline constexpr const char* kFreePropsKey = "daoju_number_ad";
inline constexpr int kMaxFreeProps = 2;

// The square's colour of a cell value, red, green, blue.
std::array<int, 3> tileColor(int value);

}  // namespace tzfe
