// Rules of the star board: groups, removal and scoring, falling and closing, finish, bonuses, props, saving.
#include <gtest/gtest.h>

#include <cstdlib>
#include <numeric>

#include "common/MemoryKeyValue.h"
#include "star/StarBoard.h"

using namespace star;

namespace {

// Rows written top first; the last string is row 0. '.' is an empty cell, digits are colours.
StarBoard boardOf(const std::vector<std::string>& rowsTopFirst) {
    StarBoard board;
    const int n = static_cast<int>(rowsTopFirst.size());
    for (int i = 0; i < n; ++i) {
        const int row = n - 1 - i;
        const std::string& line = rowsTopFirst[i];
        for (int c = 0; c < kColumns && c < static_cast<int>(line.size()); ++c)
            if (line[c] != '.') board.put(c, row, line[c] - '0');
    }
    return board;
}

// A column as a string of colours from row 0 up, '.' for empty.
std::string columnOf(const StarBoard& board, int column) {
    std::string s;
    for (int r = 0; r < kRows; ++r) s += board.at(column, r) ? char('0' + board.at(column, r)->colour) : '.';
    return s;
}

StarBoard fullBoard(int colourOffset = 0) {
    StarBoard board;
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r) board.put(c, r, (c + 2 * r + colourOffset) % kColourCount);
    return board;
}

using MapStore = ph::MemoryKeyValue;

}  // namespace

TEST(StarBoard, GroupSearchSizesAndDiagonals) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        CellRef touch;
        int size;
    } cases[] = {
        {"lone star", {"1....", "0...."}, {0, 1}, 1},
        {"diagonals never join", {"1.1", ".1.", "1.1"}, {1, 1}, 1},
        {"chequered corner", {"01", "10"}, {0, 0}, 1},
        {"pair", {"00"}, {1, 0}, 2},
        {"L with a diagonal twin", {"2.2.", "22.0", "0220"}, {0, 1}, 5},
        {"snake", {"3333", "1113", "3333", "3111", "3333"}, {0, 0}, 14},
        {"whole row", {"4444444444"}, {9, 0}, 10},
        {"empty cell", {"0"}, {5, 5}, -1},
    };
    for (const auto& tc : cases) {
        StarBoard board = boardOf(tc.rows);
        board.initAllStarSelected();
        EXPECT_EQ(board.findAllSame(tc.touch.column, tc.touch.row), tc.size) << tc.name;
        int selected = 0;
        for (int c = 0; c < kColumns; ++c)
            for (int r = 0; r < kRows; ++r) selected += board.at(c, r) && board.at(c, r)->selected;
        EXPECT_EQ(selected, std::max(tc.size, 0)) << tc.name;
    }
    StarBoard whole;
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r) whole.put(c, r, kPurple);
    whole.initAllStarSelected();
    EXPECT_EQ(whole.findAllSame(4, 7), 100);
}

TEST(StarBoard, FallingAndClosingKeepOrder) {
    // Removing the 4s leaves stars only in columns 3 and 7.
    StarBoard board = boardOf({
        "...2...3..",
        "4444...1..",
        "4441...0..",
    });
    MoveResult result = board.move(0, 0, StarMode::Endless);
    ASSERT_TRUE(result.removed);
    EXPECT_EQ(result.groupSize, 7);
    EXPECT_EQ(columnOf(board, 0), "12........");
    EXPECT_EQ(columnOf(board, 1), "013.......");
    for (int c = 2; c < kColumns; ++c) EXPECT_EQ(columnOf(board, c), "..........") << c;
    const std::vector<StarMove> expected = {
        {3, 2, 3, 1},                              // falling first
        {3, 0, 0, 0}, {3, 1, 0, 1},                // column 3 closes to 0
        {7, 0, 1, 0}, {7, 1, 1, 1}, {7, 2, 1, 2},  // column 7 closes to 1
    };
    EXPECT_EQ(result.change.moves, expected);
    for (int c = 0; c < 2; ++c)
        for (int r = 0; r < kRows; ++r) {
            if (!board.at(c, r)) continue;
            EXPECT_EQ((CellRef{board.at(c, r)->column, board.at(c, r)->row}), (CellRef{c, r}));
        }
}

