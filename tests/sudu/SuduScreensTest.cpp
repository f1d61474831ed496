// The Sudoku screens on the headless engine: winning a level, the result dialog's buttons, saved games.
#include <gtest/gtest.h>

#include <limits>

#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "hall/UIUtils.h"
#include "sudu/SuduGameOver.h"
#include "sudu/SuduGameScene.h"
#include "sudu/SuduKeys.h"
#include "sudu/SuduSelectLevel.h"
#include "tests/engine/EngineFixture.h"

using namespace ph;

namespace {

// Drives the real screens from stored settings to the result dialog. A test writes its settings
// first, then startLevel builds the scene that reads them, and win completes the board and returns
// the dialog. Both hand back null when the expected node is absent, so callers check the result.
// Settings, board and play state stay shared with the screen, which lets the tests inspect them
// directly.
class SuduScreens : public EngineTest {
  protected:
    SettingsStore& store() { return SettingsStore::getInstance(); }

    SuduGameScene* startLevel(int type, int level) {
        // The scene takes no arguments, so type and level must be in the store before createScene
        // runs.
        store().setIntegerForKey(kSuduTypeKey, type);
        store().setIntegerForKey(kSuduLevelKey, level);
        Scene* scene = start(SuduGameScene::createScene());
        return dynamic_cast<SuduGameScene*>(UIUtils::seekNodeByName(scene, "SuduGameScene"));
    }

    // Fills every other cell with the answer, then enters the last one through the digit buttons.
    SuduGameOver* win(SuduGameScene* screen) {
        GlobalFather* board = SuduGameScene::whGame(store().getIntegerForKey(kSuduTypeKey));
        // A new game selects its last empty cell, and that cell is left for the real entry.
        const int last = screen->play().selected();
        for (int k = 0; k < board->shape().cellCount(); ++k) {
            // Writing to the board directly skips the win check, so the level can only end through
            // clickNum below.
            if (k != last) board->cellAt(k).value = board->answerAt(k);
        }
        screen->clickNum(board->answerAt(last));
        return dynamic_cast<SuduGameOver*>(UIUtils::seekNodeByName(screen, "SuduGameOver"));
    }

    // Taps the middle of the node's bounds, so the press takes the same touch path as a player's.
    // A failed ASSERT leaves only this helper, and the calling test goes on.
    void press(Node* root, const std::string& name) {
        Node* n = UIUtils::seekNodeByName(root, name);
        ASSERT_NE(n, nullptr) << name;
        const Rect b = n->getWorldBoundingBox();
        tap(b.midX(), b.midY());
    }
};

}  // namespace

