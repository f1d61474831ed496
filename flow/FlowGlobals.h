// Process-wide values of the line-connecting game, handed from its menus to its play screen.
#pragma once

// Board size chosen, 0 to 4 for 5 by 5 to 9 by 9.
extern int whichGame;
// Level number within that size, 1 to 80.
extern int persentLevel;
// The table key of the level: group g and table number t of "level<g>_<t>".
extern int kindIndex;
extern int sectionIndex;

inline constexpr const char* kFlowHaveTableKey = "isHaveSaveFileXml";
inline constexpr const char* kFlowSoundKey = "isSoundOn";
inline constexpr const char* kFlowWinCountKey = "flow_game_cout";

// "flow_five_max_level" to "flow_nine_max_level" for size 0 to 4; "" for any other size.
const char* flowMaxLevelKey(int size);
