// The table reader, and the shipped puzzle tables: counts, level 1, blank counts, rules and uniqueness.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "sudu/SuduPuzzleTable.h"
#include "sudu/SuduRules.h"
#include "sudu/SuduSolver.h"
#include "tests/sudu/SuduTestFiles.h"

namespace {

// Level 1 as quoted: columns left to right separated by slashes, each from the bottom up.
struct LevelOne {
    int type;
    // A 0 stands for a blank cell.
    const char* question;
    const char* answer;
};
// These copies are independent of the table files, so a change in either shows up. Later tests
// take entry 0 as the 4 x 4 sample and entry 1 as the 6 x 6 one, so the order matters.
const LevelOne kLevelOne[] = {
    {kSuduFour, "0 2 1 0 / 4 0 0 3 / 2 3 0 1 / 0 4 3 0", "3 2 1 4 / 4 1 2 3 / 2 3 4 1 / 1 4 3 2"},
    {kSuduSix, "0 5 2 0 1 0 / 4 0 0 3 5 6 / 6 1 5 4 2 0 / 0 4 3 5 0 2 / 5 3 6 0 0 1 / 2 6 0 1 3 5",
     "3 5 2 6 1 4 / 4 2 1 3 5 6 / 6 1 5 4 2 3 / 1 4 3 5 6 2 / 5 3 6 2 4 1 / 2 6 4 1 3 5"},
    {kSuduNine,
     "6 8 1 5 0 0 0 0 0 / 4 0 9 7 0 0 0 5 6 / 0 2 0 0 3 9 0 0 1 / 0 4 7 3 2 0 0 0 0 / 1 0 6 0 7 0 0 0 3 / "
     "0 0 0 0 9 6 7 8 0 / 2 0 0 9 5 0 0 1 0 / 5 6 0 0 0 7 3 0 2 / 0 0 0 2 0 8 4 7 0",
     "6 8 1 5 4 2 9 3 7 / 4 3 9 7 8 1 2 5 6 / 7 2 5 6 3 9 8 4 1 / 8 4 7 3 2 5 1 6 9 / 1 9 6 8 7 4 5 2 3 / "
     "3 5 2 1 9 6 7 8 4 / 2 7 4 9 5 3 6 1 8 / 5 6 8 4 1 7 3 9 2 / 9 1 3 2 6 8 4 7 5"},
    {kSuduX,
     "0 0 0 7 4 0 0 0 0 / 3 0 0 8 0 9 6 0 0 / 0 0 0 2 0 0 8 4 0 / 0 0 0 1 0 0 5 0 0 / 5 1 0 0 0 0 0 0 0 / "
     "0 0 3 6 0 2 1 0 0 / 0 0 0 9 0 0 3 0 0 / 0 0 0 0 0 8 0 6 0 / 0 0 0 0 0 1 9 7 0",
     "8 6 5 7 4 3 2 9 1 / 3 4 2 8 1 9 6 5 7 / 1 9 7 2 6 5 8 4 3 / 6 2 9 1 8 7 5 3 4 / 5 1 8 3 9 4 7 2 6 / "
     "4 7 3 6 5 2 1 8 9 / 7 5 4 9 2 6 3 1 8 / 9 3 1 5 7 8 4 6 2 / 2 8 6 4 3 1 9 7 5"},
};

// Blank-count bands: the whole range, and ranges for the first and the last levels.
struct Bands {
    int type;
    // Both ends are inclusive and hold for every level of the type.
    int lowest, highest;
    // firstLevels is how many levels, counted from level 1, must have firstLow to firstHigh
    // blanks.
    int firstLevels, firstLow, firstHigh;
    // The same for the lastLevels levels at the end of the table.
    int lastLevels, lastLow, lastHigh;
};
// For six, the first 20 levels have 9 to 17 blanks and the last 10 have 26 to 28. A row that
// repeats its whole range, such as the last level of nine, adds no tighter limit.
const Bands kBands[] = {
    {kSuduFour, 7, 12, 1, 7, 7, 10, 10, 12},
    {kSuduSix, 9, 28, 20, 9, 17, 10, 26, 28},
    {kSuduNine, 43, 59, 1, 43, 43, 1, 43, 59},
    {kSuduX, 57, 59, 1, 57, 59, 1, 57, 59},
};

// Keeps the digits and drops spaces and slashes, which leaves the cells in the index order of the
// parsed puzzles. "0 2 1 0 / 4" gives 0, 2, 1, 0, 4, so index 1 is [0][1].
std::vector<int> quoted(const char* text) {
    std::vector<int> out;
    for (const char* p = text; *p; ++p) {
        if (*p >= '0' && *p <= '9') out.push_back(*p - '0');
    }
    return out;
}

int blanks(const std::vector<int>& question) {
    return static_cast<int>(std::count(question.begin(), question.end(), 0));
}

// Runs each TEST_P below once per board type. The table is parsed again before each test, so the
// tests share no state.
class ShippedTable : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        type = GetParam();
        shape = *suduShapeOf(type);
        table = parseSuduPuzzles(readShippedTable(type), shape, suduTableFile(type));
    }
    int type = 0;
    SuduShape shape;
    SuduPuzzleTable table;
};

}  // namespace