TEST(StarBoard, FallingFillsGapsFromTheNearestStarAbove) {
    StarBoard board;
    // Column 2 from the bottom: 0 . 1 . . 2 (a damaged board with gaps).
    board.put(2, 0, 0);
    board.put(2, 2, 1);
    board.put(2, 5, 2);
    board.put(0, 0, 3);
    board.starDown();
    EXPECT_EQ(columnOf(board, 0), "3.........");
    EXPECT_EQ(columnOf(board, 1), "012.......");
}

TEST(StarBoard, ScoreAndLabelsOfARemoval) {
    for (int n : {2, 3, 5, 10}) {
        StarBoard board;
        for (int c = 0; c < n; ++c) board.put(c, 0, kRed);
        board.put(0, 1, kBlue);
        MoveResult result = board.move(n - 1, 0, StarMode::Endless);
        ASSERT_TRUE(result.removed) << n;
        EXPECT_EQ(result.score, 5 * n * n);
        ASSERT_EQ(static_cast<int>(result.change.removed.size()), n);
        int sum = 0;
        for (int k = 0; k < n; ++k) {
            const RemovedStar& s = result.change.removed[k];
            EXPECT_EQ(s.column, k);  // visited column 0 upwards
            EXPECT_EQ(s.label, 10 * (n - k) - 5);
            EXPECT_EQ(s.particles, 3 * n);
            sum += s.label;
        }
        EXPECT_EQ(sum, 5 * n * n);
        EXPECT_EQ(board.totalStarNum(), 1);
        EXPECT_EQ(columnOf(board, 0), "0.........");
    }
}

TEST(StarBoard, MinimumGroupByMode) {
    const std::vector<std::string> pair = {"1.", "00"};
    StarBoard endless = boardOf(pair), level = boardOf(pair), lone = boardOf(pair);
    EXPECT_TRUE(endless.move(0, 0, StarMode::Endless).removed);
    EXPECT_EQ(endless.totalStarNum(), 1);
    MoveResult r = level.move(0, 0, StarMode::Level);
    EXPECT_FALSE(r.removed);
    EXPECT_EQ(r.groupSize, 2);
    EXPECT_EQ(r.score, 0);
    EXPECT_EQ(level, boardOf(pair));
    for (int c = 0; c < 2; ++c) EXPECT_FALSE(level.at(c, 0)->selected);
    EXPECT_FALSE(lone.move(0, 1, StarMode::Endless).removed);
    EXPECT_EQ(lone.move(7, 7, StarMode::Endless).groupSize, -1);
}

TEST(StarBoard, FinishTestsByMode) {
    struct Case {
        std::vector<std::string> rows;
        bool endlessDone, levelDone;
    } cases[] = {
        {{}, true, true},
        {{"0"}, true, true},
        {{"01", "10"}, true, true},
        {{"0.", "01"}, false, true},     // a vertical pair
        {{"1001"}, false, true},         // a horizontal pair
        {{"0..", "00."}, false, false},  // an L of three
        {{"2", "1", "2", "1", "2", "1", "2", "1", "2", "1"}, true, true},
        {{"1.1", ".1.", "1.1"}, true, true},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        StarBoard board = boardOf(cases[i].rows);
        EXPECT_EQ(board.isFinish(StarMode::Endless), cases[i].endlessDone) << i;
        EXPECT_EQ(board.isFinish(StarMode::Level), cases[i].levelDone) << i;
    }
}

TEST(StarBoard, EndBonusTable) {
    const int bonus[] = {2000, 1980, 1920, 1820, 1680, 1500, 1280, 1020, 720, 380, 0};
    for (int m = 0; m <= 10; ++m) EXPECT_EQ(endBonus(m), bonus[m]) << m;
    EXPECT_EQ(endBonus(11), 0);
    EXPECT_EQ(endBonus(100), 0);
}

