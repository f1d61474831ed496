// The star game's settings keys.
#include "star/StarKeys.h"

#include <cstdio>

namespace star {

// Formats the keys kept per level and per cell; column and row join without a separator, so 3 and
// 7 give "star_row37_col".
std::string levelGradeKey(int level) {
    char key[32];
    std::snprintf(key, sizeof key, "level_%d_grade", level);
    return key;
}

std::string boardCellKey(int column, int row) {
    char key[32];
    std::snprintf(key, sizeof key, "star_row%d%d_col", column, row);
    return key;
}

}  // namespace star