TEST_F(SuduScreens, CountedWinsOpenTheNextLevelOnlyFromTheHighestOne) {
    struct Case {
        int type, level, maxBefore, countBefore;
        int countAfter, maxAfter, coins;
    };
    // Every win must move the level on, but only a win on the highest opened level, below the last
    // one offered, counts and opens another. The tenth counted win sets the counter back to 0.
    const Case cases[] = {
        {kSuduFour, 1, 1, 0, 1, 2, 0},        // the highest level: counted, next opened
        {kSuduFour, 1, 5, 3, 3, 5, 0},        // an earlier level: neither
        {kSuduFour, 160, 160, 2, 2, 160, 0},  // the last level the choice offers
        {kSuduSix, 100, 100, 0, 0, 100, 0},
        {kSuduNine, 7, 7, 9, 0, 8, 20},  // the tenth counted win pays 20 coins
        {kSuduX, 3, 3, 0, 1, 4, 0},
        // a damaged counter: the top of int counts as a full one, a negative one starts again
        {kSuduX, 4, 4, std::numeric_limits<int>::max(), 0, 5, 20},
        {kSuduSix, 2, 2, -5, 1, 3, 0},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE("type " + std::to_string(tc.type) + " level " + std::to_string(tc.level));
        // Each row needs a fresh engine and store, so the loop calls SetUp and TearDown itself, on
        // top of gtest's own calls around the test body.
        SetUp();
        // Both values must be stored before the win, which reads and updates them.
        store().setIntegerForKey(suduMaxLevelKey(tc.type), tc.maxBefore);
        store().setIntegerForKey(kSuduWinCountKey, tc.countBefore);
        SuduGameOver* over = win(startLevel(tc.type, tc.level));
        ASSERT_NE(over, nullptr);
        EXPECT_EQ(store().getIntegerForKey(kSuduWinCountKey), tc.countAfter);
        EXPECT_EQ(store().getIntegerForKey(suduMaxLevelKey(tc.type)), tc.maxAfter);
        EXPECT_EQ(store().getIntegerForKey(kGoldCoinKey), tc.coins);
        // The stored level moves on even where no new level opens: after 160 it is 161.
        EXPECT_EQ(store().getIntegerForKey(kSuduLevelKey), tc.level + 1);
        // A finished level leaves its own number under the continue key.
        EXPECT_EQ(store().getIntegerForKey(suduContinueKey(tc.type, tc.level)), tc.level);
        // The dialog names the level just won, although the stored level has already moved on.
        EXPECT_EQ(UIUtils::seek<Text>(over, "level")->getString(), std::to_string(tc.level));
        TearDown();
    }
}

TEST_F(SuduScreens, BestTimeKeepsTheSmallerOfTwoAndShowsTheTime) {
    struct Case {
        int storedBest, expected;
    };
    // The run takes 90 s each time: it beats 120, loses to 60, and replaces 0, which means no best
    // time yet.
    for (const Case tc : {Case{120, 90}, Case{60, 60}, Case{0, 90}}) {
        SetUp();
        // A saved game at 89 s; one more second on the clock makes the completion time 90 s.
        store().setIntegerForKey(suduContinueKey(kSuduFour, 2), kSuduContinued);
        store().setIntegerForKey(suduTimeKey(kSuduFour, 2), 89);
        store().setIntegerForKey(suduBestTimeKey(kSuduFour, 2), tc.storedBest);
        SuduGameScene* screen = startLevel(kSuduFour, 2);
        // The 61 frames must bring exactly one tick, which the next line makes sure of before the
        // win.
        frames(61);
        ASSERT_EQ(screen->play().totalSeconds(), 90);
        SuduGameOver* over = win(screen);
        ASSERT_NE(over, nullptr);
        EXPECT_EQ(store().getIntegerForKey(suduTimeKey(kSuduFour, 2)), 90);
        EXPECT_EQ(store().getIntegerForKey(suduBestTimeKey(kSuduFour, 2)), tc.expected) << tc.storedBest;
        // The dialog shows the time of this run, 90 s, even when the stored best is 60.
        EXPECT_EQ(UIUtils::seek<Text>(over, "usetime")->getString(), "01:30");
        TearDown();
    }
}

TEST_F(SuduScreens, NextOnTheLastLevelDoesNothing) {
    store().setIntegerForKey(suduMaxLevelKey(kSuduFour), 160);
    SuduGameOver* over = win(startLevel(kSuduFour, 160));
    ASSERT_NE(over, nullptr);
    Scene* before = SceneDirector::getInstance().getRunningScene();
    press(over, "over_next");
    // Gives a scene change time to take effect, so that an unwanted one would be seen.
    frames(2);
    EXPECT_EQ(SceneDirector::getInstance().getRunningScene(), before);
}