TEST(StarBoard, ScoreByLevel) {
    const std::pair<int, int> targets[] = {{1, 1000},   {2, 2500},   {3, 5500},   {4, 8000},
                                           {10, 23000}, {11, 31000}, {12, 35000}, {20, 67000}};
    for (auto [level, target] : targets) EXPECT_EQ(getScoreByLevel(level), target) << level;
    EXPECT_EQ(getScoreByLevel(0), 1000);
    EXPECT_EQ(getScoreByLevel(2000000000), 2147483647);  // a strange stored level does not overflow
}

TEST(StarBoard, RandomFillColoursByLevel) {
    for (long seed = 1; seed <= 40; ++seed) {
        Rand48 rng(seed);
        StarDraw draw = [&] { return rng.lrand(); };
        for (int level = 1; level <= 5; ++level) {
            StarBoard board;
            board.createStar(level, draw);
            ASSERT_EQ(board.totalStarNum(), 100);
            int counts[kColourCount] = {};
            for (int c = 0; c < kColumns; ++c)
                for (int r = 0; r < kRows; ++r) ++counts[board.at(c, r)->colour];
            if (level <= 3) {
                EXPECT_EQ(counts[kRed], 0) << "seed " << seed << " level " << level;
                for (int colour : {kBlue, kGreen, kPurple, kYellow}) EXPECT_GT(counts[colour], 0);
            } else {
                EXPECT_GT(counts[kRed], 0) << "seed " << seed << " level " << level;
            }
        }
        // The recolour uses all five colours whatever the level.
        StarBoard early;
        early.createStar(1, draw);
        early.runStick(draw);
        int reds = 0;
        for (int c = 0; c < kColumns; ++c)
            for (int r = 0; r < kRows; ++r) reds += early.at(c, r)->colour == kRed;
        EXPECT_GT(reds, 0) << "seed " << seed;
    }
}

TEST(StarBoard, DrawToColourMapping) {
    // Draws 0, 1, 2, ... fill column 0 from the bottom, then column 1, ...
    for (int level : {3, 4}) {
        uint32_t next = 0;
        StarBoard board;
        board.createStar(level, [&] { return next++; });
        const int mod = level <= 3 ? 4 : 5;
        for (int i = 0; i < 100; ++i) {
            int k = i % mod;
            EXPECT_EQ(board.at(i / 10, i % 10)->colour, k == 0 ? kYellow : k - 1) << level << " " << i;
        }
    }
}

TEST(StarBoard, BombOnCornerAndMiddle) {
    StarBoard board = fullBoard();
    BoardChange corner = board.runBoom(0, 0);
    const std::vector<CellRef> order = {{0, 1}, {1, 0}, {1, 1}, {0, 0}};
    ASSERT_EQ(corner.removed.size(), order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ((CellRef{corner.removed[i].column, corner.removed[i].row}), order[i]);
        EXPECT_EQ(corner.removed[i].particles, i + 1 < order.size() ? 9 : 0);
        EXPECT_EQ(corner.removed[i].label, 0);
    }
    EXPECT_EQ(board.totalStarNum(), 96);
    EXPECT_EQ(columnOf(board, 0).find('.'), 8u);  // columns 0 and 1 fell by two
    EXPECT_EQ(columnOf(board, 1).find('.'), 8u);
    EXPECT_EQ(columnOf(board, 2).find('.'), std::string::npos);

    StarBoard middle = fullBoard();
    EXPECT_EQ(middle.runBoom(5, 5).removed.size(), 9u);
    EXPECT_EQ(middle.totalStarNum(), 91);

    StarBoard sparse = boardOf({"0"});
    EXPECT_TRUE(sparse.runBoom(3, 3).removed.empty());
    EXPECT_EQ(sparse.totalStarNum(), 1);
}

TEST(StarBoard, ColourChange) {
    StarBoard board = boardOf({"01"});
    EXPECT_TRUE(board.setStarColor(1, 0, kBlue));
    EXPECT_EQ(board.at(1, 0)->getStarColor(), kBlue);
    EXPECT_FALSE(board.setStarColor(5, 5, kRed));
    EXPECT_FALSE(board.setStarColor(0, 0, 7));
    EXPECT_EQ(board.at(0, 0)->colour, kBlue);
}

