// The star level mode as a rule object on an in-memory store: the level read, the score, the verdict and
// what a won level stores.
#include <gtest/gtest.h>

#include "common/MemoryKeyValue.h"
#include "star/StarKeys.h"
#include "star/StarLevelMode.h"
#include "star/StarLevels.h"

using namespace star;

namespace {

// The stored level is brought into 1 to kLevelCount: a missing value starts at 1 unreported, while
// -3 becomes 1 and 76 becomes kLevelCount, both with fixed set.
TEST(StarLevelMode, StartReadsTheLevelAndClearsTheScore) {
    struct Case {
        bool stored;
        int value, level;
        bool fixed;
    } cases[] = {{false, 0, 1, false},
                 {true, 12, 12, false},
                 {true, kLevelCount, kLevelCount, false},
                 {true, -3, 1, true},
                 {true, 76, kLevelCount, true}};
    for (const Case& c : cases) {
        ph::MemoryKeyValue store;
        if (c.stored) store.setInt(kCurrentLevelKey, c.value);
        // A leftover score of 500 shows that begin() itself writes the zero.
        int grade = 500, maxLevel = 1;
        // The mode works on these two locals directly, so they must outlive it, and the test reads
        // its results from them.
        StarLevelMode m({grade, maxLevel});
        EXPECT_EQ(m.begin(store).fixed, c.fixed) << c.value;
        EXPECT_EQ(m.level(), c.level) << c.value;
        EXPECT_EQ(grade, 0) << c.value;
    }
}

TEST(StarLevelMode, AStuckBoardIsLostAndAnEmptyOneWon) {
    ph::MemoryKeyValue store;
    store.setInt(kCurrentLevelKey, 12);
    store.setInt(kMaxLevelKey, 12);
    int grade = 0, maxLevel = 1;
    StarLevelMode m({grade, maxLevel});
    m.begin(store);
    MoveResult move;
    move.removed = true;
    move.score = 45;
    EXPECT_EQ(m.onMove(move), 45);
    // onMove returns the running score, so a move that removed nothing leaves it at 45.
    EXPECT_EQ(m.onMove(MoveResult{}), 45);

    int asked = 0;
    auto interval = [&asked] {
        ++asked;
        return 4;
    };
    EXPECT_TRUE(m.judge(store, 3, interval).lost);
    EXPECT_EQ(asked, 0) << "a lost level asks nothing of the host";
    EXPECT_EQ(m.level(), 12);

    // With no stars left the same level is won: 45 is filed for level 12, and the level and the
    // highest level both move to 13.
    const StarLevelMode::End won = m.judge(store, 0, interval);
    EXPECT_FALSE(won.lost);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(won.win.interstitial);  // 12 is a multiple of 4
    EXPECT_EQ(m.level(), 13);
    EXPECT_EQ(maxLevel, 13);
    EXPECT_EQ(store.getInt(levelGradeKey(12)), 45);
    EXPECT_EQ(store.getInt(kCurrentLevelKey), 13);

    m.replayWon(store);
    EXPECT_EQ(grade, 0);
    EXPECT_EQ(store.getInt(kCurrentLevelKey), 12) << "the level just won is played again";
}

// There is no level after the last, so judging it won leaves the level and highest level alone.
// The store still holds just the one value set here.
TEST(StarLevelMode, TheLastLevelWonStoresNothing) {
    ph::MemoryKeyValue store;
    store.setInt(kCurrentLevelKey, kLevelCount);
    int grade = 0, maxLevel = 40;
    StarLevelMode m({grade, maxLevel});
    m.begin(store);
    const StarLevelMode::End end = m.judge(store, 0, [] { return 0; });
    EXPECT_TRUE(end.win.allLevelsWon);
    EXPECT_EQ(m.level(), kLevelCount);
    EXPECT_EQ(maxLevel, 40);
    EXPECT_EQ(store.values.size(), 1u);
}

}  // namespace
