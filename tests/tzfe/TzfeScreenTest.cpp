// The 2048 play screens headless: arrow keys, the bomb's prop count, and the score labels.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "engine/AudioPlayer.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "hall/UIUtils.h"
#include "tests/tzfe/BoardText.h"
#include "tzfe/GameScene_1.h"
#include "tzfe/TzfeKeys.h"

using tzfe::GameScene_1;
using tzfe::SlideBoard;

namespace {

// Drives the classic 2048 screen without a window: a saved game is written to the settings store,
// the scene opens on it, and synthetic keys and touches are followed by one frame of the main
// loop. Results are read from the board, the labels, the log and the store. The director, store,
// log and audio recording are singletons shared by all tests, so SetUp has to bring them back to a
// known state. Saved values must be stored before continueGame, because the screen is opened on
// them.
class TzfeScreen : public ::testing::Test {
  protected:
    void SetUp() override {
        ph::Log::setEcho(false);
        ph::Log::clear();
        ph::SceneDirector::getInstance().reset();
        ph::SettingsStore::getInstance().openInMemory();
        ph::AudioPlayer::getInstance().clearRecording();
        ph::FileUtils::getInstance().setAssetRoot(PH_ASSET_BUILD_DIR);
    }
    void TearDown() override { ph::SceneDirector::getInstance().reset(); }

    ph::SettingsStore& store() { return ph::SettingsStore::getInstance(); }

    // Saves a 4 x 4 game (rows top to bottom) and opens the classic screen on it.
    GameScene_1* continueGame(const std::vector<std::string>& rows, int score = 0) {
        // Mode 200 is the 4 x 4 board with save index 1, hence the "_1" endings of the keys below.
        store().setIntegerForKey("game_mode", 200);
        store().setBoolForKey("is_game_continue_1", true);
        store().setIntegerForKey("currentSore_1", score);
        // The last string is the bottom row, y = 0, so "2 2 . 4" puts the 4 at cell (3, 0).
        tzfe::test::fillFromRows(
            rows, [&](int x, int y, int v) { store().setIntegerForKey(tzfe::cellKey(4, x, y), v); });
        auto& d = ph::SceneDirector::getInstance();
        d.runWithScene(GameScene_1::createScene());
        frames(1);
        auto* layer = dynamic_cast<GameScene_1*>(d.getRunningScene()->getChildByName("GameScene_1"));
        // An ASSERT cannot be used in a function that returns a value, so callers must check the
        // returned pointer for null themselves.
        EXPECT_NE(layer, nullptr);
        return layer;
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) ph::SceneDirector::getInstance().mainLoop(1.0f / 60);
    }
    static void key(ph::KeyCode k) {
        // Press and release both go out before the frame runs, so each call counts as one complete
        // key stroke.
        ph::EventDispatcher::getInstance().dispatchKey(k, true);
        ph::EventDispatcher::getInstance().dispatchKey(k, false);
        frames(1);
    }
    static void touch(float x1, float y1, float x2, float y2) {
        ph::EventDispatcher::getInstance().dispatchTouch(ph::TouchPhase::Began, {x1, y1});
        ph::EventDispatcher::getInstance().dispatchTouch(ph::TouchPhase::Ended, {x2, y2});
        frames(1);
    }

    // The screen's board equals `expected` but for exactly one new tile in a cell empty there.
    static void expectSlidPlusOneTile(const SlideBoard& shown, const SlideBoard& expected) {
        int added = 0;
        for (int x = 0; x < 4; ++x) {
            for (int y = 0; y < 4; ++y) {
                if (shown.at(x, y) == expected.at(x, y)) continue;
                // A differing cell must have been empty after the slide. A tile that moved wrongly
                // or merged to another value therefore fails here instead of passing as the new
                // one.
                EXPECT_EQ(expected.at(x, y), 0) << x << "," << y;
                EXPECT_TRUE(shown.at(x, y) == 2 || shown.at(x, y) == 4);
                ++added;
            }
        }
        EXPECT_EQ(added, 1);
    }
};

}  // namespace

TEST_F(TzfeScreen, ArrowKeysAndWasdSlideTheBoard) {
    GameScene_1* s = continueGame({". . . .", ". . . .", ". . . .", "2 2 . 4"});
    ASSERT_NE(s, nullptr);
    struct Step {
        ph::KeyCode key;
        tzfe::SlideDir dir;
    };
    const Step steps[] = {{ph::KeyCode::Left, tzfe::SlideDir::Left},  {ph::KeyCode::Up, tzfe::SlideDir::Up},
                          {ph::KeyCode::D, tzfe::SlideDir::Right},    {ph::KeyCode::S, tzfe::SlideDir::Down},
                          {ph::KeyCode::A, tzfe::SlideDir::Left},     {ph::KeyCode::W, tzfe::SlideDir::Up},
                          {ph::KeyCode::Right, tzfe::SlideDir::Right}};
    for (const Step& st : steps) {
        // This is a copy: the slide is predicted on it while the screen's own board waits for the
        // key.
        SlideBoard expected = s->board();
        // A direction that moves nothing is skipped, since expectSlidPlusOneTile would demand a
        // new tile. Which steps are skipped depends on where the earlier tiles landed.
        if (expected.slide(st.dir) == tzfe::kSlideNothing) continue;
        key(st.key);
        expectSlidPlusOneTile(s->board(), expected);
        // The store must match after every move, not just on leaving the screen.
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 4; ++y)
                EXPECT_EQ(store().getIntegerForKey(tzfe::cellKey(4, x, y)), s->board().at(x, y));
    }
    // With the exit dialog open, keys do nothing.
    key(ph::KeyCode::Back);
    const auto before = s->board().cells();
    key(ph::KeyCode::Left);
    key(ph::KeyCode::Down);
    EXPECT_EQ(s->board().cells(), before);
}