TEST_F(SuduScreens, AgainRestartsWithTheGivensOnly) {
    SuduGameOver* over = win(startLevel(kSuduSix, 1));
    ASSERT_NE(over, nullptr);
    press(over, "over_again");
    frames(1);
    // The screen is looked up again from the running scene, because the one that was won has been
    // replaced.
    auto* screen = dynamic_cast<SuduGameScene*>(
        UIUtils::seekNodeByName(SceneDirector::getInstance().getRunningScene(), "SuduGameScene"));
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->play().ended());
    EXPECT_EQ(screen->play().totalSeconds(), 0);
    const GlobalFather* board = SuduGameScene::whGame(kSuduSix);
    // The win stored level 2 as the next one, so the button has to go back to level 1.
    EXPECT_EQ(board->level(), 1);
    // A cell may hold a value exactly when it is a given, which catches both leftover entries and
    // lost givens.
    for (int k = 0; k < 36; ++k) EXPECT_EQ(board->cellAt(k).value != 0, board->cellAt(k).given) << k;
}

TEST_F(SuduScreens, NextContinuesASavedGameOfTheNextLevel) {
    // With level 4 already open, winning level 1 must not lower the highest level to 2.
    store().setIntegerForKey(suduMaxLevelKey(kSuduX), 4);
    store().setIntegerForKey(suduContinueKey(kSuduX, 2), kSuduContinued);
    store().setIntegerForKey(suduTimeKey(kSuduX, 2), 42);
    SuduGameOver* over = win(startLevel(kSuduX, 1));
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(store().getIntegerForKey(suduMaxLevelKey(kSuduX)), 4);
    press(over, "over_next");
    frames(1);
    auto* screen = dynamic_cast<SuduGameScene*>(
        UIUtils::seekNodeByName(SceneDirector::getInstance().getRunningScene(), "SuduGameScene"));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(SuduGameScene::whGame(kSuduX)->level(), 2);
    // 42 s shows that the saved game was resumed; a fresh start would show 0.
    EXPECT_EQ(screen->play().totalSeconds(), 42);
}

TEST_F(SuduScreens, DamagedSaveKeepsTheGivensAndDropsStrangeValues) {
    // Level 1 of 4 x 4: [0][0] is empty, [0][1] holds the given 2.
    store().setIntegerForKey(suduContinueKey(kSuduFour, 1), kSuduContinued);
    // 12 is no digit of a 4 x 4 board, so the blank must stay empty and a log line must say so.
    store().setIntegerForKey(suduCellKey(kSuduFour, 0, 0, 1), 12);
    // This entry is in range but lies on a given, so the 2 from the table has to win.
    store().setIntegerForKey(suduCellKey(kSuduFour, 0, 1, 1), 4);
    // A valid digit on a blank is restored even though another cell of the same save is damaged.
    store().setIntegerForKey(suduCellKey(kSuduFour, 0, 3, 1), 4);
    // Empties the log, so the lines taken below come from this start alone.
    Log::take();
    startLevel(kSuduFour, 1);
    const GlobalFather* board = SuduGameScene::whGame(kSuduFour);
    EXPECT_EQ(board->cell(0, 0).value, 0);
    EXPECT_EQ(board->cell(0, 1).value, 2);
    EXPECT_EQ(board->cell(0, 3).value, 4);
    const auto lines = Log::take();
    // find returns end() when the line is missing. The whole text is compared, so rewording the
    // message breaks this check.
    EXPECT_NE(
        std::find(lines.begin(), lines.end(), "sudoku: saved cell [0][0] of level 1 holds 12; left empty"),
        lines.end());
}

TEST_F(SuduScreens, MissingLevelFallsBackToTheLevelChoice) {
    store().setIntegerForKey(kSuduTypeKey, kSuduNine);
    // Nine has no level 101, so the game screen cannot be built.
    store().setIntegerForKey(kSuduLevelKey, 101);
    Scene* scene = start(SuduGameScene::createScene());
    EXPECT_EQ(UIUtils::seekNodeByName(scene, "SuduGameScene"), nullptr);
    // The fallback sits in the scene that createScene returned, so no second scene change is
    // needed.
    EXPECT_NE(UIUtils::seekNodeByName(scene, "SuduSelectLevel"), nullptr);
}