TEST(StarBoard, PointToStar) {
    StarBoard board = boardOf({"0.", "00"});
    struct Case {
        StarPoint p;
        std::optional<CellRef> hit;
    } cases[] = {
        {{0, 105}, CellRef{0, 0}},     {{27, 132}, CellRef{0, 0}},
        {{54, 105}, CellRef{0, 0}},  // edge: column 0 first
        {{54.5f, 110}, CellRef{1, 0}}, {{10, 170}, CellRef{0, 1}},
        {{60, 170}, std::nullopt},  // empty cell
        {{10, 104}, std::nullopt},     {{-1, 120}, std::nullopt},
    };
    for (const auto& tc : cases) EXPECT_EQ(board.pointToStar(tc.p), tc.hit) << tc.p.x << "," << tc.p.y;
    // A star still on its way down is hit where it is drawn.
    auto drawn = [](int c, int r) {
        StarPoint p = StarBoard::positionOfItem(c, r);
        if (c == 0 && r == 1) p.y += 40;
        return p;
    };
    EXPECT_EQ(board.pointToStar({10, 230}), std::nullopt);
    EXPECT_EQ(board.pointToStar({10, 230}, drawn), (CellRef{0, 1}));
    EXPECT_EQ(StarBoard::positionOfItem(3, 2), (StarPoint{162, 213}));
}

TEST(StarBoard, PopFinishStarSteps) {
    // A board cleared from step s loses max(s - 4, 0) stars one by one, then the rest at once.
    for (int m : {0, 3, 7, 10, 15}) {
        StarBoard board;
        for (int i = 0; i < m; ++i) board.put(i % 10, i / 10, i % 2);
        const int start = m <= 10 ? m : 10;
        int single = 0, calls = 0;
        std::vector<RemovedStar> last;
        for (int step = start;; --step) {
            PopResult pop = board.popFinishStar(step);
            ++calls;
            if (pop.finished) {
                last = pop.removed;
                EXPECT_FALSE(pop.sound);
                break;
            }
            ASSERT_EQ(pop.removed.size(), 1u);
            EXPECT_TRUE(pop.sound);
            EXPECT_EQ(pop.removed[0].particles, 5);
            ++single;
            ASSERT_LT(calls, 20);
        }
        EXPECT_EQ(single, std::max(start - 4, 0)) << m;
        EXPECT_EQ(static_cast<int>(last.size()), m - single) << m;
        for (size_t k = 0; k < last.size(); ++k)
            EXPECT_EQ(last[k].particles, 4 * static_cast<int>(last.size() - k));
        EXPECT_EQ(board.totalStarNum(), 0);
    }
    // Columns are visited from the right: the first star popped is in the highest column.
    StarBoard board = boardOf({"0.1", "012"});
    PopResult first = board.popFinishStar(8);
    ASSERT_EQ(first.removed.size(), 1u);
    EXPECT_EQ((CellRef{first.removed[0].column, first.removed[0].row}), (CellRef{2, 0}));
    PopResult rest = board.popFinishStar(3);
    ASSERT_EQ(rest.removed.size(), 4u);
    EXPECT_EQ((CellRef{rest.removed[0].column, rest.removed[0].row}), (CellRef{2, 1}));
    EXPECT_EQ((CellRef{rest.removed[1].column, rest.removed[1].row}), (CellRef{1, 0}));
    // A one-by-one step on an empty board ends the clearing instead of hanging.
    EXPECT_TRUE(StarBoard{}.popFinishStar(9).finished);
}

