// Settings keys, titles and pictures of the Sudoku game, per board type.
#include "sudu/SuduKeys.h"

#include <cstdio>

#include "sudu/SuduShape.h"

namespace {

// Index of a type in the four-way tables below; unknown codes fall back on 4 x 4.
int slot(int type) {
    switch (type) {
        case kSuduSix:
            return 1;
        case kSuduNine:
            return 2;
        case kSuduX:
            return 3;
        default:
            return 0;
    }
}

template <class... Args>
std::string format(const char* pattern, Args... args) {
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, args...);
    return buf;
}

}  // namespace

std::string suduContinueKey(int type, int level) {
    static const char* const kPatterns[] = {"isContinue_%d_level_%d", "six_isContinue_%d_level_%d",
                                            "nine_isContinue_%d_level_%d", "x_isContinue_%d_level_%d"};
    return format(kPatterns[slot(type)], level, level);
}

std::string suduCellKey(int type, int c, int r, int level) {
    static const char* const kPatterns[] = {"_row%d_%d_col_%d", "six_row%d_%d_col_%d", "nine_row%d_%d_col_%d",
                                            "x_row%d_%d_col_%d"};
    return format(kPatterns[slot(type)], c, r, level);
}

std::string suduTimeKey(int type, int level) {
    static const char* const kPatterns[] = {"four_%d_level_time", "six_%d_level_time", "nine_%d_level_time",
                                            "x_%d_level_time"};
    return format(kPatterns[slot(type)], level);
}

std::string suduBestTimeKey(int type, int level) {
    static const char* const kPatterns[] = {"four_min_%d_level_time", "six_min_%d_level_time",
                                            "nine_min_%d_level_time", "x_min_%d_level_time"};
    return format(kPatterns[slot(type)], level);
}

std::string suduMaxLevelKey(int type) {
    static const char* const kKeys[] = {"su_four_max_level", "su_six_max_level", "su_nine_max_level",
                                        "su_x_max_level"};
    return kKeys[slot(type)];
}

std::string suduTitle(int type) {
    static const char* const kTitles[] = {"四宫", "六宫", "九宫", "X数独"};
    return kTitles[slot(type)];
}

std::string suduLogoPicture(int type) {
    static const char* const kPictures[] = {"suduGame/four_logo.png", "suduGame/six_logo.png",
                                            "suduGame/nine_logo.png", "suduGame/x_logo.png"};
    return kPictures[slot(type)];
}
