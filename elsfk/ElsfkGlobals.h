// The falling-block game's process-wide values, shared by its hall, level map and play screen.
#pragma once

namespace elsfk {

inline int selectGameType = 0;  // 0 classic, 1 level, 2 endgame, 3 timed
inline int canju_level = 1;
inline int manda_level = 1;
inline int manda_whGame = 1;  // which of the five timed games
inline int reviveNum = 2;
inline bool g_isSetSound = true;
inline bool g_isSetMusic = true;
inline int Elsfk_props = 3;  // back-step props owned ("fhdj")

}  // namespace elsfk
