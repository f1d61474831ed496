// Play rules around a Sudoku board: selection, entries and conflicts, sign mode, hints, clock and times.
#include <gtest/gtest.h>

#include <limits>

#include "sudu/SuduHolders.h"
#include "sudu/SuduPlay.h"
#include "tests/sudu/SuduTestFiles.h"

namespace {

// Gives each test its own board, with the tables loaded before the level is created. The caller
// must pair Holder with the matching type. EXPECT is used because ASSERT cannot return from a
// function that yields a value.
template <class Holder>
Holder loaded(int type, int level) {
    Holder g;
    g.loadTables(readShippedTable(type));
    EXPECT_TRUE(g.createSudoku(level));
    return g;
}

// Scans upwards and keeps overwriting k, so the highest empty index wins; a full board gives -1.
int lastEmpty(const GlobalFather& g) {
    int k = -1;
    for (int i = 0; i < g.shape().cellCount(); ++i) {
        if (g.cellAt(i).value == 0) k = i;
    }
    return k;
}

}  // namespace

TEST(SuduPlay, StartsOnTheLastEmptyCellAndNeverSelectsAGiven) {
    auto g = loaded<FourGlobal>(kSuduFour, 1);
    SuduPlay play(g, 3);
    // Indices run up each column in turn: 3 * 4 + 3 = 15.
    EXPECT_EQ(play.selected(), 15);  // [3][3] is the last empty cell of level 1
    EXPECT_FALSE(play.select(1));    // [0][1] holds a given
    // A refused selection leaves the earlier one in place.
    EXPECT_EQ(play.selected(), 15);
    EXPECT_TRUE(play.select(0));
    // A 4 x 4 board ends at index 15, so 16 is the first index out of range.
    EXPECT_FALSE(play.select(16));
}

TEST(SuduPlay, WrongDigitClashesUntilErased) {
    auto g = loaded<FourGlobal>(kSuduFour, 1);
    SuduPlay play(g, 0);
    ASSERT_TRUE(play.select(0));
    // False means that the level is not won, not that the digit was refused: the 2 goes in and is
    // flagged with the givens it meets.
    EXPECT_FALSE(play.fillGrid(2));  // the column already holds the given 2 at [0][1]
    EXPECT_TRUE(g.isIllegal(0, 0));
    EXPECT_TRUE(g.isIllegal(0, 1));
    EXPECT_TRUE(g.isIllegal(2, 0)) << "the row's given 2 at [2][0] clashes too";
    // Entering 0 erases the cell, and the flags on the givens must go with the clash.
    play.fillGrid(0);
    EXPECT_FALSE(g.isIllegal(0, 1));
    EXPECT_FALSE(g.isIllegal(2, 0));
}

TEST(SuduPlay, EnteringTheAnswerWinsOnTheLastDigit) {
    auto g = loaded<SixGlobal>(kSuduSix, 1);
    SuduPlay play(g, 0);
    // The blanks are listed before play, as the entries change the values but not the given flags.
    std::vector<int> empty;
    for (int k = 0; k < 36; ++k) {
        if (!g.cellAt(k).given) empty.push_back(k);
    }
    for (size_t i = 0; i < empty.size(); ++i) {
        ASSERT_TRUE(play.select(empty[i]));
        // Only the entry that completes the board may return true; every earlier right digit
        // returns false.
        EXPECT_EQ(play.fillGrid(g.answerAt(empty[i])), i + 1 == empty.size());
    }
    play.win();
    EXPECT_TRUE(play.ended());
    EXPECT_FALSE(play.fillGrid(0)) << "no entries once the level is won";
    EXPECT_TRUE(g.isFinish());
}

TEST(SuduPlay, HintFillsTheSelectedCellAndCanWin) {
    auto g = loaded<FourGlobal>(kSuduFour, 1);
    SuduPlay play(g, 1);
    EXPECT_EQ(play.useHint(), SuduPlay::Hint::Filled);
    EXPECT_EQ(g.cellAt(15).value, g.answerAt(15));
    EXPECT_EQ(play.hints(), 0);
    EXPECT_EQ(play.useHint(), SuduPlay::Hint::NoHints);

    // With every other cell right, the hint finishes the board.
    for (int k = 0; k < 16; ++k) g.cellAt(k).value = g.answerAt(k);
    // The loop wrote the values straight to the board, bypassing fillGrid, so no win has been
    // reported yet. Index 0 is a blank of level 1, so it can be selected.
    g.cellAt(0).value = 0;
    ASSERT_TRUE(play.select(0));
    int coins = 20;
    ASSERT_TRUE(play.buyHint(coins));
    EXPECT_EQ(play.useHint(), SuduPlay::Hint::Won);
}

