// The number puzzle's screens in the headless engine: home marks, number scales, swipes after the solve,
// a damaged or missing level, strange stored values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hall/UIUtils.h"
#include "hr/HRGameLayer.h"
#include "hr/HRGameScene.h"
#include "hr/HRGlobals.h"
#include "hr/HRSelectLevel.h"
#include "hr/HRSettings.h"
#include "tests/engine/EngineFixture.h"

using namespace ph;

namespace {

class HRScreensTest : public EngineTest {
  protected:
    void TearDown() override {
        // The play scene is a shared instance that outlives a single test, so it is dropped before
        // the engine fixture is torn down.
        HRGameScene::clear();
        EngineTest::TearDown();
    }
    // Starts the play screen of level `level` of size n; null when it cannot be built.
    HRGameLayer* play(int n, int level) {
        // The scene takes its size and level from the stored settings, so both are written before
        // it is built. clear() drops the scene of an earlier call; without it getInstance() could
        // hand back the old board.
        auto& s = SettingsStore::getInstance();
        s.setIntegerForKey("hr_which_game", n);
        s.setIntegerForKey("hr_at_present_level", level);
        HRGameScene::clear();
        HRGameScene* content = HRGameScene::getInstance();
        if (!content) return nullptr;
        auto scene = Scene::create();
        scene->addChild(RefPtr<Node>(content));
        start(scene);
        return content->getGameLayer();
    }
    static HRGridItem* tile(HRGameLayer* l, int c, int r) {
        // The name holds the column, then the row counted from the bottom. The cast gives null
        // when the node found is not a grid item.
        return dynamic_cast<HRGridItem*>(
            UIUtils::seekNodeByName(l, "tile_" + std::to_string(c) + "_" + std::to_string(r)));
    }
    // This game's log lines (the source asset folder has no pictures, so those are logged too).
    static std::vector<std::string> ours() {
        std::vector<std::string> out;
        for (const auto& line : Log::lines()) {
            // rfind with position 0 matches only at the start of the line, so this is a prefix
            // test.
            if (line.rfind("number puzzle", 0) == 0) out.push_back(line);
        }
        return out;
    }
    // World centre of cell (c, r) of a play layer at (25, 220).
    static Vec2 cell(HRGameLayer* l, int c, int r) {
        // With a side of 490 and n = 3 a cell is about 163.3 wide, so cell (1, 0) has its centre
        // at about (270, 301.7).
        const float side = l->boardSide() / float(l->getSize());
        return Vec2(25 + (float(c) + 0.5f) * side, 220 + (float(r) + 0.5f) * side);
    }
};

}  // namespace

TEST_F(HRScreensTest, TilesOnTheirHomesTurnGoldAfterASwipe) {
    HRGameLayer* l = play(3, 1);  // 1 2 3 / 4 _ 6 / 7 5 8
    ASSERT_TRUE(l);
    EXPECT_EQ(hrgameLayer, l);
    EXPECT_EQ(tile(l, 1, 0)->getNum(), 5);
    // The empty cell is the middle one, (1, 1). Swiping up from the 5 below it moves the 5 there,
    // which is its home.
    l->onSwipe(cell(l, 1, 0), cell(l, 1, 0) + Vec2(0, 100));
    EXPECT_EQ(tile(l, 1, 1)->getNum(), 5);
    EXPECT_EQ(tile(l, 1, 1)->getLabel()->getColor(), HRGridItem::kHomeColor);
    EXPECT_EQ(tile(l, 2, 0)->getLabel()->getColor(), Color3B::WHITE);  // 8, not home yet
    // The cell the 5 left is now the empty one, and it shows no number.
    EXPECT_EQ(tile(l, 1, 0)->getLabel()->getString(), "");
    EXPECT_EQ(l->getMoves(), 1);
}

