// The endless star mode as a rule object on an in-memory store: restoring a save, the target and the level
// clear bonus, the verdict and the continues, the props and what each way out of a game keeps.
#include <gtest/gtest.h>

#include "common/MemoryKeyValue.h"
#include "star/StarEndless.h"
#include "star/StarKeys.h"

using namespace star;

namespace {

struct Shared {
    int level = 1;
    int grade = 0;
    int revives = StarEndless::kContinues;
    StarEndless rules() { return StarEndless({level, grade, revives}); }
};

MoveResult removed(int groupSize) {
    MoveResult m;
    m.removed = true;
    m.groupSize = groupSize;
    m.score = 5 * groupSize * groupSize;
    return m;
}

TEST(StarEndless, RestoreBringsStrangeSavesIntoRange) {
    struct Case {
        bool archived, winBack;
        int level, grade;
        StarEndless::Board board;
        int levelAfter, gradeAfter;
        bool levelFixed, gradeFixed;
    } cases[] = {
        {false, false, 9, 900, StarEndless::Board::Fresh, 4, 70, false, false},  // the hall's values stay
        {true, false, 9, 900, StarEndless::Board::Saved, 9, 900, false, false},
        {true, true, 9, 900, StarEndless::Board::NextLevel, 9, 900, false, false},
        {true, false, 0, -5, StarEndless::Board::Saved, 1, 0, true, true},
        {true, false, 2000000000, 2100000000, StarEndless::Board::Saved, StarEndless::kMaxSavedLevel,
         StarEndless::kMaxSavedGrade, true, true},
    };
    for (const Case& c : cases) {
        ph::MemoryKeyValue store;
        store.setBool(kArchiveKey, c.archived);
        store.setBool(kWinBackKey, c.winBack);
        store.setInt(kLevelKey, c.level);
        store.setInt(kGradeKey, c.grade);
        Shared sh;
        sh.level = 4;
        sh.grade = 70;
        StarEndless e = sh.rules();
        const StarEndless::Restore r = e.restore(store);
        EXPECT_EQ(r.board, c.board) << c.level;
        EXPECT_EQ(sh.level, c.levelAfter) << c.level;
        EXPECT_EQ(sh.grade, c.gradeAfter) << c.level;
        EXPECT_EQ(r.levelFixed, c.levelFixed) << c.level;
        EXPECT_EQ(r.gradeFixed, c.gradeFixed) << c.level;
        if (c.board == StarEndless::Board::NextLevel) {
            EXPECT_FALSE(store.getBool(kWinBackKey)) << "the next board is only made once";
            EXPECT_EQ(store.getInt(kLevelStartGradeKey), c.grade)
                << "the new level starts from the saved score";
        } else {
            EXPECT_FALSE(store.hasKey(kLevelStartGradeKey));
        }
    }
}

TEST(StarEndless, TargetOnceThenTheLevelClearBonus) {
    Shared sh;
    StarEndless e = sh.rules();                         // level 1: target 1000
    EXPECT_FALSE(e.onMove(removed(10)).targetReached);  // 500
    EXPECT_FALSE(e.onMove(MoveResult{}).targetReached) << "a touch that removes nothing scores nothing";
    EXPECT_EQ(sh.grade, 500);
    const StarEndless::Move m = e.onMove(removed(10));  // 1000
    EXPECT_TRUE(m.targetReached);
    EXPECT_EQ(m.grade, 1000);
    EXPECT_FALSE(e.onMove(removed(2)).targetReached) << "the target is shown once per board";

    struct Case {
        int starsLeft, bonus;
    } cases[] = {{0, 2000}, {3, 1820}, {9, 380}, {10, 0}, {40, 0}};
    for (const Case& c : cases) {
        Shared s;
        s.grade = 100;
        StarEndless board = s.rules();
        EXPECT_EQ(board.finish(c.starsLeft).bonus, c.bonus) << c.starsLeft;
        EXPECT_EQ(s.grade, 100 + c.bonus) << c.starsLeft;
    }
}

TEST(StarEndless, VerdictMovesTheLevelOnAndContinuesRunOut) {
    struct Case {
        int level, grade, revives;
        EndlessVerdict verdict;
        int levelAfter;
    } cases[] = {
        {1, 1000, 3, EndlessVerdict::NextLevelOverlay, 2},
        {2, 2500, 0, EndlessVerdict::LevelPassedDialog, 3},
        {2, 2499, 1, EndlessVerdict::ContinueDialog, 2},
        {2, 2499, 0, EndlessVerdict::LostDialog, 2},
    };
    for (const Case& c : cases) {
        Shared sh;
        sh.level = c.level;
        sh.grade = c.grade;
        sh.revives = c.revives;
        EXPECT_EQ(sh.rules().judge(), c.verdict) << c.level << " " << c.grade;
        EXPECT_EQ(sh.level, c.levelAfter) << c.level << " " << c.grade;
    }

    // Each continue replays the level from its starting score; after the third the game is lost.
    ph::MemoryKeyValue store;
    Shared sh;
    sh.level = 3;
    StarEndless e = sh.rules();
    sh.grade = 2500;
    e.nextBoard(store);
    for (int left = StarEndless::kContinues; left > 0; --left) {
        sh.grade = 4000;
        EXPECT_EQ(e.judge(), EndlessVerdict::ContinueDialog) << left;
        e.again(store);
        EXPECT_EQ(sh.grade, 2500);
        EXPECT_EQ(sh.revives, left - 1);
    }
    EXPECT_EQ(e.judge(), EndlessVerdict::LostDialog);
    e.restart(store);
    EXPECT_EQ(sh.level, 1);
    EXPECT_EQ(sh.grade, 0);
    EXPECT_EQ(sh.revives, StarEndless::kContinues);
    EXPECT_EQ(store.getInt(kLevelStartGradeKey), 0);

    store.setInt(kLevelStartGradeKey, -20);
    const StarEndless::Again bad = e.again(store);
    EXPECT_TRUE(bad.gradeFixed);
    EXPECT_EQ(sh.grade, 0);
}

TEST(StarEndless, PropsAreOwnedUntilUsed) {
    ph::MemoryKeyValue store;
    store.setInt(kBombPropKey, 1);
    store.setInt(kColourChangePropKey, -4);
    store.setInt(kRecolourPropKey, 2);
    Shared sh;
    StarEndless e = sh.rules();
    EXPECT_FALSE(e.readProp(store, StarEndless::Bomb).fixed);
    EXPECT_TRUE(e.readProp(store, StarEndless::ColourChange).fixed);
    e.readProp(store, StarEndless::Recolour);
    EXPECT_EQ(e.count(StarEndless::ColourChange), 0);

    // The bomb: armed, shown spent, owned until it goes off.
    EXPECT_EQ(e.press(StarEndless::Bomb), StarEndless::Press::Armed);
    EXPECT_EQ(e.press(StarEndless::Bomb), StarEndless::Press::Refill) << "none left to arm";
    EXPECT_EQ(e.count(StarEndless::Bomb), 0);
    EXPECT_EQ(e.owned(StarEndless::Bomb), 1);
    e.used(StarEndless::Bomb);
    EXPECT_EQ(e.owned(StarEndless::Bomb), 0);

    // The colour change: none owned, three from the dialog, one put back unused.
    EXPECT_EQ(e.press(StarEndless::ColourChange), StarEndless::Press::Refill);
    e.refill(StarEndless::ColourChange);
    EXPECT_EQ(e.press(StarEndless::ColourChange), StarEndless::Press::Armed);
    EXPECT_EQ(e.press(StarEndless::ColourChange), StarEndless::Press::AlreadyArmed);
    EXPECT_EQ(e.owned(StarEndless::ColourChange), 3);
    e.cancel(StarEndless::ColourChange);
    EXPECT_EQ(e.count(StarEndless::ColourChange), 3);
    EXPECT_EQ(e.owned(StarEndless::ColourChange), 3);

    // The recolour works at once; a finished board spends what was armed.
    EXPECT_EQ(e.press(StarEndless::Recolour), StarEndless::Press::UsedNow);
    EXPECT_EQ(e.owned(StarEndless::Recolour), 1);
    EXPECT_EQ(e.press(StarEndless::ColourChange), StarEndless::Press::Armed);
    e.finish(50);
    EXPECT_EQ(e.owned(StarEndless::ColourChange), 2);

    StarBoard board;
    board.put(0, 0, kRed);
    e.save(store, board);
    EXPECT_TRUE(store.getBool(kArchiveKey));
    EXPECT_EQ(store.getInt(kColourChangePropKey), 2);
    EXPECT_EQ(store.getInt(kRecolourPropKey), 1);
    EXPECT_EQ(store.getInt(StarBoard::cellKey(0, 0)), kRed);
}

TEST(StarEndless, WaysOutKeepOrDropTheGame) {
    ph::MemoryKeyValue store;
    Shared sh;
    sh.level = 6;
    sh.grade = 12345;
    StarEndless e = sh.rules();
    e.keepForLater(store);
    EXPECT_TRUE(store.getBool(kArchiveKey));
    EXPECT_TRUE(store.getBool(kWinBackKey));
    EXPECT_EQ(store.getInt(kLevelKey), 6);
    EXPECT_EQ(store.getInt(kGradeKey), 12345);
    Shared later;
    StarEndless again = later.rules();
    EXPECT_EQ(again.restore(store).board, StarEndless::Board::NextLevel);
    EXPECT_EQ(later.level, 6);
    EXPECT_EQ(later.grade, 12345);

    e.abandon(store);
    EXPECT_FALSE(store.getBool(kArchiveKey));
    EXPECT_EQ(sh.level, 1);
    EXPECT_EQ(sh.grade, 0);
    Shared fresh;
    EXPECT_EQ(fresh.rules().restore(store).board, StarEndless::Board::Fresh);
}

}  // namespace
