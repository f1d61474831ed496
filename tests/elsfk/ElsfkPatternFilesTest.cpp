// Checks the shipped pattern files themselves: counts, characters, quoted entries, special cells, no full
// rows, and that the greedy player reaches every level's goal, replayed on the real board.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "elsfk/ElsfkBackgroundBoard.h"
#include "elsfk/ElsfkDefine.h"
#include "elsfk/ElsfkSolver.h"

namespace {

// Binary mode keeps the bytes as they are on disk, line endings included. A file that can't be
// opened gives an empty string rather than an error, so a missing asset shows up only in the
// checks made on its contents.
std::string readAsset(const std::string& path) {
    std::ifstream in(std::string(PH_SOURCE_DIR) + "/assets/" + path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct Table {
    int mode;
    const char* file;
};
// Must stay in mode order: load() finds mode m at index m - 1.
const Table kTables[] = {
    {1, ElsfkDefine::kLevelFile}, {2, ElsfkDefine::kCanjuFile}, {3, ElsfkDefine::kMandaFile}};

// Each parse error becomes a non-fatal test failure that names the file, and the table is still
// returned, so every test that calls this also checks the parse.
std::map<int, ElsfkPattern> load(int mode) {
    const std::string text = readAsset(kTables[mode - 1].file);
    ElsfkPatternParse p = ElsfkDefine::parsePatterns(text, ElsfkDefine::rulesFor(mode));
    for (const std::string& e : p.errors) ADD_FAILURE() << kTables[mode - 1].file << " " << e;
    return p.table;
}

// Adds up the comparison itself, which is 1 for a match and 0 otherwise.
int count(const ElsfkPattern& p, char ch) {
    int n = 0;
    for (const std::string& s : p)
        for (char c : s) n += c == ch;
    return n;
}

TEST(ElsfkPatternFiles, CountsAndCharacters) {
    struct Expect {
        int levels, strings, minStrings, maxStrings;
    };
    // One entry per mode, in mode order. The first reads: 80 levels, 493 strings in the whole
    // file, and 2 to 13 strings in any one level.
    const Expect expect[] = {{80, 493, 2, 13}, {20, 130, 4, 12}, {15, 66, 4, 6}};
    for (const Table& t : kTables) {
        const std::map<int, ElsfkPattern> table = load(t.mode);
        const Expect& e = expect[t.mode - 1];
        ASSERT_EQ(static_cast<int>(table.size()), e.levels) << t.file;
        int strings = 0;
        for (const auto& [level, p] : table) {
            const int n = static_cast<int>(p.size());
            strings += n;
            EXPECT_GE(n, e.minStrings) << t.file << " level " << level;
            EXPECT_LE(n, e.maxStrings) << t.file << " level " << level;
            // For mode 1 the goal table gives a string count too, and the two must agree. The
            // files of modes 2 and 3 may not hold a single '2' cell.
            if (t.mode == 1) {
                EXPECT_EQ(n, ElsfkDefine::levelGoal(level)->patternStrings) << "level " << level;
            } else {
                EXPECT_EQ(count(p, '2'), 0) << t.file << " level " << level;
            }
        }
        EXPECT_EQ(strings, e.strings) << t.file;
    }
}

TEST(ElsfkPatternFiles, QuotedEntries) {
    struct Quote {
        int mode, level;
        ElsfkPattern strings;
    };
    // Strings run from the bottom row up, so string 0 of a level is row 0 of the board.
    const Quote quotes[] = {
        {1, 1, {"0000000000", "1111001111", "0000000000", "0001111000"}},
        {1, 6, {"0000000000", "1111001111", "0000000000", "0001111000", "0002002000"}},
        {1, 19, {"2202020222", "2220202022"}},
        {2, 1, {"0000111000", "0000010000", "0000010000", "0000010000", "0000110000", "0000010000"}},
        {2, 2, {"0111111110", "0000000000", "0000000000", "0011111100"}},
        {3, 1, {"0111111110", "0011111100", "0011111100", "0001111000", "0001111000"}},
        {3, 2, {"1111111111", "1100000011", "1100000011", "1100000011"}},
    };
    // Not const because the lookup uses operator[]: a level absent from the file is inserted as an
    // empty pattern and fails the comparison instead of crashing.
    std::map<int, ElsfkPattern> tables[3] = {load(1), load(2), load(3)};
    for (const Quote& q : quotes)
        EXPECT_EQ(tables[q.mode - 1][q.level], q.strings) << q.mode << "/" << q.level;
}

TEST(ElsfkPatternFiles, SpecialCellsMatchTheGoals) {
    for (const auto& [level, p] : load(1)) {
        const ElsfkLevelGoal* g = ElsfkDefine::levelGoal(level);
        if (g->rowsGoal) {
            EXPECT_EQ(count(p, '2'), 0) << "rows level " << level;
        } else {
            // Level 75 is the exception: its count is pinned to 14 instead of being read from the
            // goal table.
            EXPECT_EQ(count(p, '2'), level == 75 ? 14 : g->goalCount) << "special-cell level " << level;
        }
    }
}

TEST(ElsfkPatternFiles, NoFullRowButTimedLevelTwo) {
    for (const Table& t : kTables) {
        for (const auto& [level, p] : load(t.mode)) {
            for (size_t i = 0; i < p.size(); ++i) {
                // 1023 is ten set bits, one for each column, so it means a full row. Comparing for
                // equality works both ways: this one string has to be full and all others must not
                // be.
                const bool quotedFull = t.mode == 3 && level == 2 && i == 0;
                EXPECT_EQ(ElsfkBackgroundBoard::startBlock(p[i]) == 1023, quotedFull)
                    << t.file << " level " << level << " string " << i;
            }
        }
    }
}

// Plays the solver's moves on the board itself and returns (rows cleared, special cells cleared).
std::pair<int, int> replay(int mode, const ElsfkPattern& p, const ElsfkSolveResult& r) {
    // Every failure returns -1 for both counts, which is below any count of cleared rows or cells
    // that the caller accepts.
    ElsfkBackgroundBoard board(1);
    board.setMode(mode);
    board.start(p);
    int rows = 0;
    for (const ElsfkMove& m : r.moves) {
        // The move is placed against the rows as they stand now, so the moves only make sense in
        // the solver's order, each after the landing of the one before.
        std::optional<ElsfkTetromino> t = ElsfkSolver::place(m, board.rows());
        if (!t) return {-1, -1};
        board.setPiece(*t);
        if (!board.addToBg()) return {-1, -1};
        // The count covers one landing and has to be summed here, while the special cells are read
        // once at the end as a running total.
        rows += board.linesCleared();
    }
    return {rows, board.flags.NowSpecicalBlocks};
}

TEST(ElsfkPatternFiles, EveryGoalIsReachable) {
    for (const Table& t : kTables) {
        for (const auto& [level, p] : load(t.mode)) {
            const ElsfkSolveGoal goal = ElsfkSolver::goalForLevel(t.mode, level);
            const ElsfkSolveResult r = ElsfkSolver::solve(p, goal);
            EXPECT_TRUE(r.solved) << t.file << " level " << level << ": " << r.pieces << " pieces";
            EXPECT_LE(r.pieces, goal.maxPieces);
            // The solver's own verdict isn't taken on trust; the same moves must give the result
            // on the real board.
            const auto [rows, specials] = replay(t.mode, p, r);
            if (t.mode == 1 && goal.kind == ElsfkSolveGoal::Kind::Rows) {
                EXPECT_GE(rows, goal.rows) << "level " << level;
            } else if (t.mode == 1) {
                // Stricter than the goal: the replay has to clear every marked cell the solver
                // counted, not just the number the level asks for.
                EXPECT_EQ(specials, r.markedTotal) << "level " << level;
                EXPECT_GE(specials, ElsfkDefine::levelGoal(level)->goalCount) << "level " << level;
            } else {
                EXPECT_GE(rows, 1) << t.file << " level " << level;
            }
        }
    }
}

TEST(ElsfkPatternFiles, ShippedLevelsAreWhatTheGameLoads) {
    ElsfkDefine& d = ElsfkDefine::getInstance();
    // The instance is shared by the whole process, so it is reset here and again at the end, where
    // the reader and logger are removed too. The logger refers to the local list of logs and must
    // not outlive it.
    d.reset();
    d.setFileReader([](const std::string& path) -> std::optional<std::string> { return readAsset(path); });
    std::vector<std::string> logs;
    d.setLogger([&](const std::string& l) { logs.push_back(l); });
    ElsfkBackgroundBoard board(5);
    board.setMode(1);
    board.start(d.pattern(1, 1));
    EXPECT_EQ(board.rows()[0], 0) << "level 1 starts with an empty bottom row";
    EXPECT_NE(board.rows()[1], 0);
    EXPECT_NE(board.rows()[3], 0);
    board.setMode(3);
    board.start(d.pattern(3, 2));
    ElsfkTetromino bar(2);
    bar.setPlace(4, 20, 0);
    // The loop has no body: drop() moves the bar down and returns false once it can go no lower.
    while (bar.drop(board.rows())) {
    }
    board.setPiece(bar);
    ASSERT_TRUE(board.addToBg());
    // The bar can't complete a row itself, as the gap above the bottom row is six columns wide and
    // a piece has four cells. The one cleared row is the one that was full from the start.
    EXPECT_EQ(board.linesCleared(), 1) << "timed level 2's full bottom row clears at the first landing";
    EXPECT_TRUE(logs.empty());
    d.reset();
    d.setFileReader(nullptr);
    d.setLogger(nullptr);
}

}  // namespace
