// The stored results of a solve: level time, best time, highest level and the solve count.
#include <gtest/gtest.h>

#include <limits>

#include "common/MemoryKeyValue.h"
#include "hr/HRRecords.h"

namespace {

// Counts the writes not yet flushed.
class MapStore : public ph::MemoryKeyValue {
  public:
    void setInt(const std::string& key, int value) override {
        MemoryKeyValue::setInt(key, value);
        ++unflushed;
    }
    // Resets the count alone, without calling the base class. A count of 0 at the end of a test
    // therefore means that a flush followed the last write.
    void flush() override { unflushed = 0; }
    int unflushed = 0;
};

}  // namespace

TEST(HRRecords, KeyNames) {
    EXPECT_EQ(hrLevelTimeKey(3, 12), "hr_three_12_level_time");
    EXPECT_EQ(hrLevelTimeKey(10, 1), "hr_ten_1_level_time");
    // Unlike the other two kinds of key, the best time's key has no "hr_" in front. Results are
    // found by these exact names, so a changed name would lose sight of the stored ones.
    EXPECT_EQ(hrMinTimeKey(4, 7), "four_7_min_time");
    EXPECT_EQ(hrMinTimeKey(9, 100), "nine_100_min_time");
    EXPECT_EQ(hrMaxLevelKey(5), "hr_five_maxlel_");
    EXPECT_EQ(hrMaxLevelKey(8), "hr_eight_maxlel_");
}

TEST(HRRecords, LevelTimeIsTheLatestAndBestTimeTheSmallest) {
    MapStore s;
    int best = hrReadBestTime(s, 3, 4);
    EXPECT_EQ(best, 0);
    // A best of 0 means no time yet, so the first solve sets it. The caller reads the old best and
    // passes it in.
    EXPECT_EQ(hrRecordSolve(s, 3, 4, 45, best), 45);
    EXPECT_EQ(s.getInt("hr_three_4_level_time"), 45);
    EXPECT_EQ(s.getInt("three_4_min_time"), 45);
    best = hrReadBestTime(s, 3, 4);
    // A slower solve replaces the level time but neither the stored nor the returned best.
    EXPECT_EQ(hrRecordSolve(s, 3, 4, 60, best), 45);
    EXPECT_EQ(s.getInt("hr_three_4_level_time"), 60);
    EXPECT_EQ(s.getInt("three_4_min_time"), 45);
    EXPECT_EQ(hrRecordSolve(s, 3, 4, 30, hrReadBestTime(s, 3, 4)), 30);
    EXPECT_EQ(s.getInt("three_4_min_time"), 30);
    EXPECT_EQ(s.unflushed, 0);
    // The Sudoku game's saved time under the bare word is left alone.
    EXPECT_EQ(s.values.count("four_4_level_time"), 0u);
}

TEST(HRRecords, NegativeStoredBestCountsAsNone) {
    MapStore s;
    // A plain minimum of -5 and 80 would keep the -5 for good.
    s.setInt("six_2_min_time", -5);
    EXPECT_EQ(hrRecordSolve(s, 6, 2, 80, hrReadBestTime(s, 6, 2)), 80);
    EXPECT_EQ(s.getInt("six_2_min_time"), 80);
}

TEST(HRRecords, SolvingTheHighestLevelOpensTheNextAndCountsOnce) {
    MapStore s;
    s.setInt("hr_five_maxlel_", 7);
    // Level 7 equals the stored highest, so the highest becomes 8 and the solve is counted. The
    // return value is the level to play next.
    EXPECT_EQ(hrOpenNextLevel(s, 5, 7), 8);
    EXPECT_EQ(s.getInt("hr_five_maxlel_"), 8);
    EXPECT_EQ(s.getInt("hr_game_cout"), 1);
    EXPECT_EQ(s.getInt("hr_at_present_level"), 8);
    // An earlier level changes neither.
    EXPECT_EQ(hrOpenNextLevel(s, 5, 3), 4);
    EXPECT_EQ(s.getInt("hr_five_maxlel_"), 8);
    EXPECT_EQ(s.getInt("hr_game_cout"), 1);
    EXPECT_EQ(s.getInt("hr_at_present_level"), 4);
    // Other sizes keep their own highest level.
    EXPECT_EQ(s.values.count("hr_three_maxlel_"), 0u);
    EXPECT_EQ(s.unflushed, 0);
}

TEST(HRRecords, AfterTheLastLevelNothingBeyondItIsOpened) {
    MapStore s;
    s.setInt("hr_four_maxlel_", 100);
    // 0 says there is no next level. The present level stays at 100, yet the solve still counts.
    EXPECT_EQ(hrOpenNextLevel(s, 4, 100), 0);
    EXPECT_EQ(s.getInt("hr_four_maxlel_"), 100);
    EXPECT_EQ(s.getInt("hr_at_present_level"), 100);
    EXPECT_EQ(s.getInt("hr_game_cout"), 1);
    EXPECT_EQ(hrOpenLevels(s, 4), 100);
}

TEST(HRRecords, ACountAtTheTopOfIntDoesNotWrapNegative) {
    MapStore s;
    // One more than this would overflow a signed int, so the count has to stay at its limit.
    s.setInt("hr_game_cout", std::numeric_limits<int>::max());
    hrOpenNextLevel(s, 3, 1);
    EXPECT_EQ(s.getInt("hr_game_cout"), std::numeric_limits<int>::max());
}

TEST(HRRecords, OpenLevelsClampStrangeValues) {
    MapStore s;
    // With nothing stored, level 1 is open. Stored values are held within 1 to 100: -4 gives 1 and
    // 5000 gives 100.
    EXPECT_EQ(hrOpenLevels(s, 3), 1);
    s.setInt("hr_three_maxlel_", -4);
    EXPECT_EQ(hrOpenLevels(s, 3), 1);
    s.setInt("hr_three_maxlel_", 12);
    EXPECT_EQ(hrOpenLevels(s, 3), 12);
    s.setInt("hr_three_maxlel_", 5000);
    EXPECT_EQ(hrOpenLevels(s, 3), 100);
}
