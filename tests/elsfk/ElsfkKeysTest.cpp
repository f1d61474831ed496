// The falling-block settings keys as stored files know them.
#include <gtest/gtest.h>

#include <string>

#include "elsfk/ElsfkKeys.h"

// Pins each settings key constant to the literal string that stored files use: a key whose text
// changed would no longer find the values already saved, so odd spellings such as "isMandaFrist"
// have to stay exactly as they are.
TEST(ElsfkKeys, KeysKeepTheirStoredNames) {
    const struct {
        const char* key;
        const char* stored;
    } cases[] = {
        {elsfk::kBackStepPropsKey, "fhdj"},       {elsfk::kPresentLevelKey, "Elsfk_at_present_level"},
        {elsfk::kMaxLevelKey, "max_level"},       {elsfk::kEndgameSavedKey, "canju_cundan"},
        {elsfk::kEndgameLevelKey, "canju_level"}, {elsfk::kEndgameScoreKey, "canju_score"},
        {elsfk::kFirstPlayKey, "isMandaFrist"},   {elsfk::kBestScoreKey, "history_max_point"},
        {elsfk::kMostRowsKey, "jindian_total"},   {elsfk::kMusicKey, "setmusic"},
        {elsfk::kSoundKey, "setsound"},           {elsfk::kRoleKey, "role"},
    };
    // Built as std::string so that the characters are compared, not the addresses of two literals.
    for (const auto& c : cases) EXPECT_EQ(std::string(c.key), c.stored);
}
