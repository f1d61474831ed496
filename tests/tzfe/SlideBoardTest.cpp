// The classic 2048 board: slides, new tiles, game over, turns, undo history, bomb and reorder.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "tests/tzfe/BoardText.h"
#include "tzfe/SlideBoard.h"

using tzfe::Cell;
using tzfe::Point;
using tzfe::Rand48;
using tzfe::SlideBoard;
using tzfe::SlideDir;
using tzfe::SlideHistory;

namespace {

constexpr double kW = 540;

SlideBoard board(const std::vector<std::string>& rows, SlideHistory* h) {
    SlideBoard b(static_cast<int>(rows.size()), h);
    tzfe::test::fillFromRows(rows, [&](int x, int y, int v) { b.set(x, y, v); });
    return b;
}

// The cell at position i of line a, read from the side the tiles move towards.
Cell lineCell(SlideDir dir, int n, int a, int i) {
    switch (dir) {
        case SlideDir::Left:
            return {i, a};
        case SlideDir::Right:
            return {n - 1 - i, a};
        case SlideDir::Down:
            return {a, i};
        case SlideDir::Up:
            return {a, n - 1 - i};
    }
    return {};
}

const char* dirName(SlideDir d) {
    switch (d) {
        case SlideDir::Left:
            return "left";
        case SlideDir::Right:
            return "right";
        case SlideDir::Down:
            return "down";
        case SlideDir::Up:
            return "up";
    }
    return "?";
}

constexpr SlideDir kDirs[] = {SlideDir::Left, SlideDir::Right, SlideDir::Down, SlideDir::Up};

}  // namespace

// Each line is written from the side the tiles move towards; it is tried in every direction and
// every line of the board, alone on the board.
TEST(SlideBoard, LinesSlideAndMergeFromTheDestinationSide) {
    struct Case {
        std::vector<int> in, out;
        int gain, result;
    };
    const Case cases[] = {
        {{4, 4, 8, 8}, {8, 16, 0, 0}, 24, 1},
        {{2, 2, 2, 2}, {4, 4, 0, 0}, 8, 1},
        {{2, 0, 2, 0}, {4, 0, 0, 0}, 4, 1},
        {{2, 2, 2, 0}, {4, 2, 0, 0}, 4, 1},
        {{2, 4, 2, 4}, {2, 4, 2, 4}, 0, 0},
        {{0, 0, 0, 2}, {2, 0, 0, 0}, 0, 2},
        {{0, 2, 0, 4}, {2, 4, 0, 0}, 0, 2},
        {{8, 4, 4, 0}, {8, 8, 0, 0}, 8, 1},
        {{4, 0, 0, 4}, {8, 0, 0, 0}, 8, 1},
        {{0, 0, 0, 0}, {0, 0, 0, 0}, 0, 0},
        {{2, 2, 4, 4, 8}, {4, 8, 8, 0, 0}, 12, 1},
        {{0, 2, 0, 2, 0, 2}, {4, 2, 0, 0, 0, 0}, 4, 1},
        {{2, 2, 4, 4, 8, 8}, {4, 8, 16, 0, 0, 0}, 28, 1},
        {{2, 4, 8, 16, 32, 64}, {2, 4, 8, 16, 32, 64}, 0, 0},
    };
    for (const Case& c : cases) {
        const int n = static_cast<int>(c.in.size());
        for (SlideDir dir : kDirs) {
            for (int a = 0; a < n; ++a) {
                SCOPED_TRACE(::testing::Message()
                             << "case " << (&c - cases) << " " << dirName(dir) << " line " << a);
                SlideHistory h;
                SlideBoard b(n, &h);
                for (int i = 0; i < n; ++i) {
                    const Cell at = lineCell(dir, n, a, i);
                    b.set(at.x, at.y, c.in[static_cast<size_t>(i)]);
                }
                const tzfe::SlideCells before = b.cells();
                EXPECT_EQ(b.slide(dir), c.result);
                EXPECT_EQ(b.lastGain(), c.gain);
                EXPECT_EQ(b.score(), c.gain);
                for (int i = 0; i < n; ++i) {
                    const Cell at = lineCell(dir, n, a, i);
                    EXPECT_EQ(b.at(at.x, at.y), c.out[static_cast<size_t>(i)]) << "position " << i;
                }
                if (c.result == 0) {
                    EXPECT_EQ(b.cells(), before);
                }
            }
        }
    }
}

