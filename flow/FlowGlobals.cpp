// Process-wide values of the line-connecting game.
#include "flow/FlowGlobals.h"

// The four values start at zero, so the level number stays outside its range of 1 to 80 until a
// menu sets it.
int whichGame = 0;
int persentLevel = 0;
int kindIndex = 0;
int sectionIndex = 0;

const char* flowMaxLevelKey(int size) {
    static const char* const keys[] = {"flow_five_max_level", "flow_six_max_level", "flow_seven_max_level",
                                       "flow_eight_max_level", "flow_nine_max_level"};
    return size >= 0 && size < 5 ? keys[size] : "";
}