TEST(StarBoard, SaveAndRestore) {
    Rand48 rng(7);
    StarBoard board;
    board.createStar(6, [&] { return rng.lrand(); });
    for (int i = 0; i < 6; ++i) {
        for (int c = 0; c < kColumns; ++c)
            if (board.move(c, 0, StarMode::Endless).removed) break;
    }
    ASSERT_LT(board.totalStarNum(), 100);
    MapStore store;
    store.setInt("row00_col", 2048);  // the 2048 board's cell stays untouched
    board.writeStarArray(store);
    EXPECT_EQ(store.flushes, 1);
    EXPECT_EQ(store.values.size(), 101u);
    EXPECT_EQ(store.getInt("row00_col"), 2048);
    EXPECT_EQ(store.values.count(StarBoard::cellKey(3, 4)), 1u);
    EXPECT_EQ(StarBoard::cellKey(3, 4), "star_row34_col");

    StarBoard restored;
    RestoreReport report = restored.readStarArray(store);
    EXPECT_TRUE(report.ok());
    EXPECT_EQ(restored, board);

    // A key never written restores a blue star; -1 leaves the cell empty.
    MapStore partial;
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r) partial.setInt(StarBoard::cellKey(c, r), r < 5 ? kGreen : -1);
    partial.values.erase(StarBoard::cellKey(4, 2));
    EXPECT_TRUE(restored.readStarArray(partial).ok());
    ASSERT_TRUE(restored.at(4, 2));
    EXPECT_EQ(restored.at(4, 2)->colour, kBlue);
    EXPECT_EQ(restored.totalStarNum(), 50);
}

TEST(StarBoard, RestoreRepairsStrangeValues) {
    MapStore store;
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r) store.setInt(StarBoard::cellKey(c, r), -1);
    store.setInt(StarBoard::cellKey(0, 0), 9);
    store.setInt(StarBoard::cellKey(0, 1), -7);
    store.setInt(StarBoard::cellKey(2, 3), kRed);  // floating, in a column otherwise empty
    StarBoard board;
    RestoreReport report = board.readStarArray(store);
    EXPECT_EQ(report.badValues, 2);
    EXPECT_TRUE(report.repacked);
    EXPECT_EQ(columnOf(board, 0), "44........");
    EXPECT_EQ(columnOf(board, 1), "3.........");
}

TEST(StarBoard, RemovalSoundsAndPraise) {
    const std::pair<int, std::vector<int>> table[] = {
        {2, {}}, {3, {}}, {4, {2}}, {5, {2, 3}}, {6, {2, 3, 5}}, {7, {2, 3, 4, 6}}, {12, {2, 3, 4, 6}},
    };
    for (const auto& [n, ticks] : table) {
        std::vector<int> sounding;
        for (int tick = 1; tick <= 20; ++tick)
            if (removalSoundAt(n, tick)) sounding.push_back(tick);
        EXPECT_EQ(sounding, ticks) << n;
    }
    EXPECT_EQ(praiseFor(4), Praise::None);
    EXPECT_EQ(praiseFor(5), Praise::Great);
    EXPECT_EQ(praiseFor(6), Praise::Great);
    EXPECT_EQ(praiseFor(7), Praise::Unbelievable);
}

TEST(StarColours, TableAndUnknownColours) {
    EXPECT_STREQ(starPicture(kBlue), "star/game/star_blue.png");
    EXPECT_STREQ(starPicture(kRed), "star/game/star_red.png");
    EXPECT_STREQ(starPicture(12), "star/game/star_yellow.png");
    EXPECT_EQ(starParticleColour(kGreen), (ParticleColour{69, 208, 90, 255}));
    EXPECT_EQ(starParticleColour(-1), (ParticleColour{255, 255, 255, 0}));
}

TEST(Rand48, MatchesTheDrand48Family) {
    for (long seed : {0L, 1L, 12345L, 987654321L}) {
        Rand48 ours(seed);
        srand48(seed);
        for (int i = 0; i < 500; ++i)
            ASSERT_EQ(static_cast<long>(ours.lrand()), lrand48()) << seed << " " << i;
        unsigned short xsubi[3];
        Rand48 again(seed);
        xsubi[0] = 0x330E;
        xsubi[1] = static_cast<unsigned short>(seed & 0xFFFF);
        xsubi[2] = static_cast<unsigned short>((seed >> 16) & 0xFFFF);
        for (int i = 0; i < 100; ++i) ASSERT_EQ(again.drand(), erand48(xsubi)) << seed << " " << i;
    }
}