TEST_P(ShippedTable, HoldsEveryLevelWithoutProblems) {
    // The streamed text is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(table.problems.empty()) << table.problems.front();
    // Stops here on a wrong count, because the loop below indexes by the expected number of
    // levels.
    ASSERT_EQ(static_cast<int>(table.puzzles.size()), suduLevelCount(type));
    for (int i = 0; i < suduLevelCount(type); ++i) EXPECT_EQ(table.puzzles[i].level, i + 1);
}

TEST_P(ShippedTable, LevelOneIsExactlyAsQuoted) {
    ASSERT_FALSE(table.puzzles.empty());
    // The result is dereferenced unchecked, so every type in the suite needs a row in kLevelOne.
    const auto& one = *std::find_if(std::begin(kLevelOne), std::end(kLevelOne),
                                    [&](const LevelOne& l) { return l.type == type; });
    EXPECT_EQ(table.puzzles[0].question, quoted(one.question));
    EXPECT_EQ(table.puzzles[0].answer, quoted(one.answer));
}

TEST_P(ShippedTable, BlankCountsStayInRangeAndRise) {
    // As with kLevelOne, each type in the suite needs a row here.
    const auto& b =
        *std::find_if(std::begin(kBands), std::end(kBands), [&](const Bands& x) { return x.type == type; });
    const int count = static_cast<int>(table.puzzles.size());
    ASSERT_EQ(count, suduLevelCount(type));
    for (int i = 0; i < count; ++i) {
        const int n = blanks(table.puzzles[i].question);
        EXPECT_GE(n, b.lowest) << "level " << i + 1;
        EXPECT_LE(n, b.highest) << "level " << i + 1;
        if (i < b.firstLevels) {
            EXPECT_GE(n, b.firstLow) << "level " << i + 1;
            EXPECT_LE(n, b.firstHigh) << "level " << i + 1;
        }
        // i counts from 0, so with 100 levels and a band of 10 this starts at i = 90, which is
        // level 91.
        if (i >= count - b.lastLevels) {
            EXPECT_GE(n, b.lastLow) << "level " << i + 1;
            EXPECT_LE(n, b.lastHigh) << "level " << i + 1;
        }
        if (i > 0) {
            // Neighbouring levels may have equally many blanks; only a drop fails.
            EXPECT_GE(n, blanks(table.puzzles[i - 1].question)) << "level " << i + 1;
        }
    }
    // Equal neighbours alone would also pass on a flat table, so the last level must have strictly
    // more blanks than the first.
    EXPECT_LT(blanks(table.puzzles.front().question), blanks(table.puzzles.back().question));
}

TEST_P(ShippedTable, EveryQuestionHasExactlyTheStoredAnswer) {
    std::set<std::vector<int>> questions;
    for (const auto& p : table.puzzles) {
        EXPECT_TRUE(suduIsSolvedGrid(shape, p.answer)) << "level " << p.level;
        std::vector<int> solution;
        // The limit of 2 is enough to prove uniqueness: 1 means a single solution, and 2 means at
        // least two, without searching for the rest.
        EXPECT_EQ(suduCountSolutions(shape, p.question, 2, &solution), 1) << "level " << p.level;
        EXPECT_EQ(solution, p.answer) << "level " << p.level;
        // insert reports false when the same question is already in the set.
        EXPECT_TRUE(questions.insert(p.question).second) << "level " << p.level << " repeats a question";
    }
}

// A new board type must be added here and given rows in kLevelOne and kBands. The number becomes
// the test's name suffix.
INSTANTIATE_TEST_SUITE_P(AllTypes, ShippedTable, ::testing::Values(kSuduFour, kSuduSix, kSuduNine, kSuduX),
                         [](const auto& info) { return std::to_string(info.param); });

