// The technique grader: sound on every shipped puzzle, and the shipped tables' grade table by level band.
#include <gtest/gtest.h>

#include "sudu/SuduPuzzleTable.h"
#include "sudu/SuduShape.h"
#include "tests/sudu/SuduTestFiles.h"
#include "tools/sudugen/SuduGrader.h"

namespace {

using T = SuduTechnique;

// Reads a table through the real parser, so the grading tests below work on the same puzzles and
// level order as the reader yields. The type must have a shape, as the pointer is dereferenced
// unchecked. Parse problems are only expected away, so the puzzles that could be read are still
// graded.
SuduPuzzleTable shipped(int type) {
    SuduPuzzleTable t = parseSuduPuzzles(readShippedTable(type), *suduShapeOf(type), suduTableFile(type));
    EXPECT_TRUE(t.problems.empty()) << suduTableFile(type);
    return t;
}

TEST(SuduGrader, EveryShippedPuzzleSolvesToItsAnswerAndNeverGetsEasier) {
    for (int type : {kSuduFour, kSuduSix, kSuduNine, kSuduX}) {
        // Restarts for each board type, since grades only have to rise within one table.
        int before = 0;
        // Binding the loop to a member of the returned temporary keeps the whole table alive until
        // the loop ends.
        for (const SuduPuzzle& p : shipped(type).puzzles) {
            const SuduGrade g = suduGrade(*suduShapeOf(type), p.question);
            ASSERT_TRUE(g.solved) << type << " level " << p.level;
            // A wrong elimination would show as a filling other than the stored answer.
            EXPECT_EQ(g.grid, p.answer) << type << " level " << p.level;
            // Compares enumerator positions, so the techniques must stay declared from easiest to
            // hardest.
            EXPECT_GE(static_cast<int>(g.hardest), before) << type << " level " << p.level;
            before = static_cast<int>(g.hardest);
            EXPECT_GT(g.uses[static_cast<int>(g.hardest)], 0) << type << " level " << p.level;
        }
    }
}

TEST(SuduGrader, GradeTableByLevelBand) {
    struct Band {
        int type, first, last;
        T easiest, hardest;  // of the band's levels
    };
    // Bands may overlap: levels 61 to 100 of nine span two grades, and the next row narrows 91 to
    // 100 to Pointing alone.
    const Band table[] = {
        {kSuduFour, 1, 162, T::NakedSingle, T::NakedSingle},
        {kSuduSix, 1, 75, T::NakedSingle, T::NakedSingle},
        {kSuduSix, 76, 100, T::HiddenSingle, T::HiddenSingle},
        {kSuduNine, 1, 15, T::NakedSingle, T::NakedSingle},
        {kSuduNine, 16, 60, T::HiddenSingle, T::HiddenSingle},
        {kSuduNine, 61, 100, T::NakedPair, T::Pointing},
        {kSuduNine, 91, 100, T::Pointing, T::Pointing},
        {kSuduX, 1, 50, T::HiddenSingle, T::HiddenSingle},
        {kSuduX, 51, 100, T::Pointing, T::Pointing},
    };
    for (const Band& b : table) {
        const SuduPuzzleTable t = shipped(b.type);
        // The search starts from opposite ends so that the first level in the band replaces both.
        // A band that matches no level keeps XWing as easiest, which no row expects, so it fails.
        T easiest = T::XWing;
        T hardest = T::NakedSingle;
        for (const SuduPuzzle& p : t.puzzles) {
            if (p.level < b.first || p.level > b.last) continue;
            const T h = suduGrade(*suduShapeOf(b.type), p.question).hardest;
            easiest = std::min(easiest, h);
            hardest = std::max(hardest, h);
        }
        EXPECT_EQ(easiest, b.easiest) << b.type << " levels " << b.first << ".." << b.last;
        EXPECT_EQ(hardest, b.hardest) << b.type << " levels " << b.first << ".." << b.last;
    }
}

TEST(SuduGrader, NamedTechniquesAndAnEmptyBoard) {
    // The quoted first 9 x 9 level falls to naked singles alone; an empty board gives no technique a start.
    const SuduPuzzle one = shipped(kSuduNine).puzzles.front();
    const SuduGrade g = suduGrade(kNineShape, one.question);
    EXPECT_TRUE(g.solved);
    EXPECT_EQ(g.hardest, T::NakedSingle);
    EXPECT_EQ(g.uses[0], 43) << "one naked single per blank";
    const std::vector<int> empty(81, 0);
    // With nothing to deduce from, the grader must report failure instead of guessing a filling.
    EXPECT_FALSE(suduGrade(kNineShape, empty).solved);
    EXPECT_STREQ(suduTechniqueName(T::XWing), "X-wing");
}

}  // namespace
