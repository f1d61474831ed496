// The star game's settings keys.
#pragma once

#include <string>

namespace star {

// Props owned: bomb, colour change, recolour.
inline constexpr const char* kBombPropKey = "boom_property";
inline constexpr const char* kColourChangePropKey = "one_exch_property";
inline constexpr const char* kRecolourPropKey = "all_exch_property";
inline constexpr const char* kNewPlayerKey = "is_new_player";  // the first props have been given

// The saved endless game: its flag, level and score, and the score at the level's start.
inline constexpr const char* kArchiveKey = "isArchive";
inline constexpr const char* kLevelKey = "level";
inline constexpr const char* kGradeKey = "grade";
inline constexpr const char* kLevelStartGradeKey = "enter_level_grade";
inline constexpr const char* kWinBackKey = "win_back";  // left from the level-passed dialog

// The level mode.
inline constexpr const char* kCurrentLevelKey = "at_present_level";
inline constexpr const char* kMaxLevelKey = "star_max_level";
inline constexpr const char* kLockedTipKey = "wenxin_tips";  // 1 when a locked level was pressed
inline constexpr const char* kPlayerSelectedKey = "player_selected";

// Non-zero turns music (yy) or sound effects (yx) off.
inline constexpr const char* kMusicOffKey = "yy_isSelect";
inline constexpr const char* kSoundOffKey = "yx_isSelect";
inline constexpr const char* kPauseSourceKey = "which_picture";  // 1 endless, 2 level mode

// A won level's score: "level_%d_grade".
std::string levelGradeKey(int level);
// A saved board cell: "star_row%d%d_col" with the column, then the row.
std::string boardCellKey(int column, int row);

}  // namespace star
