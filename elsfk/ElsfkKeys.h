// The falling-block game's settings keys.
#pragma once

namespace elsfk {

inline constexpr const char* kBackStepPropsKey = "fhdj";                   // back-step props owned
inline constexpr const char* kPresentLevelKey = "Elsfk_at_present_level";  // level to play next
inline constexpr const char* kMaxLevelKey = "max_level";                   // highest level unlocked
inline constexpr const char* kEndgameSavedKey = "canju_cundan";            // an endgame is saved
inline constexpr const char* kEndgameLevelKey = "canju_level";             // the saved endgame's board
inline constexpr const char* kEndgameScoreKey = "canju_score";             // the saved endgame's score
inline constexpr const char* kFirstPlayKey = "isMandaFrist";       // the timed mode's rules were shown
inline constexpr const char* kBestScoreKey = "history_max_point";  // best classic score
inline constexpr const char* kMostRowsKey = "jindian_total";       // most rows cleared in one game
inline constexpr const char* kMusicKey = "setmusic";               // 1 music on, 0 off
inline constexpr const char* kSoundKey = "setsound";               // 1 sound on, 0 off
inline constexpr const char* kRoleKey = "role";                    // the player's figure on the level map

}  // namespace elsfk