TEST(SlideBoard, ResultOfABoardCombinesItsLines) {
    SlideHistory h;
    // One row merges, another only moves: a merge wins.
    SlideBoard merged = board({". . . 2", ". . . .", ". . . .", "2 2 . ."}, &h);
    EXPECT_EQ(merged.leftRowAdd(), 1);
    EXPECT_EQ(tzfe::test::toRows(merged, 4),
              (std::vector<std::string>{"2 . . .", ". . . .", ". . . .", "4 . . ."}));
    // Moves only.
    SlideBoard moved = board({". . . 2", ". . . .", ". . . .", ". 4 . ."}, &h);
    EXPECT_EQ(moved.rightRowAdd(), 2);
    EXPECT_EQ(moved.rightRowAdd(), 0);
}

TEST(SlideBoard, ScoreAddsEveryMergeAndSaturates) {
    SlideHistory h;
    SlideBoard b = board({". . . .", ". . . .", "2 2 4 4", "8 8 . ."}, &h);
    b.setScore(100);
    EXPECT_EQ(b.leftRowAdd(), 1);
    EXPECT_EQ(b.lastGain(), 4 + 8 + 16);
    EXPECT_EQ(b.score(), 128);
    EXPECT_EQ(b.leftRowAdd(), 0);
    EXPECT_EQ(b.score(), 128);
    b.setScore(INT_MAX - 1);
    b.set(0, 3, 64);
    b.set(1, 3, 64);
    b.leftRowAdd();
    EXPECT_EQ(b.score(), INT_MAX);
}

TEST(SlideBoard, LargestTilesDoNotMergeSoNothingOverflows) {
    SlideHistory h;
    SlideBoard b(4, &h);
    b.set(0, 0, tzfe::kMaxTile);
    b.set(1, 0, tzfe::kMaxTile);
    EXPECT_EQ(b.leftRowAdd(), 0);
    EXPECT_EQ(b.at(0, 0), tzfe::kMaxTile);
    EXPECT_EQ(b.score(), 0);
}

TEST(SlideBoard, ReadGridKeepsTilesAndEmptiesDamage) {
    SlideHistory h;
    SlideBoard b(4, &h);
    const int saved[16] = {2, 4, 0, -2, 3, 1, INT_MAX, 1 << 30, 2048, 6, 0, 0, 0, 0, 0, 8};
    EXPECT_EQ(b.readGrid([&](int x, int y) { return saved[x * 4 + y]; }), 5);
    const int expected[16] = {2, 4, 0, 0, 0, 0, 0, 1 << 30, 2048, 0, 0, 0, 0, 0, 0, 8};
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y) EXPECT_EQ(b.at(x, y), expected[x * 4 + y]) << x << "," << y;
}

TEST(SlideBoard, NewTileGoesIntoAnEmptyCellAsTwoOrFour) {
    SlideHistory h;
    // The only empty cell is chosen every time.
    SlideBoard full = board({"2 4 2 4", "4 2 4 2", "2 4 . 4", "4 2 4 2"}, &h);
    Rand48 rng(5);
    auto c = full.randomCreateGridItem(rng);
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(*c, (Cell{2, 1}));
    EXPECT_TRUE(full.at(2, 1) == 2 || full.at(2, 1) == 4);
    EXPECT_FALSE(full.randomCreateGridItem(rng).has_value());

    // Over many empty boards: about one 4 in ten, and every cell is used.
    int fours = 0;
    int hits[6][6] = {};
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) {
        SlideBoard b(6, &h);
        const auto at = b.randomCreateGridItem(rng);
        ASSERT_TRUE(at.has_value());
        EXPECT_EQ(b.tileCount(), 1);
        ++hits[at->x][at->y];
        fours += b.at(at->x, at->y) == 4;
    }
    EXPECT_GT(fours, draws * 8 / 100);
    EXPECT_LT(fours, draws * 12 / 100);
    for (auto& col : hits)
        for (int count : col) EXPECT_GT(count, draws / 36 / 2);
}

