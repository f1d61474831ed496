// The level-set line format: the solved lines, loading a level and rejecting bad files.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "hr/HRLevelSet.h"

TEST(HRLevelSet, Solved4x4LineIsTheQuotedOne) {
    // The line lists the columns from left to right, each from bottom to top. The solved top row
    // is 1 2 3 4, so column 0 gives 13,9,5,1 and the last column starts with 0, the empty cell at
    // the bottom right.
    const std::string line = hrFormatLine(HRBoard(4));
    EXPECT_EQ(line, "13,9,5,1,14,10,6,2,15,11,7,3,0,12,8,4,\r\n");
    EXPECT_EQ(line.size(), 40u);
    HRBoard b(4);
    // Spoils the solved board, so hadOver() below can hold only if the parser wrote the cell
    // again.
    b.setNum(0, 0, 0);
    std::string error;
    ASSERT_TRUE(hrParseLine(line, 4, b, error)) << error;
    EXPECT_TRUE(b.hadOver());
}

TEST(HRLevelSet, EveryLineOfASizeHasTheSizesLength) {
    // The length depends on the size alone, because each permutation uses the same digits. For n =
    // 4 that is 10 one-digit and 6 two-digit numbers, 16 commas and "\r\n": 10 + 12 + 16 + 2 = 40.
    const int expected[] = {20, 40, 67, 100, 139, 184, 235, 292};
    for (int n = 3; n <= 10; ++n) {
        EXPECT_EQ(hrLineLength(n), expected[n - 3]);
        EXPECT_EQ(int(hrFormatLine(HRBoard(n)).size()), hrLineLength(n)) << n;
    }
    // Sizes outside 3 to 10 have no record length and give 0.
    EXPECT_EQ(hrLineLength(2), 0);
    EXPECT_EQ(hrLineLength(11), 0);
    EXPECT_EQ(hrSizeWord(3), "three");
    EXPECT_EQ(hrSizeWord(10), "ten");
    EXPECT_EQ(hrLevelSetFile(7), "hrLeltext/level_set_7.txt");
}

TEST(HRLevelSet, LoadTakesTheLevelsFixedLengthRecord) {
    // Level k: the solved board with the last k tiles of the bottom row slid right.
    std::string text;
    HRBoard b(3);
    b.horizontalDistance = 1;
    for (int level = 1; level <= 100; ++level) {
        // The empty cell starts at (2, 0), and each call moves it one column left: to (1, 0) for
        // level 1 and (0, 0) for level 2. Levels 3 to 100 repeat level 2, so the two loads below
        // can tell the first record from the last.
        if (level == 1) b.rightRowAdd();
        if (level == 2) b.rightRowAdd();
        text += hrFormatLine(b);
    }
    HRBoard out(3);
    std::string error;
    ASSERT_TRUE(hrLoadLevel(text, 3, 1, out, error)) << error;
    EXPECT_EQ(out.num(1, 0), 0);
    ASSERT_TRUE(hrLoadLevel(text, 3, 100, out, error)) << error;
    EXPECT_EQ(out.num(0, 0), 0);
}

