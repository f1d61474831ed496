// The shipped level sets, read from assets/hrLeltext: format, permutations, solvable by the solver,
// not already solved, distinct, and harder with the level.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "hr/HRLevelSet.h"
#include "hr/HRSolver.h"

namespace {

// An unopenable file gives an empty string, so the size check in loadAll reports it. Binary mode
// keeps both characters of each "\r\n", which the fixed record length counts.
std::string readShipped(int n) {
    std::ifstream f(std::string(PH_SOURCE_DIR) + "/assets/" + hrLevelSetFile(n), std::ios::binary);
    std::ostringstream text;
    text << f.rdbuf();
    return text.str();
}

// Every level of size n, checked for format and parsed.
std::vector<HRBoard> loadAll(int n) {
    const std::string text = readShipped(n);
    EXPECT_EQ(text.size(), size_t(100 * hrLineLength(n))) << "size " << n;
    std::vector<HRBoard> levels;
    std::set<std::string> lines;
    for (int level = 1; level <= 100; ++level) {
        HRBoard b(n);
        std::string error;
        EXPECT_TRUE(hrLoadLevel(text, n, level, b, error)) << "size " << n << ": " << error;
        // Levels are numbered from 1 and lie end to end without an index: at size 3 a record has
        // 20 characters, so level 5 starts at offset 80. Writing the board back must give the same
        // bytes.
        EXPECT_EQ(hrFormatLine(b), text.substr(size_t(level - 1) * hrLineLength(n), hrLineLength(n)))
            << "size " << n << " level " << level << " is not in the canonical form";
        EXPECT_FALSE(b.hadOver()) << "size " << n << " level " << level << " is already solved";
        EXPECT_TRUE(lines.insert(hrFormatLine(b)).second) << "size " << n << " level " << level << " repeats";
        levels.push_back(b);
    }
    return levels;
}

}  // namespace

TEST(HRLevelFiles, ThreeByThreeOptimalLengthsRise) {
    const HR3Solver solver;
    // Half of the 9! = 362880 arrangements can be reached by slides, which gives 181440.
    EXPECT_EQ(solver.reachableCount(), 181440);
    const std::vector<HRBoard> levels = loadAll(3);
    ASSERT_EQ(levels.size(), 100u);
    int prev = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
        const int d = solver.distance(levels[i]);
        EXPECT_GE(d, 1) << "level " << i + 1;
        // Neighbouring levels may share a distance; only a drop fails.
        EXPECT_GE(d, prev) << "level " << i + 1 << " is easier than the one before";
        prev = d;
    }
    EXPECT_LE(solver.distance(levels.front()), 3);
    EXPECT_EQ(solver.distance(levels.back()), solver.maxDistance());
}

TEST(HRLevelFiles, LargerSizesSolveAndTheirLowerBoundsRise) {
    for (int n = 4; n <= 10; ++n) {
        const std::vector<HRBoard> levels = loadAll(n);
        ASSERT_EQ(levels.size(), 100u);
        int prev = 0;
        for (size_t i = 0; i < levels.size(); ++i) {
            std::vector<HRStep> steps;
            ASSERT_TRUE(hrSolve(levels[i], steps)) << "size " << n << " level " << i + 1;
            // The steps are replayed on a copy, since the lower bound below needs the level as it
            // was loaded.
            HRBoard b = levels[i];
            ASSERT_TRUE(hrApplySteps(b, steps));
            EXPECT_TRUE(b.hadOver()) << "size " << n << " level " << i + 1;
            // HR3Solver's exact distances serve the 3 x 3 boards only, so here the lower bound
            // measures difficulty. It must not exceed the length of a solution that works.
            const int h = hrLowerBound(levels[i]);
            EXPECT_LE(h, int(steps.size()));
            EXPECT_GE(h, prev) << "size " << n << " level " << i + 1 << " is easier than the one before";
            prev = h;
        }
        // The last level is far harder than the first.
        EXPECT_GE(hrLowerBound(levels.back()), 4 * hrLowerBound(levels.front())) << "size " << n;
    }
}