TEST(SlideBoard, GameOverNeedsAFullBoardWithoutEqualNeighbours) {
    struct Case {
        std::vector<std::string> rows;
        bool over;
    };
    const Case cases[] = {
        {{"2 4 2 4", "4 2 4 2", "2 4 2 4", "4 2 4 2"}, true},
        {{"2 4 2 4", "4 2 4 2", "2 4 2 4", "4 2 2 8"}, false},  // equal in a row
        {{"2 4 2 4", "4 2 4 2", "2 4 8 4", "4 2 8 2"}, false},  // equal in a column
        {{"2 4 2 4", "4 2 4 2", "2 4 2 4", "4 2 4 ."}, false},  // an empty cell
        {{"2 4 2 4 2", "4 2 4 2 4", "2 4 2 4 2", "4 2 4 2 4", "2 4 2 4 2"}, true},
        {{"2 4 2 4 .", "4 2 4 2 .", "2 4 2 4 .", "4 2 4 2 .", ". . . . ."}, false},
    };
    for (const Case& c : cases) {
        SlideHistory h;
        EXPECT_EQ(board(c.rows, &h).isGameOver(), c.over) << c.rows.back();
    }
}

TEST(SlideBoard, SwipeDirectionHasNoMinimumLength) {
    struct Case {
        Point start, end;
        SlideDir dir;
    };
    const Case cases[] = {
        {{200, 400}, {200, 400}, SlideDir::Down},  // a touch that ends where it began
        {{200, 400}, {100, 410}, SlideDir::Left},
        {{200, 400}, {300, 390}, SlideDir::Right},
        {{200, 400}, {204, 401}, SlideDir::Left},  // under 5 pixels to the right still counts as left
        {{200, 400}, {206, 401}, SlideDir::Right},
        {{200, 400}, {201, 300}, SlideDir::Down},
        {{200, 400}, {201, 500}, SlideDir::Up},
        {{200, 400}, {200, 404}, SlideDir::Down},
        {{200, 400}, {200, 406}, SlideDir::Up},
        {{200, 400}, {250, 450}, SlideDir::Up},  // a diagonal is vertical
    };
    for (const Case& c : cases)
        EXPECT_EQ(SlideBoard::swipeDirection(c.start, c.end), c.dir) << c.end.x << "," << c.end.y;
    EXPECT_TRUE(SlideBoard::inBoard({25, 200}, kW));
    EXPECT_TRUE(SlideBoard::inBoard({515, 690}, kW));
    EXPECT_FALSE(SlideBoard::inBoard({24, 300}, kW));
    EXPECT_FALSE(SlideBoard::inBoard({300, 691}, kW));
}