TEST_F(TzfeScreen, BombOnAnEmptyCellStaysArmedWithoutSpendingAgain) {
    store().setIntegerForKey("boom_presentation", 2);
    // The upper three rows are full, leaving three free cells in row 0. The tile added on opening
    // takes one of them, so two stay empty for the bomb to be tried on.
    GameScene_1* s = continueGame({"2 4 2 4", "4 2 4 2", "2 4 2 4", ". . . 8"});
    ASSERT_NE(s, nullptr);
    // The one new tile went into row 0; find a cell of row 0 still empty.
    int emptyX = -1;
    for (int x = 0; x < 3; ++x)
        if (s->board().at(x, 0) == 0) emptyX = x;
    ASSERT_GE(emptyX, 0);
    // Distance from one cell to the next on screen. Touches land 40 inside a cell: column 0 at 25
    // + 40 = 65, column 3 at 25 + 367.5 + 40 = 432.5.
    const float c = 122.5f;
    // An armed bomb is shown spent but stays stored until it is used, so leaving meanwhile keeps it.
    touch(60, 810, 60, 810);  // the bomb button
    EXPECT_TRUE(s->board().bombArmed());
    EXPECT_EQ(store().getIntegerForKey("boom_presentation"), 2);
    touch(60, 810, 60, 810);  // pressing again while armed costs nothing
    EXPECT_EQ(store().getIntegerForKey("boom_presentation"), 2);

    const float ex = 25 + c * static_cast<float>(emptyX) + 40, ey = 240;
    touch(ex, ey, ex, ey);
    EXPECT_TRUE(s->board().bombArmed());
    EXPECT_EQ(store().getIntegerForKey("boom_presentation"), 2);

    const auto before = s->board().cells();
    touch(25 + 3 * c + 40, 240, 25 + 3 * c + 40, 240);  // the 8
    // Hitting a tile is what disarms the bomb, clears the cell on the board and in the store, and
    // takes the stored count from 2 to 1.
    EXPECT_FALSE(s->board().bombArmed());
    EXPECT_EQ(s->board().at(3, 0), 0);
    EXPECT_EQ(before[3][0], 8);
    EXPECT_EQ(store().getIntegerForKey("row30_col"), 0);
    EXPECT_EQ(store().getIntegerForKey("boom_presentation"), 1);
}

TEST_F(TzfeScreen, ScoreLabelsShrinkAndTheBestFollowsTheScore) {
    store().setIntegerForKey("heightScore_1", 10000);
    // The merge of 2 and 2 adds 4, so 9998 becomes 10002. That passes the stored best of 10000 and
    // also takes the score from four digits to five, where the label shrinks.
    GameScene_1* s = continueGame({". . . .", ". . . .", ". . . .", "2 2 . ."}, 9998);
    ASSERT_NE(s, nullptr);
    auto* score = dynamic_cast<ph::LabelAtlas*>(s->getChildByName("score"));
    auto* best = dynamic_cast<ph::LabelAtlas*>(s->getChildByName("best"));
    ASSERT_TRUE(score && best);
    EXPECT_EQ(score->getString(), "9998");
    EXPECT_EQ(best->getString(), "10000");
    SlideBoard expected = s->board();
    ASSERT_EQ(expected.leftRowAdd(), tzfe::kSlideMerged);
    key(ph::KeyCode::Left);
    EXPECT_EQ(s->board().score(), 10002);
    EXPECT_EQ(score->getString(), "10002");
    EXPECT_FLOAT_EQ(score->getScale(), 0.75f);
    EXPECT_EQ(best->getString(), "10002");
    EXPECT_FLOAT_EQ(best->getScale(), 0.75f);
    EXPECT_EQ(store().getIntegerForKey("heightScore_1"), 10002);
    // Exactly one effect may be recorded since SetUp cleared the recording, so an extra sound on
    // opening or moving would fail too.
    EXPECT_EQ(ph::AudioPlayer::getInstance().takeEffects(), std::vector<std::string>{"tzfe_sound/merge.wav"});
}

