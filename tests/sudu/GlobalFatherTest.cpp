// The puzzle holders: loading a level, the conflict test, the completion test and sign marks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sudu/SuduHolders.h"
#include "tests/sudu/SuduTestFiles.h"

namespace {

// A valid 4 x 4 filling and another one (digits 1 and 2 swapped), both keeping every rule.
const char* kFourAnswer = "3214412323411432";
const char* kFourOther = "3124421313422431";

// Turns each character into its number, '0' to 0. The text must hold digits alone, since nothing
// is checked.
std::vector<int> digits(const std::string& s) {
    std::vector<int> out;
    for (char ch : s) out.push_back(ch - '0');
    return out;
}

// Resets value, given and sign in every cell but leaves the loaded answer as it is.
void clearBoard(GlobalFather& g) {
    for (int k = 0; k < g.shape().cellCount(); ++k) g.cellAt(k) = SuduCell{};
}

}  // namespace

TEST(GlobalFather, LevelOneOfFourLoadsItsGivens) {
    FourGlobal g;
    ASSERT_TRUE(g.loadTables(readShippedTable(kSuduFour)).empty());
    ASSERT_TRUE(g.createSudoku(1));
    // A 0 is a blank. The digits run down column 0 first, so k is column * 4 + row and the 2 at k
    // = 1 is cell [0][1].
    const std::vector<int> question = digits("0210400323010430");
    int givens = 0;
    for (int k = 0; k < 16; ++k) {
        EXPECT_EQ(g.cellAt(k).value, question[k]) << "k=" << k;
        EXPECT_EQ(g.cellAt(k).given, question[k] != 0) << "k=" << k;
        EXPECT_FALSE(g.cellAt(k).sign);
        givens += g.cellAt(k).given;
    }
    EXPECT_EQ(givens, 9);
    EXPECT_EQ(g.answer(0, 0), 3);
    EXPECT_EQ(g.answer(3, 3), 2);
    EXPECT_EQ(g.level(), 1);
}

TEST(GlobalFather, EveryTypeLoadsItsLastLevel) {
    for (int type : {kSuduFour, kSuduSix, kSuduNine, kSuduX}) {
        GlobalFather* g = suduHolderOf(type);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->type(), type);
        // These holders are shared by the whole test program, so another test may already have
        // filled them.
        if (!g->hasTables()) {
            EXPECT_TRUE(g->loadTables(readShippedTable(type)).empty());
        }
        EXPECT_TRUE(g->createSudoku(suduLevelCount(type))) << type;
        EXPECT_FALSE(g->isFinish()) << "a question with blanks is not complete";
    }
    // An unknown type gives null, and a known one gives the same shared object as shareGlobal().
    EXPECT_EQ(suduHolderOf(205), nullptr);
    EXPECT_EQ(suduHolderOf(kSuduSix), SixGlobal::shareGlobal());
}

TEST(GlobalFather, MissingLevelLeavesAnEmptyBoard) {
    NineGlobal g;
    g.loadTables(readShippedTable(kSuduNine));
    ASSERT_TRUE(g.createSudoku(1));
    // A level that doesn't exist, on either side of the range, returns false and also wipes the
    // level loaded just before.
    EXPECT_FALSE(g.createSudoku(0));
    EXPECT_FALSE(g.createSudoku(101));
    for (int k = 0; k < 81; ++k) {
        EXPECT_EQ(g.cellAt(k).value, 0);
        EXPECT_FALSE(g.cellAt(k).given);
    }
    // Blank cells would match a blank answer, so the completion test has to refuse this case by
    // itself.
    EXPECT_FALSE(g.isFinish()) << "an empty answer never counts as won";
}

TEST(GlobalFather, FillingTheMapsAgainKeepsTheFirstTables) {
    FourGlobal g;
    g.loadTables(std::string("0000000000000000 ") + kFourAnswer + "\n");
    g.createSudoku(1);
    // The second table differs at [0][1], which is 1 there and 2 in the first, so the answer read
    // below tells which table was kept.
    g.loadTables(std::string("0000000000000000 ") + kFourOther + "\n");
    g.que_mapInster();
    g.ans_mapInster();
    ASSERT_TRUE(g.createSudoku(1));
    EXPECT_EQ(g.answer(0, 1), 2);
}

TEST(GlobalFather, BadLineIsReportedAndOtherLevelsStillLoad) {
    FourGlobal g;
    const std::string text =
        std::string("0210400323010430 ") + kFourAnswer + "\nrubbish\n0000000000000000 " + kFourOther + "\n";
    const auto problems = g.loadTables(text);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "sudu/puzzles_200.txt line 2: expected a question and an answer, found 1 words");
    EXPECT_TRUE(g.createSudoku(1));
    // Level numbers follow line numbers. The bad second line leaves level 2 missing, and the third
    // line stays level 3 instead of moving up.
    EXPECT_FALSE(g.createSudoku(2));
    EXPECT_TRUE(g.createSudoku(3));
}