TEST(SlideBoard, TurnPlaysSoundsAddsTilesAndEndsOnlyAfterAStillSlide) {
    SlideHistory h;
    Rand48 rng(11);
    const Point start{300, 400};
    const Point left{100, 400};

    SlideBoard merge = board({". . . .", ". . . .", ". . . .", "2 2 . ."}, &h);
    auto t = merge.touchTurn(start, left, kW, rng);
    EXPECT_EQ(t.result, 1);
    EXPECT_EQ(t.sound, tzfe::kMergeSound);
    EXPECT_EQ(t.gain, 4);
    EXPECT_TRUE(t.newTile.has_value());
    EXPECT_EQ(merge.tileCount(), 2);

    SlideBoard move = board({". . . .", ". . . .", ". . . .", ". . . 2"}, &h);
    t = move.touchTurn(start, left, kW, rng);
    EXPECT_EQ(t.result, 2);
    EXPECT_EQ(t.sound, tzfe::kMoveSound);
    EXPECT_EQ(t.gain, 0);
    EXPECT_EQ(move.tileCount(), 2);

    // A still slide on a 5 x 5 board whose lower-left corner is stuck but with room elsewhere.
    SlideBoard stuck = board({". . . . .", "2 4 2 4 .", "4 2 4 2 .", "2 4 2 4 .", "4 2 4 2 ."}, &h);
    t = stuck.touchTurn(start, left, kW, rng);
    EXPECT_EQ(t.result, 0);
    EXPECT_TRUE(t.sound.empty());
    EXPECT_FALSE(t.newTile.has_value());
    EXPECT_FALSE(t.gameOver);

    // The move that fills the last cell leaves a board with no move, yet only the next still slide ends it.
    SlideBoard last = board({"2 4 2 4", "4 2 4 2", "2 4 2 8", ". 8 16 32"}, &h);
    t = last.touchTurn(start, left, kW, rng);
    EXPECT_EQ(t.result, 2);
    ASSERT_TRUE(t.newTile.has_value());
    EXPECT_EQ(*t.newTile, (Cell{3, 0}));
    EXPECT_TRUE(last.isGameOver());
    EXPECT_FALSE(t.gameOver);
    t = last.touchTurn(start, left, kW, rng);
    EXPECT_EQ(t.result, 0);
    EXPECT_TRUE(t.gameOver);
}

TEST(SlideBoard, EveryTouchShiftsTheHistoryAndClearsBackPresses) {
    SlideHistory h;
    Rand48 rng(3);
    SlideBoard b = board({"2 4 2 4", "4 2 4 2", "2 4 2 4", "4 2 4 8"}, &h);
    const auto first = b.cells();
    b.pressBack(false);
    EXPECT_EQ(b.backPresses(), 1);
    // A slide that changes nothing still records the board.
    auto t = b.touchTurn({100, 300}, {100, 300}, kW, rng);
    EXPECT_EQ(t.result, 0);
    EXPECT_EQ(h.steps[0], first);
    EXPECT_EQ(b.backPresses(), 0);
    // So does a bomb use.
    b.armBomb();
    t = b.touchTurn({30, 205}, {30, 205}, kW, rng);
    EXPECT_TRUE(t.bombUsed);
    EXPECT_EQ(h.steps[1], first);
    EXPECT_EQ(h.steps[0], first);
    EXPECT_EQ(b.at(0, 0), 0);
}

// Undo walks back only through positions of the game being played: a new board of a size does not
// restore what the last game of that size left in the shared history.
TEST(SlideBoard, UndoWalksBackOnlyThroughThisGamesPositions) {
    SlideHistory h;
    Rand48 rng(21);
    const Point start{300, 400};
    {
        SlideBoard last = board({". . . .", ". . . .", ". . . .", "2 . 4 ."}, &h);
        last.touchTurn(start, {100, 400}, kW, rng);
        last.touchTurn(start, {300, 600}, kW, rng);
        last.touchTurn(start, {300, 200}, kW, rng);
        EXPECT_EQ(h.kept, 3);
    }

    SlideBoard b(4, &h);
    b.initGrid();
    b.randomCreateGridItem(rng);
    const auto oneTile = b.cells();
    b.touchTurn(start, {300, 200}, kW, rng);
    const auto afterFirst = b.cells();
    b.touchTurn(start, {100, 400}, kW, rng);
    const int score = b.score();

    EXPECT_EQ(b.pressBack(true), 1);
    EXPECT_EQ(b.cells(), afterFirst);
    EXPECT_EQ(b.pressBack(true), 2);
    EXPECT_EQ(b.cells(), oneTile);
    EXPECT_EQ(b.pressBack(true), 0);  // step 3 is the last game's: not restored, no prop spent
    EXPECT_EQ(b.cells(), oneTile);
    EXPECT_EQ(b.pressBack(true), 0);
    EXPECT_EQ(b.score(), score);
    EXPECT_EQ(h.steps[0], afterFirst);  // undo leaves the history alone

    // Without a prop a press only counts, so the next one reaches further back.
    b.touchTurn(start, {300, 200}, kW, rng);
    const auto before = b.cells();
    EXPECT_EQ(b.pressBack(false), 0);
    EXPECT_EQ(b.cells(), before);
    EXPECT_EQ(b.pressBack(true), 2);
    EXPECT_EQ(b.cells(), afterFirst);
}