TEST_F(TzfeScreen, DamagedSavedValuesGiveOneLogLineAndAWorkingGame) {
    GameScene_1* s = continueGame({". . . .", ". . . .", ". . . .", ". 3 -8 16"}, -5);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->board().at(1, 0), 0);
    EXPECT_EQ(s->board().at(2, 0), 0);
    EXPECT_EQ(s->board().at(3, 0), 16);
    EXPECT_EQ(s->board().score(), 0);
    // The 16 and the tile added on opening; the 3 and the -8 were read as empty.
    EXPECT_EQ(s->board().tileCount(), 2);
    int lines = 0;
    // The comparison adds 1 for each matching line. Both bad cells share one line, so three bad
    // values give two lines.
    for (const auto& l : ph::Log::lines()) lines += l.find("2048:") != std::string::npos;
    EXPECT_EQ(lines, 2);  // the cells and the score
}

TEST_F(TzfeScreen, TamperedStoredValuesShowSaneNumbersApart) {
    const struct {
        int bombs, best;
        std::string bombBadge, bestShown;
    } cases[] = {
        {-1, -50, "0", "0"},
        {1000, 2147483647, "99", "2147483647"},
        {3, 123456789, "3", "123456789"},
    };
    for (const auto& c : cases) {
        store().setIntegerForKey("boom_presentation", c.bombs);
        store().setIntegerForKey("heightScore_1", c.best);
        // Log lines pile up across the cases, so each starts from an empty log.
        ph::Log::clear();
        GameScene_1* s = continueGame({". . . .", ". . . .", ". . . .", "2 . . ."}, 1234567);
        ASSERT_NE(s, nullptr);
        auto* badge = dynamic_cast<ph::Label*>(ph::UIUtils::seekNodeByName(s, "boom_count"));
        auto* score = s->getChildByName("score");
        auto* best = dynamic_cast<ph::LabelAtlas*>(s->getChildByName("best"));
        ASSERT_TRUE(badge && score && best);
        EXPECT_EQ(badge->getString(), c.bombBadge) << c.bombs;
        EXPECT_EQ(best->getString(), c.bestShown) << c.best;
        // A seven-digit score stands beside a best of up to ten digits, which is the tightest fit
        // of these cases.
        EXPECT_FALSE(score->getWorldBoundingBox().intersects(best->getWorldBoundingBox())) << c.best;
        EXPECT_LE(best->getWorldBoundingBox().origin.x + best->getWorldBoundingBox().size.width, 540)
            << c.best;
        // Only negative values count as damage. 1000 bombs are merely shown as 99, and that must
        // not log anything.
        const bool tampered = c.bombs < 0 || c.best < 0;
        int lines = 0;
        for (const auto& l : ph::Log::lines()) lines += l.find("2048:") != std::string::npos;
        EXPECT_EQ(lines > 0, tampered) << c.bombs << " " << c.best;
    }
}

// A kill before any transaction of a move lands: the store holds the board and the score from before the
// move or from after it, never the board of one with the score of the other.
TEST_F(TzfeScreen, AKillBetweenTheTransactionsOfAMoveLeavesNoTornSave) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("ph-tzfe-torn-" + std::to_string(::getpid()));
    // The child dies before transaction k of the move. k grows until a child finishes the move and
    // exits with 3, so each gap between transactions is tried without knowing their number.
    int k = 1;
    for (;; ++k) {
        std::filesystem::remove_all(dir);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // _exit ends the child without destructors or exit handlers, so nothing is tidied up
            // or written on the way out, as in a real kill. Code 2 fails the parent's check for 0.
            if (!store().open(dir.string())) ::_exit(2);
            continueGame({". . . .", ". . . .", ". . . .", "2 2 . 4"}, 10);
            int landed = 0;
            // Set after the game has opened, so that only transactions of the move are counted.
            store().setLandingHook([&] {
                if (++landed == k) ::_exit(0);
            });
            key(ph::KeyCode::Left);
            ::_exit(3);  // the move landed in fewer than k transactions
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        if (WEXITSTATUS(status) == 3) break;
        ASSERT_EQ(WEXITSTATUS(status), 0);
        ASSERT_TRUE(store().open(dir.string()));
        const int score = store().getIntegerForKey("currentSore_1");
        // The row 2 2 . 4 slides left to 4 4, adding 4 to the score of 10. These two cells and the
        // score therefore tell the old state (2, 2, 10) from the new one (4, 4, 14).
        const int a = store().getIntegerForKey(tzfe::cellKey(4, 0, 0));
        const int b = store().getIntegerForKey(tzfe::cellKey(4, 1, 0));
        if (score == 10) {
            EXPECT_TRUE(a == 2 && b == 2)
                << "killed before transaction " << k << ": the new board, the old score";
        } else {
            EXPECT_EQ(score, 14) << "killed before transaction " << k;
            EXPECT_TRUE(a == 4 && b == 4)
                << "killed before transaction " << k << ": the old board, the new score";
        }
        // The next child is forked from a store in memory, as SetUp left it, and then opens the
        // emptied folder itself.
        store().openInMemory();
    }
    EXPECT_GE(k, 2);  // at least one kill fell inside the move
    std::filesystem::remove_all(dir);
}