TEST_F(HRScreensTest, SwipesAfterTheSolveAreIgnored) {
    HRGameLayer* l = play(3, 1);
    ASSERT_TRUE(l);
    l->onSwipe(cell(l, 1, 0), cell(l, 1, 0) + Vec2(0, 100));
    // The first swipe left 7 _ 8 in the bottom row, so moving the 8 left solves the board.
    l->onSwipe(cell(l, 2, 0), cell(l, 2, 0) - Vec2(100, 0));
    ASSERT_TRUE(l->hadOver());
    // On a running game this would push the 8 back to the right. The solved state and the count of
    // 2 show that the swipe did nothing.
    l->onSwipe(cell(l, 1, 0), cell(l, 1, 0) + Vec2(100, 0));
    EXPECT_TRUE(l->hadOver());
    EXPECT_EQ(l->getMoves(), 2);
}

TEST_F(HRScreensTest, NumbersShrinkOnLargeBoards) {
    // Indexed by n - 3: full size up to 6, then 0.65 for 7, 0.55 for 8 and 0.45 for both 9 and 10.
    const float expected[] = {1, 1, 1, 1, 0.65f, 0.55f, 0.45f, 0.45f};
    for (int n = 3; n <= 10; ++n) {
        HRGameLayer* l = play(n, 1);
        ASSERT_TRUE(l) << n;
        EXPECT_FLOAT_EQ(tile(l, 0, 0)->getLabel()->getScale(), expected[n - 3]) << n;
        // The board keeps its width of 490 at every size, so a tile shrinks from about 163.3 at
        // size 3 to 49 at size 10.
        EXPECT_FLOAT_EQ(tile(l, 0, 0)->getContentSize().width, 490.0f / float(n));
    }
}

TEST_F(HRScreensTest, ALevelThatCannotBeLoadedGivesNoScreenAndOneLine) {
    struct Case {
        const char* name;
        int n, level;
        const char* line;
    };
    const Case cases[] = {
        {"beyond the file", 3, 101,
         "cannot load level 101 from hrLeltext/level_set_3.txt: level 101 is not 1 to 100"},
        {"level 0", 4, 0, "cannot load level 0 from hrLeltext/level_set_4.txt"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the count below covers this one attempt.
        Log::clear();
        EXPECT_EQ(play(c.n, c.level), nullptr) << c.name;
        const auto lines = ours();
        // Exactly one line: a failed load must not be reported again by the layers above it. The
        // assert also guards the lines[0] below.
        ASSERT_EQ(lines.size(), 1u) << c.name << ": " << ::testing::PrintToString(lines);
        EXPECT_NE(lines[0].find(c.line), std::string::npos) << lines[0];
    }
    FileUtils::getInstance().setAssetRoot(PH_SOURCE_DIR "/tests/hr");  // no level files here
    Log::clear();
    EXPECT_EQ(play(5, 1), nullptr);
    ASSERT_EQ(ours().size(), 1u);
    EXPECT_NE(ours()[0].find("level_set_5.txt: the file is missing"), std::string::npos);
}

TEST_F(HRScreensTest, AStrangeStoredSizeIsLoggedAndPlayedAsThree) {
    // 42 is not a size from 3 to 10, so the screen falls back to 3 instead of refusing to open.
    HRGameLayer* l = play(42, 1);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->getSize(), 3);
    bool logged = false;
    for (const auto& line : Log::lines())
        logged |= line.find("\"hr_which_game\" holds 42") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(HRScreensTest, LevelItemsStandInRowsOfFive) {
    EXPECT_EQ(HRSelectLevel::itemPosition(1), Vec2(50, 1750));
    // Columns are 100 apart and rows 90, counted down from the top. Level 23 has index 22, so
    // column 2 and row 4: x = 50 + 200 = 250 and y = 1750 - 360 = 1390.
    EXPECT_EQ(HRSelectLevel::itemPosition(23), Vec2(250, 1390));
    EXPECT_EQ(HRSelectLevel::itemPosition(100), Vec2(450, 40));
}