// A continued game in a new process: the history holds nothing of it yet, so undo never empties the board.
TEST(SlideBoard, UndoAfterAContinueNeverRestoresTheEmptyStart) {
    SlideHistory h;
    Rand48 rng(4);
    SlideBoard b = board({"2 4 8 16", ". . . .", ". . 2 .", ". . . 4"}, &h);
    const auto saved = b.cells();
    EXPECT_EQ(b.pressBack(true), 0);
    EXPECT_EQ(b.cells(), saved);
    b.touchTurn({300, 400}, {100, 400}, kW, rng);
    EXPECT_EQ(b.pressBack(true), 1);
    EXPECT_EQ(b.cells(), saved);
    EXPECT_EQ(b.pressBack(true), 0);
    EXPECT_EQ(b.cells(), saved);
    EXPECT_GT(b.tileCount(), 0);
}

// The process-wide histories are shared by every board of a size, and each board starts them again.
TEST(SlideBoard, ProcessWideHistoryOutlivesBoardsButNotTheirGames) {
    ASSERT_EQ(tzfe::slideHistory(3), nullptr);
    tzfe::SlideHistory* five = tzfe::slideHistory(5);
    ASSERT_NE(five, nullptr);
    EXPECT_NE(five, tzfe::slideHistory(4));
    Rand48 rng(8);
    {
        SlideBoard first(5);
        first.randomCreateGridItem(rng);
        const auto before = first.cells();
        first.touchTurn({300, 400}, {100, 400}, kW, rng);
        EXPECT_EQ(five->steps[0], before);
        EXPECT_EQ(five->kept, 1);
    }
    SlideBoard second(5);
    EXPECT_EQ(five->kept, 0);
    second.initGrid();
    second.randomCreateGridItem(rng);
    const auto oneTile = second.cells();
    second.touchTurn({300, 400}, {300, 400}, kW, rng);
    EXPECT_EQ(second.pressBack(true), 1);
    EXPECT_EQ(second.cells(), oneTile);
    EXPECT_EQ(second.pressBack(true), 0);
    EXPECT_EQ(second.cells(), oneTile);
    *tzfe::slideHistory(5) = {};
}