// Completion means equality with the stored answer, not just a board free of conflicts. Swapping 1
// and 2 throughout keeps every rule, yet it doesn't count as finished.
TEST(GlobalFather, ValidFillingOtherThanTheAnswerIsNotComplete) {
    FourGlobal g;
    g.loadTables(std::string("0000000000000000 ") + kFourAnswer + "\n");
    ASSERT_TRUE(g.createSudoku(1));
    const auto other = digits(kFourOther);
    for (int k = 0; k < 16; ++k) g.cellAt(k).value = other[k];
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) EXPECT_FALSE(g.isIllegal(c, r));
    }
    EXPECT_FALSE(g.isFinish());
    const auto answer = digits(kFourAnswer);
    for (int k = 0; k < 16; ++k) g.cellAt(k).value = answer[k];
    EXPECT_TRUE(g.isFinish());
}

// Marks are set in two far corners of one level, and loading the next must clear them along with
// the digits.
TEST(GlobalFather, NewLevelClearsSignMarks) {
    NineGlobal g;
    g.loadTables(readShippedTable(kSuduNine));
    ASSERT_TRUE(g.createSudoku(3));
    g.cell(1, 1).sign = true;
    g.cell(8, 0).sign = true;
    ASSERT_TRUE(g.createSudoku(4));
    for (int k = 0; k < 81; ++k) EXPECT_FALSE(g.cellAt(k).sign);
}

// Arguments are column, row, column, row. In the six shape a box is column / 3 and row / 2: (2, 1)
// shares box 0, 0 with the origin, while row 2 and column 3 each start a new box.
TEST(SuduShape, BoxesOfSixAreThreeColumnsByTwoRows) {
    EXPECT_TRUE(kSixShape.sameBox(0, 0, 2, 1));
    EXPECT_FALSE(kSixShape.sameBox(0, 0, 0, 2));
    EXPECT_FALSE(kSixShape.sameBox(0, 0, 3, 0));
    EXPECT_TRUE(kFourShape.sameBox(2, 3, 3, 2));
    EXPECT_FALSE(kNineShape.sameBox(2, 2, 3, 3));
}

TEST(GlobalFather, ConflictTest) {
    struct Placed {
        // Column, row and digit, in the order cell() takes its indices.
        int c, r, v;
    };
    struct Case {
        const char* what;
        int type;
        std::vector<Placed> cells;
        // The cell being asked about. The first case leaves it blank to show that a blank is never
        // in conflict.
        int c, r;
        bool clash;
    };
    const std::vector<Case> cases = {
        {"empty cell never clashes", kSuduNine, {{0, 1, 5}}, 0, 0, false},
        {"same column", kSuduNine, {{3, 0, 7}, {3, 8, 7}}, 3, 0, true},
        {"same row", kSuduNine, {{0, 4, 2}, {8, 4, 2}}, 8, 4, true},
        {"same 3x3 box", kSuduNine, {{3, 3, 9}, {5, 5, 9}}, 3, 3, true},
        {"other digit", kSuduNine, {{3, 3, 9}, {5, 5, 8}}, 3, 3, false},
        {"6x6 box spans three columns", kSuduSix, {{0, 0, 4}, {2, 1, 4}}, 0, 0, true},
        {"6x6 box is two rows high", kSuduSix, {{0, 0, 4}, {1, 2, 4}}, 0, 0, false},
        {"6x6 next box to the right", kSuduSix, {{0, 0, 4}, {3, 1, 4}}, 0, 0, false},
        {"X anti-diagonal", kSuduX, {{4, 4, 5}, {0, 8, 5}}, 4, 4, true},
        {"X main diagonal", kSuduX, {{0, 0, 6}, {7, 7, 6}}, 7, 7, true},
        {"no diagonal on 9x9", kSuduNine, {{4, 4, 5}, {0, 8, 5}}, 4, 4, false},
        {"X off-diagonal cell", kSuduX, {{1, 0, 3}, {7, 8, 3}}, 1, 0, false},
        {"4x4 box", kSuduFour, {{2, 2, 1}, {3, 3, 1}}, 3, 3, true},
    };
    for (const auto& tc : cases) {
        GlobalFather& g = *suduHolderOf(tc.type);
        GlobalFather copy = g;  // a plain value: work on a copy of the shared holder
        // Removes a level that an earlier test may have loaded, so that just the digits placed
        // below can clash.
        clearBoard(copy);
        for (const auto& p : tc.cells) copy.cell(p.c, p.r).value = p.v;
        EXPECT_EQ(copy.isIllegal(tc.c, tc.r), tc.clash) << tc.what;
    }
}

// A conflict is seen from both cells: the entry and the given it repeats are each illegal, and the
// given gets no exemption.
TEST(GlobalFather, GivenClashingWithAnEntryIsInConflict) {
    FourGlobal g;
    g.loadTables(readShippedTable(kSuduFour));
    ASSERT_TRUE(g.createSudoku(1));
    // [0][0] is empty at level 1 and its column holds the given 2 at [0][1].
    ASSERT_TRUE(g.cell(0, 1).given);
    g.cell(0, 0).value = 2;
    EXPECT_TRUE(g.isIllegal(0, 0));
    EXPECT_TRUE(g.isIllegal(0, 1));
    EXPECT_FALSE(g.isIllegal(1, 0)) << "4 at [1][0] clashes with nothing";
    g.cell(0, 0).value = 0;
    // Blanking the entry frees the given at once, since the test looks at the digits now on the
    // board.
    EXPECT_FALSE(g.isIllegal(0, 1));
}
