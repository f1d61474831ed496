// Checks the shipped level table and its solutions, read from the files themselves.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "flow/FlowLevelTable.h"
#include "flow/FlowSolver.h"

namespace {

// A file that cannot be opened gives empty text, not an error, so a wrong path shows up later as a
// failed count or a missing key. Binary mode keeps the line endings as they are stored.
std::string readAsset(const char* name) {
    std::ifstream in(std::string(PH_SOURCE_DIR) + "/assets/flow/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// One line of solutions.txt after its key: the number of coverings, then one covering as path
// text.
struct Stored {
    int solutions = 0;
    FlowPaths paths;
};

class FlowTableFiles : public ::testing::Test {
  protected:
    // Runs once for the suite, so both files are parsed a single time and the tests share the
    // result. The tests only read the two objects; a change made by one would be seen by the next.
    static void SetUpTestSuite() {
        table_ = new FlowTableFile(parseFlowTableFile(readAsset("levels.txt")));
        stored_ = new std::map<std::string, Stored>;
        std::istringstream lines(readAsset("solutions.txt"));
        for (std::string line; std::getline(lines, line);) {
            std::istringstream fields(line);
            std::string key, text;
            Stored s;
            // The fields are split at white space, which works because path text such as
            // 13-12-11;21-22 holds none. A carriage return at the line's end is dropped the same
            // way.
            fields >> key >> s.solutions >> text;
            EXPECT_TRUE(parseFlowPaths(text, s.paths)) << line;
            // emplace keeps the first entry of a repeated key and returns false in second, so a
            // duplicate is reported instead of silently replacing the earlier one.
            EXPECT_TRUE(stored_->emplace(key, s).second) << key << " twice";
        }
    }
    static void TearDownTestSuite() {
        delete table_;
        delete stored_;
    }
    static FlowTableFile* table_;
    static std::map<std::string, Stored>* stored_;
};
FlowTableFile* FlowTableFiles::table_ = nullptr;
std::map<std::string, Stored>* FlowTableFiles::stored_ = nullptr;

const std::map<std::string, std::string> kQuotedRows = {
    {"level0_1", "13,11;21,24;19,20;8,6;10,14"},
    {"level0_20", "23,3;12,15;24,4;7,10;6,16"},
    {"level0_21", "25,22;7,19;11,23;17,20;10,14"},
    {"level0_41", "12,8;41,28;11,9;5,34;27,6;24,18"},
    {"level0_61", "1,60;14,25;20,22;42,6;45,39;54,12"},
    {"level0_81", "34,76;58,53;51,49;80,77;40,50;25,13;59,44;24,66;65,12"},
    {"level3_14", "18,16;12,5;0,13;3,10"},
    {"level3_100", "45,64;10,66;24,76;25,13;69,22;67,33;68,60"},
};

}  // namespace

TEST_F(FlowTableFiles, HoldsThe399KeysInOrderWithTheFixedRows) {
    // front() on an empty list would be undefined, but the message is only built when the check
    // fails, and then there is at least one error.
    EXPECT_TRUE(table_->errors.empty()) << table_->errors.front();
    // This must stop the test on failure, because the loop below indexes entries without a bound
    // check.
    ASSERT_EQ(table_->entries.size(), 399u);
    size_t i = 0;
    for (int g = 0; g < kFlowGroups; ++g) {
        for (int t = 1; t <= kFlowTablesPerGroup; ++t) {
            // Group 3 has no table 15. The index i does not advance for it, so level3_16 must
            // directly follow level3_14.
            if (g == 3 && t == 15) continue;
            ASSERT_EQ(table_->entries[i++].key, flowLevelKey(g, t));
        }
    }
    std::map<std::string, std::string> values;
    for (const auto& e : table_->entries) values[e.key] = e.value;
    // A missing key makes values[key] insert an empty string, which then fails the comparison
    // under that key's name.
    for (const auto& [key, value] : kQuotedRows) EXPECT_EQ(values[key], value) << key;
    EXPECT_EQ(values.count("level3_15"), 0u);
}

TEST_F(FlowTableFiles, PairCountsStayInsideEachSizesRange) {
    // Indexed by board size minus 5, so the columns stand for sizes 5 to 9. The absent level3_15
    // is a size 5 level, hence 79 + 4 * 80 = 399.
    const int fewest[] = {3, 3, 4, 5, 6}, most[] = {6, 6, 8, 9, 9}, levels[] = {79, 80, 80, 80, 80};
    int seenFewest[5] = {99, 99, 99, 99, 99}, seenMost[5] = {}, count[5] = {};
    for (const auto& e : table_->entries) {
        int g = 0, t = 0;
        ASSERT_TRUE(parseFlowLevelKey(e.key, g, t));
        const int s = flowBoardSize(t) - 5;
        const int k = static_cast<int>(stringToIntarry(e.value).size());
        EXPECT_GE(k, fewest[s]) << e.key;
        EXPECT_LE(k, most[s]) << e.key;
        seenFewest[s] = std::min(seenFewest[s], k);
        seenMost[s] = std::max(seenMost[s], k);
        ++count[s];
    }
    for (int s = 0; s < 5; ++s) {
        EXPECT_EQ(count[s], levels[s]) << s;
        // The limits have to be reached as well as kept: a range that is merely wide enough fails
        // here.
        EXPECT_EQ(seenFewest[s], fewest[s]) << s;
        EXPECT_EQ(seenMost[s], most[s]) << s;
    }
}

TEST_F(FlowTableFiles, EveryLevelHasItsStoredCovering) {
    for (const auto& e : table_->entries) {
        int g = 0, t = 0;
        parseFlowLevelKey(e.key, g, t);
        const int n = flowBoardSize(t);
        auto found = stored_->find(e.key);
        ASSERT_NE(found, stored_->end()) << e.key;
        const FlowPairList pairs = stringToIntarry(e.value);
        EXPECT_EQ(checkFlowSolution(n, pairs, found->second.paths), "") << e.key;
        // A path of two cells would join a pair whose ends already touch. The quoted rows are
        // fixed, so they are exempt from this length rule.
        if (kQuotedRows.count(e.key) == 0) {
            for (const auto& path : found->second.paths) EXPECT_GE(path.size(), 3u) << e.key;
        }
    }
    // Every table key was found above, so an equal size means that no stored solution is left
    // without a level.
    EXPECT_EQ(stored_->size(), 399u);
}

TEST_F(FlowTableFiles, UniquenessClaimsHold) {
    int unique = 0;
    for (const auto& e : table_->entries) {
        int g = 0, t = 0;
        parseFlowLevelKey(e.key, g, t);
        // A cap of 2 is enough to tell a single covering from several. The complete flag is
        // checked first, since an unsettled count proves nothing about uniqueness.
        FlowSolveResult solved = solveFlow(flowBoardSize(t), stringToIntarry(e.value), 2);
        ASSERT_TRUE(solved.complete) << e.key;
        EXPECT_EQ(static_cast<int>(solved.solutions), stored_->at(e.key).solutions) << e.key;
        unique += solved.solutions == 1;
    }
    EXPECT_EQ(unique, 397);  // all but the two fixed rows with two coverings each
}