TEST(SuduPuzzleTable, ReportsEachBadLine) {
    // The 4 x 4 level 1 from kLevelOne without its separators. Each bad line below breaks it in
    // one way, apart from the empty line and the last.
    const std::string good = "0210400323010430 3214412323411432";
    struct Case {
        std::string line;
        std::string problem;  // empty: the line is read
    };
    // Indices in the messages count from 0. The given 3 at index 1 meets the answer 3214..., which
    // has 2 there. The last line has no givens to contradict, so it gets as far as the rule check,
    // where four equal columns repeat a digit in every row.
    const std::vector<Case> cases = {
        {good, ""},
        {good + "\r", ""},
        {"  " + good + "  ", ""},
        {"", "expected a question and an answer, found 0 words"},
        {good + " 1", "expected a question and an answer, found 3 words"},
        {"021040032301043 3214412323411432", "question has 15 digits instead of 16"},
        {"0210400323010435 3214412323411432", "question has '5' at index 15"},
        {"021040032301043x 3214412323411432", "question has 'x' at index 15"},
        {"0210400323010430 3214412323411402", "answer has '0' at index 14"},
        {"0310400323010430 3214412323411432", "given 3 at index 1 differs from the answer"},
        {"0000000000000000 1234123412341234", "answer breaks the rules of the board"},
    };
    for (const auto& tc : cases) {
        // The added newline must not count as another line, while the empty case becomes a blank
        // line that is reported, not skipped.
        const auto table = parseSuduPuzzles(tc.line + "\n", kFourShape, "t.txt");
        if (tc.problem.empty()) {
            EXPECT_TRUE(table.problems.empty()) << tc.line;
            EXPECT_EQ(table.puzzles.size(), 1u) << tc.line;
        } else {
            ASSERT_EQ(table.problems.size(), 1u) << tc.line;
            EXPECT_EQ(table.problems[0], "t.txt line 1: " + tc.problem);
            EXPECT_TRUE(table.puzzles.empty());
        }
    }
}

TEST(SuduPuzzleTable, WriteThenReadRoundTrips) {
    const std::vector<int> q = quoted(kLevelOne[1].question);
    const std::vector<int> a = quoted(kLevelOne[1].answer);
    // The second line uses an answer as its own question: a puzzle without blanks is still valid.
    const std::string text = formatSuduPuzzle(q, a) + "\n" + formatSuduPuzzle(a, a);  // no final newline
    const auto table = parseSuduPuzzles(text, kSixShape, "six");
    ASSERT_EQ(table.puzzles.size(), 2u);
    EXPECT_EQ(table.puzzles[0].question, q);
    EXPECT_EQ(table.puzzles[1].question, a);
    // The level comes from the position in the text, as the lines carry no number.
    EXPECT_EQ(table.puzzles[1].level, 2);
}

TEST(SuduSolver, CountsSeveralSolutionsAndRejectsClashingGivens) {
    std::vector<int> empty(16, 0);
    // The limit of 1000 lies above 288, so this is the full count and not a cut-off one.
    EXPECT_EQ(suduCountSolutions(kFourShape, empty, 1000), 288);  // every 4 x 4 filling
    std::vector<int> clash(81, 0);
    // [0][0] and [8][8] share a diagonal but no row, column or box. The X board therefore has no
    // solution, while the plain 9 x 9 board has several and the count stops at 2.
    clash[kXShape.index(0, 0)] = 4;
    clash[kXShape.index(8, 8)] = 4;
    EXPECT_EQ(suduCountSolutions(kXShape, clash, 2), 0);
    EXPECT_EQ(suduCountSolutions(kNineShape, clash, 2), 2);
}

TEST(SuduPuzzleTable, RandomTextNeverYieldsABrokenPuzzle) {
    // A fixed seed repeats the same texts on each run, and the trace prints it with a failure.
    const unsigned seed = 20261230;
    SCOPED_TRACE("seed " + std::to_string(seed));
    uint64_t x = seed;
    auto next = [&x](int n) {
        // The product may wrap in 64 bits, which unsigned arithmetic allows and which leaves the
        // low 48 bits right.
        x = (0x5DEECE66Dull * x + 0xB) & ((1ull << 48) - 1);
        // Skips the low 17 bits, which repeat with short periods in this kind of generator. The
        // result is 0 to n - 1, and n must not be 0.
        return static_cast<int>((x >> 17) % static_cast<uint64_t>(n));
    };
    const std::string good = formatSuduPuzzle(quoted(kLevelOne[0].question), quoted(kLevelOne[0].answer));
    // Fifteen characters plus the terminator make 16, so next(16) can also put a zero byte into
    // the text.
    const char alphabet[] = "0123456789 \n\r\tx";
    for (int round = 0; round < 2000; ++round) {
        // Mutations of a good line and plain noise.
        std::string text = good + "\n" + good;
        for (int i = next(6); i > 0; --i) text[next(static_cast<int>(text.size()))] = alphabet[next(16)];
        // Every fourth round replaces the mutated lines with 0 to 59 characters of noise.
        if (round % 4 == 0) {
            text.clear();
            for (int i = next(60); i > 0; --i) text += alphabet[next(16)];
        }
        const auto table = parseSuduPuzzles(text, kFourShape, "r");
        // The reader may reject everything; the checks bind only the puzzles it does return.
        for (const auto& p : table.puzzles) {
            ASSERT_TRUE(suduIsSolvedGrid(kFourShape, p.answer)) << text;
            for (int k = 0; k < 16; ++k)
                ASSERT_TRUE(p.question[k] == 0 || p.question[k] == p.answer[k]) << text;
        }
    }
}