TEST(HRLevelSet, BadFilesAndLevelsAreRejectedWithAReason) {
    const std::string good = hrFormatLine(HRBoard(3));
    std::string full;
    for (int i = 0; i < 100; ++i) full += good;
    // Overwrites one 20-character record, level 5 being characters 80 to 99. The replacement must
    // also have 20 characters, or the file length check would refuse the text before the damaged
    // line is looked at.
    auto withLine = [&](int level, const std::string& line) {
        std::string t = full;
        t.replace(size_t(level - 1) * 20, 20, line);
        return t;
    };
    // An odd permutation: two tiles swapped.
    HRBoard swapped(3);
    // Exchanging 1 and 2 with the empty cell left at home gives a well-formed permutation that no
    // slides can reach, so only the solvability check can refuse it.
    swapped.setNum(0, 2, 2);
    swapped.setNum(1, 2, 1);
    struct Case {
        const char* name;
        std::string text;
        int n, level;
        const char* reason;
    };
    // Each reason is a part of the expected message, so a case fails when the level is refused on
    // other grounds. The wrong size's file has 100 * 20 = 2000 characters where size 4 needs 4000.
    const Case cases[] = {
        {"empty file", "", 3, 1, "file has 0 characters"},
        {"short file", full.substr(0, 99 * 20), 3, 1, "file has 1980 characters"},
        {"level 101", full, 3, 101, "level 101 is not 1 to 100"},
        {"level 0", full, 3, 0, "level 0 is not"},
        {"size 11", full, 11, 1, "board size 11"},
        {"wrong size's file", full, 4, 1, "file has 2000 characters"},
        {"LF only", withLine(5, "7,4,1,8,5,2,0,6,3,\n\n"), 3, 5, "level 5: line is not 20 characters"},
        {"letter", withLine(5, "7,4,1,8,x,2,0,6,3,\r\n"), 3, 5, "number 5 \"x\" is not a decimal number"},
        {"empty piece", withLine(2, "7,4,1,8,,52,0,6,3,\r\n"), 3, 2, "number 5 \"\" is not"},
        {"long field", withLine(2, "ZZZZZZZZZZZZZ,2,0,\r\n"), 3, 2, "number 1 \"ZZZZZZZZZZZZZ\" is not"},
        {"repeat", withLine(3, "7,4,1,8,5,2,0,6,7,\r\n"), 3, 3, "number 9 (7) occurs twice"},
        {"out of range", withLine(3, "7,4,1,8,5,2,0,6,9,\r\n"), 3, 3, "number 9 (9) is out of range"},
        {"too few", withLine(4, "7,4,1,8,5,2,0,6,3 \r\n"), 3, 4, "only 8 of 9 numbers"},
        {"unsolvable", withLine(6, hrFormatLine(swapped)), 3, 6, "level 6: the position cannot be solved"},
    };
    for (const Case& c : cases) {
        HRBoard out(3);
        // 42 cannot occur on a 3 x 3 board, so finding it afterwards shows that the failed load
        // left the caller's board alone.
        out.setNum(0, 0, 42);
        std::string error;
        EXPECT_FALSE(hrLoadLevel(c.text, c.n, c.level, out, error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(out.num(0, 0), 42) << c.name << ": board changed on failure";
    }
    // The same damaged file still serves its good levels.
    HRBoard out(3);
    std::string error;
    EXPECT_TRUE(hrLoadLevel(withLine(5, "7,4,1,8,x,2,0,6,3,\r\n"), 3, 4, out, error)) << error;
}

TEST(HRLevelSet, SolvableMatchesReachability) {
    // Every board reached by slides is solvable; swapping two tiles makes it unsolvable.
    for (int n = 3; n <= 10; ++n) {
        HRBoard b(n);
        b.horizontalDistance = b.verticalDistance = n;
        b.rightRowAdd();
        b.downColAdd();
        b.leftRowAdd();
        EXPECT_TRUE(hrSolvable(b)) << n;
        const int a = b.num(0, n - 1);
        // Both cells must hold tiles here. Exchanging the empty cell with a neighbour is an
        // ordinary move and would leave the board solvable.
        b.setNum(0, n - 1, b.num(1, n - 1));
        b.setNum(1, n - 1, a);
        EXPECT_FALSE(hrSolvable(b)) << n;
    }
}

TEST(HRLevelSet, RandomDamageGivesAnErrorOrASolvablePermutation) {
    const unsigned seed = 2024;
    std::mt19937 rng(seed);
    std::string good;
    HRBoard b(4);
    b.horizontalDistance = b.verticalDistance = 2;
    for (int i = 0; i < 100; ++i) {
        (i % 2 ? b.rightRowAdd() : b.downColAdd());
        good += hrFormatLine(b);
    }
    const char alphabet[] = "0123456789,\r\n -x";
    int rejected = 0;
    for (int round = 0; round < 300; ++round) {
        std::string text = good;
        const int edits = 1 + int(rng() % 4);
        for (int e = 0; e < edits; ++e) {
            const size_t at = rng() % text.size();
            switch (rng() % 3) {
                case 0:
                    // The - 1 leaves out the string's terminating zero.
                    text[at] = alphabet[rng() % (sizeof alphabet - 1)];
                    break;
                case 1:
                    // An erase or insert changes the file length, so every level is refused unless
                    // other edits balance it. When they do, the records between the edits are
                    // shifted, which tests the line checks.
                    text.erase(at, 1);
                    break;
                default:
                    text.insert(at, 1, alphabet[rng() % (sizeof alphabet - 1)]);
                    break;
            }
        }
        // Samples 12 levels, 1, 10, 19 and so on up to 100, so both ends of the file are covered.
        for (int level = 1; level <= 100; level += 9) {
            HRBoard out(4);
            std::string error;
            if (!hrLoadLevel(text, 4, level, out, error)) {
                EXPECT_FALSE(error.empty());
                ++rejected;
                continue;
            }
            std::vector<bool> seen(16, false);
            for (int k = 0; k < 16; ++k) {
                const int v = out.num(k / 4, k % 4);
                // The range tests come first, so seen is not indexed with a bad value.
                ASSERT_TRUE(v >= 0 && v < 16 && !seen[size_t(v)]) << "seed " << seed << " round " << round;
                seen[size_t(v)] = true;
            }
            EXPECT_TRUE(hrSolvable(out)) << "seed " << seed << " round " << round;
        }
    }
    // Without a single refusal the damage would have tested nothing.
    EXPECT_GT(rejected, 0);
}