TEST_F(SuduScreens, ShippedLayoutsHoldTheWidgetsTheScreensUse) {
    struct Wanted {
        const char* name;
        // False asks only that a node of this name exists; true also requires it to be a Button.
        bool isButton;
    };
    struct Layout {
        const char* file;
        std::vector<Wanted> widgets;
    };
    const Layout layouts[] = {
        {"publicPopup/sudu/suduLayerNode.csb",
         {{"game_1", true}, {"game_2", true}, {"game_3", true}, {"game_4", true}, {"back", true}}},
        {"suduHall/suduLelLayer.csb",
         {{"hall_bg_1", false},
          {"ScrollView_2", false},
          {"Panel_4", false},
          {"Text_1", false},
          {"Text_2", false},
          {"Text_3", false},
          {"Text_4", false}}},
        {"suduGame/tipsNode.csb",
         {{"Text_1", false},
          {"Text_2", false},
          {"tips_back", true},
          {"tips_coin", true},
          {"tips_shiping", true}}},
    };
    for (const auto& layout : layouts) {
        // The RefPtr keeps the tree alive while the raw pointers found in it are checked.
        RefPtr<Node> root = LayoutLoader::createNode(layout.file);
        ASSERT_TRUE(root) << layout.file << ": " << LayoutLoader::lastError();
        for (const auto& w : layout.widgets) {
            Node* n = UIUtils::seekNodeByName(root, w.name);
            ASSERT_NE(n, nullptr) << layout.file << " " << w.name;
            if (w.isButton) {
                EXPECT_NE(dynamic_cast<Button*>(n), nullptr) << layout.file << " " << w.name;
            }
        }
    }
    // The scroll view is checked apart from the table, whose flag can only ask for buttons.
    RefPtr<Node> lel = LayoutLoader::createNode("suduHall/suduLelLayer.csb");
    EXPECT_NE(dynamic_cast<ScrollView*>(UIUtils::seekNodeByName(lel, "ScrollView_2")), nullptr);
    // The level buttons sit up to y = 2830 + half a button in the panel.
    EXPECT_GE(UIUtils::seekNodeByName(lel, "Panel_4")->getContentSize().height, 2870);
}

TEST_F(SuduScreens, SelectionAndConflictsShowFromTheFirstFrame) {
    auto picture = [](SuduGameScene* s, int k) {
        auto* bg = dynamic_cast<Sprite*>(UIUtils::seekNodeByName(s, "cell_" + std::to_string(k)));
        // A missing node or one that is not a Sprite gives a text that matches no picture, so the
        // test fails with a readable message instead of using a null pointer.
        return bg ? bg->getTexture() : std::string("<none>");
    };
    // Level 1 of 4 x 4: [0][1] holds the given 2, so a continued 2 at [0][0] conflicts with it.
    const struct {
        bool continued;
        int savedAt00;
    } cases[] = {{false, 0}, {true, 2}};
    for (const auto& c : cases) {
        // Both keys are written in each round, since the rounds share one store and the second
        // must not depend on the first.
        store().setIntegerForKey(suduContinueKey(kSuduFour, 1), c.continued ? kSuduContinued : 0);
        store().setIntegerForKey(suduCellKey(kSuduFour, 0, 0, 1), c.savedAt00);
        SuduGameScene* s = startLevel(kSuduFour, 1);
        ASSERT_NE(s, nullptr);
        // This is the last blank, [3][3], so the selection picture and the conflict picture fall
        // on different cells.
        const int selected = s->play().selected();
        ASSERT_GE(selected, 0);
        // No frames are run after startLevel and nothing is tapped, so the picture must already be
        // set by the start itself.
        EXPECT_EQ(picture(s, selected), "suduGame/select1.png") << "continued " << c.continued;
        const int at00 = SuduGameScene::whGame(kSuduFour)->shape().index(0, 0);
        if (c.continued) {
            EXPECT_EQ(picture(s, at00), "suduGame/red.png");
        }
    }
}
