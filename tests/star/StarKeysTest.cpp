// The star settings keys as stored files know them.
#include <gtest/gtest.h>

#include <string>

#include "star/StarKeys.h"

// Compares each key constant, and the strings built by levelGradeKey and boardCellKey, with the
// literal text that saved settings are filed under. A changed spelling would make existing
// progress read as absent, so a failure here means stored data is affected. The cell key joins its
// two indices without a separator: (9, 0) gives "star_row90_col".
TEST(StarKeys, KeysKeepTheirStoredNames) {
    const struct {
        std::string key;
        const char* stored;
    } cases[] = {
        {star::kBombPropKey, "boom_property"},
        {star::kColourChangePropKey, "one_exch_property"},
        {star::kRecolourPropKey, "all_exch_property"},
        {star::kNewPlayerKey, "is_new_player"},
        {star::kArchiveKey, "isArchive"},
        {star::kLevelKey, "level"},
        {star::kGradeKey, "grade"},
        {star::kLevelStartGradeKey, "enter_level_grade"},
        {star::kWinBackKey, "win_back"},
        {star::kCurrentLevelKey, "at_present_level"},
        {star::kMaxLevelKey, "star_max_level"},
        {star::kLockedTipKey, "wenxin_tips"},
        {star::kPlayerSelectedKey, "player_selected"},
        {star::kMusicOffKey, "yy_isSelect"},
        {star::kSoundOffKey, "yx_isSelect"},
        {star::kPauseSourceKey, "which_picture"},
        {star::levelGradeKey(12), "level_12_grade"},
        {star::levelGradeKey(75), "level_75_grade"},
        {star::boardCellKey(9, 0), "star_row90_col"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.key, c.stored);
}