TEST(SlideBoard, BombMapsPointsToCellsByTruncation) {
    struct Case {
        int n;
        Point p;
        bool onBoard;
        Cell cell;
    };
    // Cell sizes: 122.5 (4), 98 (5), 81.67 (6).
    const Case cases[] = {
        {4, {25, 200}, true, {0, 0}},
        {4, {24, 199}, true, {0, 0}},  // just left of and below the board: still column 0, row 0
        {4, {-97, 78}, true, {0, 0}},  // less than one cell outside
        {4, {-98, 200}, false, {}},    // (−98 − 25) / 122.5 < −1
        {4, {147.4, 322.4}, true, {0, 0}},
        {4, {147.5, 322.5}, true, {1, 1}},
        {4, {514.9, 689.9}, true, {3, 3}},
        {4, {515, 300}, false, {}},
        {4, {300, 690}, false, {}},
        {5, {123, 298}, true, {1, 1}},
        {5, {514, 689}, true, {4, 4}},
        {6, {106.7, 281.7}, true, {1, 1}},
        {6, {106.6, 281.6}, true, {0, 0}},
        {6, {514, 689}, true, {5, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.n << " at " << c.p.x << "," << c.p.y);
        const auto cell = tzfe::bombCell(c.p, kW, c.n);
        ASSERT_EQ(cell.has_value(), c.onBoard);
        if (cell) {
            EXPECT_EQ(*cell, c.cell);
        }
    }
    EXPECT_FALSE(tzfe::bombCell({std::nan(""), 300}, kW, 4).has_value());
    EXPECT_FALSE(tzfe::bombCell({1e300, 300}, kW, 4).has_value());
}

TEST(SlideBoard, BombRemovesATileAndStaysArmedOnAnEmptyCell) {
    SlideHistory h;
    Rand48 rng(4);
    SlideBoard b = board({". . . .", ". . . .", ". . 8 .", "2 . . 4"}, &h);
    b.armBomb();
    // An empty cell: nothing removed, still armed.
    auto r = b.useBoom({150, 210}, kW, rng);
    EXPECT_TRUE(r.onBoard);
    EXPECT_FALSE(r.removed);
    EXPECT_TRUE(b.bombArmed());
    // Off the board: nothing, still armed.
    r = b.useBoom({600, 300}, kW, rng);
    EXPECT_FALSE(r.onBoard);
    EXPECT_TRUE(b.bombArmed());
    // A touch while armed is a bomb use, not a slide.
    auto t = b.touchTurn({300, 300}, {320, 340}, kW, rng);  // cell [2][1]
    EXPECT_TRUE(t.bombUsed);
    EXPECT_TRUE(t.bomb.removed);
    EXPECT_FALSE(b.bombArmed());
    EXPECT_EQ(tzfe::test::toRows(b, 4),
              (std::vector<std::string>{". . . .", ". . . .", ". . . .", "2 . . 4"}));
    EXPECT_EQ(b.score(), 0);

    // The only tile: removed and one new tile put in at once.
    SlideBoard lone = board({". . . .", ". 16 . .", ". . . .", ". . . ."}, &h);
    lone.armBomb();
    r = lone.useBoom({160, 460}, kW, rng);
    EXPECT_TRUE(r.removed);
    ASSERT_TRUE(r.newTile.has_value());
    EXPECT_EQ(lone.tileCount(), 1);
    EXPECT_NE(lone.at(1, 2), 16);
}

TEST(SlideBoard, KeysSlideLikeSwipesButNotWhileTheBombIsArmed) {
    SlideHistory h;
    Rand48 rng(6);
    SlideBoard b = board({". . . .", ". . . .", ". . . .", "2 2 . ."}, &h);
    b.armBomb();
    const auto before = b.cells();
    auto t = b.keyTurn(SlideDir::Right, rng);
    EXPECT_TRUE(t.ignored);
    EXPECT_EQ(b.cells(), before);
    EXPECT_EQ(h.steps[0], tzfe::SlideCells{});
    b.disarmBomb();
    t = b.keyTurn(SlideDir::Right, rng);
    EXPECT_EQ(t.result, 1);
    EXPECT_EQ(b.at(3, 0), 4);
    EXPECT_EQ(h.steps[0], before);
}

TEST(SlideBoard, ReorderDealsByTheSecondItRunsIn) {
    SlideHistory h;
    Rand48 rng(1);
    const SlideBoard start = board({"2 4 8 16", ". . 32 .", "64 . . 2", "4 . 128 256"}, &h);
    for (long second : {0L, 1767052800L, 1767052801L}) {
        SCOPED_TRACE(second);
        SlideBoard a = start, b = start;
        a.reorder(rng, second);
        rng.seed48(12345);  // whatever came before, the reseed decides
        b.reorder(rng, second);
        EXPECT_EQ(a.cells(), b.cells());

        // Against the C library: each draw is the first output after srand48(second).
        srand48(second);
        const long r = lrand48();
        std::vector<int> rest, dealt;
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 4; ++y) rest.push_back(start.at(x, y));
        while (!rest.empty()) {
            const size_t at = static_cast<size_t>(r) % rest.size();
            dealt.push_back(rest[at]);
            rest.erase(rest.begin() + static_cast<long>(at));
        }
        for (int x = 0, i = 0; x < 4; ++x)
            for (int y = 0; y < 4; ++y, ++i) EXPECT_EQ(a.at(x, y), dealt[static_cast<size_t>(i)]);
        EXPECT_EQ(a.score(), start.score());
    }
}