TEST(SuduPlay, HintsBoughtWithCoinsOrVideos) {
    auto g = loaded<FourGlobal>(kSuduFour, 1);
    SuduPlay play(g, 0);
    int coins = 19;
    // A hint costs 20 coins; at 19 the call must change neither the purse nor the hint count.
    EXPECT_FALSE(play.buyHint(coins));
    EXPECT_EQ(coins, 19);
    EXPECT_EQ(play.hints(), 0);
    coins = 20;
    EXPECT_TRUE(play.buyHint(coins));
    EXPECT_EQ(coins, 0);
    EXPECT_EQ(play.hints(), 1);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(play.videoHint());
    EXPECT_FALSE(play.videoHint()) << "three video hints per screen";
    EXPECT_EQ(play.hints(), 4);
    // The video limit belongs to the SuduPlay object, so a second one on the same board starts
    // with a fresh allowance.
    SuduPlay again(g, 0);
    EXPECT_TRUE(again.videoHint());
}

TEST(SuduPlay, SignModeConfirmKeepsAndCancelEmpties) {
    auto g = loaded<NineGlobal>(kSuduNine, 1);
    SuduPlay play(g, 1);
    ASSERT_TRUE(play.signAvailable());
    const int first = play.selected();
    play.enterSign();
    EXPECT_TRUE(g.cellAt(first).sign) << "the selected empty cell is marked at once";
    play.fillGrid(7);
    // Steps down to the nearest earlier blank. On level 1 first is 80, and 79, 78 and 77 are
    // givens, so second is 76.
    int second = first - 1;
    while (g.cellAt(second).given) --second;
    ASSERT_TRUE(play.select(second));
    EXPECT_EQ(play.useHint(), SuduPlay::Hint::Filled);
    EXPECT_TRUE(g.cellAt(second).sign) << "a hint in sign mode is tentative";
    const auto emptied = play.cancelSign();
    // Cells come back in index order, not in the order of entry: 76 before 80.
    EXPECT_EQ(emptied, (std::vector<int>{second, first}));
    EXPECT_EQ(g.cellAt(first).value, 0);
    EXPECT_EQ(g.cellAt(second).value, 0);
    EXPECT_FALSE(play.signMode());

    // The selection is still on second, so the entries below go there.
    play.enterSign();
    play.fillGrid(4);
    play.fillGrid(0);
    EXPECT_TRUE(g.cellAt(second).sign) << "erasing keeps the mark";
    play.fillGrid(4);
    // Confirming keeps the digit without judging it: the answer at 76 is 6, yet the 4 stays.
    play.confirmSign();
    EXPECT_EQ(g.cellAt(second).value, 4);
    for (int k = 0; k < 81; ++k) EXPECT_FALSE(g.cellAt(k).sign);
}

TEST(SuduPlay, NoSignModeOnSmallBoards) {
    auto g = loaded<SixGlobal>(kSuduSix, 1);
    SuduPlay play(g, 0);
    EXPECT_FALSE(play.signAvailable());
    play.enterSign();
    EXPECT_FALSE(play.signMode());
}

TEST(SuduPlay, FullBoardHasNoSelection) {
    auto g = loaded<FourGlobal>(kSuduFour, 1);
    // The board is filled before SuduPlay is built, because the constructor picks the selection.
    for (int k = 0; k < 16; ++k) g.cellAt(k).value = 1;
    SuduPlay play(g, 2);
    EXPECT_EQ(play.selected(), -1);
    EXPECT_FALSE(play.fillGrid(3));
    EXPECT_EQ(play.useHint(), SuduPlay::Hint::NoCell);
    // A hint with no cell to fill must not be spent.
    EXPECT_EQ(play.hints(), 2);
    EXPECT_EQ(lastEmpty(g), -1);
}

TEST(SuduPlay, ClockAndTimes) {
    auto g = loaded<FourGlobal>(kSuduFour, 1);
    SuduPlay play(g, 0);
    play.setTotalSeconds(125);
    EXPECT_EQ(play.minutes(), 2);
    EXPECT_EQ(play.seconds(), 5);
    // 125 + 55 = 180 seconds, which carries into a third full minute.
    for (int i = 0; i < 55; ++i) play.tick();
    EXPECT_EQ(play.minutes(), 3);
    EXPECT_EQ(play.seconds(), 0);
    play.setTotalSeconds(-5);
    EXPECT_EQ(play.totalSeconds(), 0);
    play.setTotalSeconds(std::numeric_limits<int>::max());
    // The clock must stop at the top of int, since adding one there would overflow.
    play.tick();
    EXPECT_EQ(play.totalSeconds(), std::numeric_limits<int>::max());
    EXPECT_EQ(suduClockText(75), "01:15");
    // Minutes are not split into hours: 3725 = 62 * 60 + 5.
    EXPECT_EQ(suduClockText(3725), "62:05");
    EXPECT_EQ(suduBestTime(120, 90), 90);
    EXPECT_EQ(suduBestTime(60, 90), 60);
    // A stored best of 0 means no time yet, so it must not win as the smaller number.
    EXPECT_EQ(suduBestTime(0, 90), 90);
}
