// The 2048 game's settings keys, modes and tile colours.
#include "tzfe/TzfeKeys.h"

#include <cstdio>

namespace tzfe {

// Translates between mode values, save indexes and board sizes, and builds the settings keys under
// which each mode's cells, scores and continue flag are stored. Values outside the known modes and
// indexes map to 0. The key strings name data already saved, so changing their spelling, odd as it
// is, would orphan existing saves.
int saveIndexOfMode(int mode) {
    switch (mode) {
        case kMode4:
            return 1;
        case kMode5:
            return 2;
        case kMode6:
            return 3;
        case kModeTap:
            return 4;
        default:
            return 0;
    }
}

int boardSizeOfMode(int mode) {
    switch (mode) {
        case kMode4:
            return 4;
        case kMode5:
            return 5;
        case kMode6:
            return 6;
        default:
            return 0;
    }
}

int modeOfSaveIndex(int index) {
    static constexpr int kModes[4] = {kMode4, kMode5, kMode6, kModeTap};
    return index >= 1 && index <= 4 ? kModes[index - 1] : 0;
}

// The coordinates are written without a separator, which stays unambiguous because they are single
// digits (0 .. 5). Size 6, x = 5, y = 0 gives "row50_col_six"; a size other than 5 or 6 gets the
// bare 4 x 4 form.
std::string cellKey(int size, int x, int y) {
    const char* suffix = size == 5 ? "_five" : (size == 6 ? "_six" : "");
    char key[48];
    std::snprintf(key, sizeof key, "row%d%d_col%s", x, y, suffix);
    return key;
}

std::string tapCellKey(int x, int y) {
    char key[48];
    std::snprintf(key, sizeof key, "row%d%d_col_com", x, y);
    return key;
}

std::string scoreKey(int saveIndex) {
    return saveIndex == 4 ? "com_score" : "currentSore_" + std::to_string(saveIndex);
}

std::string bestKey(int saveIndex) {
    return saveIndex == 4 ? "comHeight_score" : "heightScore_" + std::to_string(saveIndex);
}

std::string continueKey(int saveIndex) {
    return "is_game_continue_" + std::to_string(saveIndex);
}

std::array<int, 3> tileColor(int value) {
    switch (value) {
        case 0:
            return {46, 88, 147};
        case 2:
            return {244, 198, 31};
        case 4:
            return {232, 155, 40};
        case 8:
            return {233, 126, 41};
        case 16:
            return {233, 95, 41};
        case 32:
            return {232, 57, 41};
        case 64:
            return {233, 41, 48};
        case 128:
            return {232, 40, 115};
        case 256:
            return {233, 41, 144};
        case 512:
            return {233, 41, 175};
        case 1024:
            return {216, 50, 223};
        case 2048:
            return {194, 41, 233};
        // Covers tiles above 2048, such as 4096, and also any value that is no tile.
        default:
            return {130, 41, 233};
    }
}

}  // namespace tzfe
