// The line-connecting screens in the headless engine: the table's first-start copy, drawing by touch,
// the clock with pause, the win, the level without data and the menus.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "flow/CFlowGameLayer.h"
#include "flow/CFlowSelectSectionLayer.h"
#include "flow/CFlowWinLayer.h"
#include "flow/CMydata.h"
#include "flow/FlowGlobals.h"
#include "flow/FlowLevelTable.h"
#include "flow/FlowSelectLevelLayer.h"
#include "flow/FlowSolver.h"
#include "hall/UIUtils.h"
#include "tests/engine/EngineFixture.h"

using namespace ph;

namespace {

// Cells are numbered row by row from 0, so on the 5 by 5 board 13 is row 2, column 3, and the pair
// 13,11 lies in one row with cell 12 between.
const char* const kLevel0_1 = "13,11;21,24;19,20;8,6;10,14";
// level0_1's only covering.
const std::vector<std::vector<int>> kSolution0_1 = {
    {13, 12, 11}, {21, 22, 23, 24}, {19, 18, 17, 16, 15, 20}, {8, 7, 6}, {10, 5, 0, 1, 2, 3, 4, 9, 14}};

// Gives the tests a way to open a level as the menus do, draw on it with touches and read back
// labels and log lines. The level to play travels through the globals whichGame, persentLevel,
// kindIndex and sectionIndex.
class FlowScreensTest : public EngineTest {
  protected:
    // The globals outlive a test, so they go back to the first level of the first size each time;
    // otherwise a test would start from the level its predecessor chose.
    void SetUp() override {
        EngineTest::SetUp();
        whichGame = 0;
        persentLevel = 1;
        kindIndex = 0;
        sectionIndex = 1;
    }

    // The play screen of size s, level L, on a store that holds the table.
    CFlowGameLayer* play(int size, int level) {
        // The order matters: the table and the user data have to be in the store, and the globals
        // set, before create(), which takes no arguments and so can learn the level only from
        // them.
        CMydata().isHaveSaveFile();
        CFlowSelectSectionLayer::initUserData();
        whichGame = size;
        persentLevel = level;
        FlowSelectLevelLayer::changeIndex(size, level);
        auto scene = Scene::create();
        auto layer = CFlowGameLayer::create();
        // A failed create() comes back as null, which the callers turn into a test failure with
        // ASSERT_TRUE before they touch the layer.
        if (!layer) return nullptr;
        CFlowGameLayer* raw = layer.get();
        scene->addChild(layer);
        start(scene);
        // The scene holds the layer; the returned pointer is only borrowed and must not be used
        // once that scene is gone.
        return raw;
    }

    // One drag over the cells: down on the first, a move over each, up on the last.
    static void drag(const CFlowGameLayer* layer, const std::vector<int>& cells) {
        // Takes the board side from the layer, so the same cell number lands on the right spot for
        // every board size. The list must not be empty, because front() and back() are read
        // without a check.
        auto at = [&](int cell) {
            Vec2 p;
            flowCellCentre(layer->boardSide(), 540, 960, cell, p.x, p.y);
            return p;
        };
        EventDispatcher& events = EventDispatcher::getInstance();
        events.dispatchTouch(TouchPhase::Began, at(cells.front()));
        for (int cell : cells) {
            events.dispatchTouch(TouchPhase::Moved, at(cell));
            frames(1);
        }
        events.dispatchTouch(TouchPhase::Ended, at(cells.back()));
        frames(1);
    }

    static std::string text(Node* root, const char* name) {
        auto* label = dynamic_cast<Label*>(UIUtils::seekNodeByName(root, name));
        return label ? label->getString() : "<none>";
    }

    static bool logged(const std::string& part) {
        for (const auto& line : Log::lines())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
};

}  // namespace

TEST_F(FlowScreensTest, FirstStartWritesTheTableOnceAndAllOfIt) {
    SettingsStore& store = SettingsStore::getInstance();
    const uint64_t before = store.writeCount();
    CMydata().isHaveSaveFile();
    // 399 level values, one for each table key, plus the table flag and the sound flag make 401.
    // The difference is taken because the store may have counted writes before this test.
    EXPECT_EQ(store.writeCount() - before, 401u);
    EXPECT_TRUE(store.getBoolForKey(kFlowHaveTableKey));
    EXPECT_TRUE(store.getBoolForKey(kFlowSoundKey));
    EXPECT_EQ(store.getStringForKey("level0_1"), kLevel0_1);
    EXPECT_FALSE(store.hasKey("level3_15"));
    for (int g = 0; g < kFlowGroups; ++g)
        for (int t = 1; t <= kFlowTablesPerGroup; ++t)
            if (isFlowTableKey(g, t)) {
                EXPECT_EQ(store.getStringForKey(flowLevelKey(g, t)), CMydata::tableValue(flowLevelKey(g, t)));
            }
    const uint64_t second = store.writeCount();
    CMydata().isHaveSaveFile();
    // With the flag set and no value missing, a second start must not write at all, not even the
    // same values again.
    EXPECT_EQ(store.writeCount(), second);
}

TEST_F(FlowScreensTest, AnUnreadableTableWritesNothingAndTheNextStartWritesIt) {
    SettingsStore& store = SettingsStore::getInstance();
    FileUtils::getInstance().setAssetRoot(PH_SOURCE_DIR "/tests/flow");  // no flow/levels.txt there
    CMydata().isHaveSaveFile();
    // hasKey is asked rather than the value, since the flag must be absent, not just false: a flag
    // set without a table would make the next start look like a repair instead of a first copy.
    EXPECT_FALSE(store.hasKey(kFlowHaveTableKey));
    EXPECT_FALSE(store.hasKey("level0_1"));
    EXPECT_TRUE(logged("cannot be read"));
    FileUtils::getInstance().setAssetRoot(PH_SOURCE_DIR "/assets");
    CMydata().isHaveSaveFile();
    EXPECT_EQ(store.getStringForKey("level0_1"), kLevel0_1);
}

TEST_F(FlowScreensTest, MissingValuesUnderASetFlagAreWrittenAgain) {
    SettingsStore& store = SettingsStore::getInstance();
    store.setBoolForKey(kFlowHaveTableKey, true);
    store.setBoolForKey(kFlowSoundKey, false);  // the player's choice stays
    store.setStringForKey("level0_1", kLevel0_1);
    store.setStringForKey("level0_2", "");  // an empty value counts as missing
    const uint64_t before = store.writeCount();
    CMydata().isHaveSaveFile();
    // Of the 399 values only level0_1 is present and filled, which leaves 398 to write. Neither
    // flag is written again, or the count would be higher and the sound choice could be lost.
    EXPECT_EQ(store.writeCount() - before, 398u);
    EXPECT_FALSE(store.getBoolForKey(kFlowSoundKey));
    EXPECT_EQ(store.getStringForKey("level0_2"), CMydata::tableValue("level0_2"));
    EXPECT_EQ(store.getStringForKey("level3_100"), "45,64;10,66;24,76;25,13;69,22;67,33;68,60");
    EXPECT_TRUE(logged("398 level values were missing"));
}

TEST_F(FlowScreensTest, ADragJoinsAPairWithOneConnectSound) {
    CFlowGameLayer* layer = play(0, 1);
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->pairs(), stringToIntarry(kLevel0_1));
    // Empties the list of sounds played while the screen opened, so that the next call returns
    // only what the drag caused.
    AudioPlayer::getInstance().takeEffects();
    drag(layer, {13, 12, 11});
    EXPECT_EQ(AudioPlayer::getInstance().takeEffects(), std::vector<std::string>{"music/connect.wav"});
    // Three of 25 cells are covered: 3 * 100 / 25 = 12 percent. That this equals the middle cell's
    // number is chance.
    EXPECT_EQ(text(layer, "flow_coverage"), "12");
    // A cell's coloured square carries the cell number as its tag, and the line piece on it the
    // number plus 100, hence 12 and 112.
    auto* square = dynamic_cast<Sprite*>(layer->getChildByTag(12));
    ASSERT_TRUE(square);
    EXPECT_EQ(square->getTexture(), "game_online/rect0.png");
    auto* piece = dynamic_cast<Sprite*>(layer->getChildByTag(112));
    ASSERT_TRUE(piece);
    EXPECT_EQ(piece->getTexture(), "game_online/line0_0.png");
    EXPECT_FLOAT_EQ(piece->getRotation(), 90);  // across
    // Touching the ball again erases the path and its pictures.
    Vec2 ball;
    flowCellCentre(5, 540, 960, 11, ball.x, ball.y);
    tap(ball.x, ball.y);
    frames(1);
    EXPECT_EQ(layer->getChildByTag(12), nullptr);
    EXPECT_EQ(layer->getChildByTag(112), nullptr);
    EXPECT_EQ(text(layer, "flow_coverage"), "0");
}

TEST_F(FlowScreensTest, ADamagedStoredLevelFallsBackToTheDataFile) {
    CMydata().isHaveSaveFile();
    // The text parses into two pairs, but 99 is off a 5 by 5 board, whose last cell is 24. So it
    // is the check against the board that has to reject it, not the parser.
    SettingsStore::getInstance().setStringForKey("level0_1", "13,11;99,1");
    CFlowGameLayer* layer = play(0, 1);
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->pairs(), stringToIntarry(kLevel0_1));
    EXPECT_TRUE(logged("\"level0_1\" holds \"13,11;99,1\""));
}

TEST_F(FlowScreensTest, SolvingRaisesTheMaximumOnceAndOpensTheWinDialog) {
    CFlowGameLayer* layer = play(0, 1);
    ASSERT_TRUE(layer);
    // Four seconds at 60 frames each. The drags add 25 moves and 5 releases, 30 frames or half a
    // second, so the clock is past 4 when the level is won.
    frames(60 * 4);
    for (const auto& path : kSolution0_1) drag(layer, path);
    SettingsStore& store = SettingsStore::getInstance();
    // The stored maximum is the highest open level, not the highest one won: winning level 1 makes
    // it 2.
    EXPECT_EQ(store.getIntegerForKey("flow_five_max_level"), 2);
    EXPECT_EQ(store.getIntegerForKey(kFlowWinCountKey), 1);
    EXPECT_TRUE(layer->board().locked());
    CFlowWinLayer* dialog = nullptr;
    for (const auto& child : layer->getChildren())
        if (auto* d = dynamic_cast<CFlowWinLayer*>(child.get())) dialog = d;
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->getLocalZOrder(), 8);
    EXPECT_EQ(dialog->getLevelNumber(), 1);
    const int seconds = layer->seconds();
    EXPECT_GE(seconds, 4);
    frames(120);
    EXPECT_EQ(layer->seconds(), seconds);  // the clock stopped at the win

    // The maximum already stands at 2, so this win opens nothing new, and the win counter, which
    // pays for progress only, stays at 1.
    CFlowGameLayer* again = play(0, 1);  // the same level won again counts nothing
    for (const auto& path : kSolution0_1) drag(again, path);
    EXPECT_TRUE(again->board().locked());
    EXPECT_EQ(store.getIntegerForKey("flow_five_max_level"), 2);
    EXPECT_EQ(store.getIntegerForKey(kFlowWinCountKey), 1);

    // "over_back" leads to the level choice of the size, where level 2 is now open.
    Node* back = UIUtils::seekNodeByName(again, "over_back");
    ASSERT_TRUE(back);
    const Rect box = back->getWorldBoundingBox();
    tap(box.midX(), box.midY());
    // Gives the change of scene time to finish, so that the running scene is the level choice and
    // holds that one layer.
    frames(60 * 2);
    Scene* scene = SceneDirector::getInstance().getRunningScene();
    ASSERT_TRUE(scene && scene->getChildrenCount() == 1);
    Node* choice = scene->getChildren()[0].get();
    ASSERT_TRUE(dynamic_cast<FlowSelectLevelLayer*>(choice));
    EXPECT_TRUE(UIUtils::seekNodeByName(choice, "flow_level_2"));
    EXPECT_FALSE(UIUtils::seekNodeByName(choice, "flow_level_3"));
}

TEST_F(FlowScreensTest, AWinCounterAtTheTopOfIntDoesNotWrap) {
    CFlowGameLayer* layer = play(0, 1);
    ASSERT_TRUE(layer);
    SettingsStore& store = SettingsStore::getInstance();
    // One more win would overflow a signed int, which is undefined in C++ and in practice gives a
    // negative number; the dialog would not see that as past ten, and the 0 expected below would
    // not appear.
    store.setIntegerForKey(kFlowWinCountKey, std::numeric_limits<int>::max());
    for (const auto& path : kSolution0_1) drag(layer, path);
    ASSERT_TRUE(layer->board().locked());
    EXPECT_EQ(store.getIntegerForKey("flow_five_max_level"), 2);
    // The dialog takes a counter past ten as a full one: it pays and starts again from 0.
    EXPECT_EQ(store.getIntegerForKey(kFlowWinCountKey), 0);
}

TEST_F(FlowScreensTest, PauseStopsTheClockAndContinueStartsItAgain) {
    CFlowGameLayer* layer = play(1, 3);
    ASSERT_TRUE(layer);
    // The 5 frames beyond three seconds keep the reading away from the moment the clock ticks
    // over, where a rounding error could change the result.
    frames(60 * 3 + 5);
    EXPECT_EQ(layer->seconds(), 3);
    // Despite its name, replay() opens the pause dialog here and leaves the level as it is; the
    // clock goes on from 3 after the dialog closes.
    layer->replay();
    Node* dialog = layer->getChildByName("flow_pause_dialog");
    ASSERT_TRUE(dialog);
    frames(60 * 5);
    EXPECT_EQ(layer->seconds(), 3);
    auto* resume = dynamic_cast<Button*>(UIUtils::seekNodeByName(dialog, "flow_continue"));
    ASSERT_TRUE(resume);
    const Rect box = resume->getWorldBoundingBox();
    tap(box.midX(), box.midY());
    frames(1);
    EXPECT_EQ(layer->getChildByName("flow_pause_dialog"), nullptr);
    frames(60 * 2 + 5);
    EXPECT_EQ(layer->seconds(), 5);
    EXPECT_EQ(text(layer, "flow_time"), "00:05");
}

TEST_F(FlowScreensTest, TheEmptyPositionSaysSoAndOpensTheNextLevel) {
    CFlowGameLayer* layer = play(0, 75);
    ASSERT_TRUE(layer);
    // Each group holds 20 levels of a size, so level 75 is in group (75 - 1) / 20 = 3 at position
    // 74 % 20 + 1 = 15, the one key without data.
    EXPECT_EQ(kindIndex, 3);
    EXPECT_EQ(sectionIndex, 15);
    EXPECT_TRUE(layer->pairs().empty());
    EXPECT_TRUE(layer->getChildByName("flow_no_level"));
    // Opening the empty level is enough to open level 76, as it can't be won and would otherwise
    // block the way. It doesn't count as a win.
    EXPECT_EQ(SettingsStore::getInstance().getIntegerForKey("flow_five_max_level"), 76);
    EXPECT_EQ(SettingsStore::getInstance().getIntegerForKey(kFlowWinCountKey), 0);
    drag(layer, {12, 13});
    EXPECT_EQ(layer->board().converNum(), 0);
    // A board without pairs has nothing left to join, yet it must not pass for a solved one.
    EXPECT_FALSE(layer->board().locked());
}

TEST_F(FlowScreensTest, NextAfterTheLastLevelShowsTheSizeChoice) {
    CFlowGameLayer* layer = play(0, 80);
    ASSERT_TRUE(layer);
    FlowPaths paths;
    // The stored solution of the level's table key.
    const std::string key = flowLevelKey(kindIndex, sectionIndex);
    ASSERT_EQ(key, "level3_20");
    std::string solutions;
    {
        // Inside this block the variable hides the fixture's function text().
        auto text = FileUtils::getInstance().getStringFromFile("flow/solutions.txt");
        ASSERT_TRUE(text);
        solutions = *text;
    }
    const size_t at = solutions.find(key + " ");
    ASSERT_NE(at, std::string::npos);
    // A line holds the key, a second field and the paths, parted by spaces. The inner find stops
    // after the key, the outer one after the second field, and + 1 steps onto the first path.
    const size_t fields = solutions.find(' ', solutions.find(' ', at) + 1) + 1;
    ASSERT_TRUE(parseFlowPaths(solutions.substr(fields, solutions.find('\n', fields) - fields), paths));
    for (const auto& path : paths) drag(layer, path);
    ASSERT_TRUE(layer->board().locked());
    // Winning the last level stores 81, one past the end, so whoever reads the maximum has to
    // limit it to 80.
    EXPECT_EQ(SettingsStore::getInstance().getIntegerForKey("flow_five_max_level"), 81);
    Node* next = UIUtils::seekNodeByName(layer, "over_next");
    ASSERT_TRUE(next);
    const Rect box = next->getWorldBoundingBox();
    tap(box.midX(), box.midY());
    frames(60 * 2);
    Scene* scene = SceneDirector::getInstance().getRunningScene();
    ASSERT_TRUE(scene);
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    auto* sizes = dynamic_cast<CFlowSelectSectionLayer*>(scene->getChildren()[0].get());
    ASSERT_TRUE(sizes);
    auto* reached = dynamic_cast<LabelAtlas*>(UIUtils::seekNodeByName(sizes, "flow_max_0"));
    ASSERT_TRUE(reached);
    EXPECT_EQ(reached->getString(), "80");  // 81 is stored, the progress reads 80
    EXPECT_EQ(persentLevel, 80);
}

TEST_F(FlowScreensTest, LevelChoiceOpensLevelsUpToTheMaximum) {
    CMydata().isHaveSaveFile();
    CFlowSelectSectionLayer::initUserData();
    SettingsStore::getInstance().setIntegerForKey("flow_six_max_level", 6);
    whichGame = 1;
    auto scene = Scene::create();
    auto layer = FlowSelectLevelLayer::create();
    ASSERT_TRUE(layer);
    Node* raw = layer.get();
    scene->addChild(layer);
    start(scene);
    for (int level = 1; level <= 80; ++level) {
        const std::string id = std::to_string(level);
        // Each level shows up under exactly one of the two names, with the stored maximum itself
        // still open.
        EXPECT_EQ(UIUtils::seekNodeByName(raw, "flow_level_" + id) != nullptr, level <= 6) << level;
        EXPECT_EQ(UIUtils::seekNodeByName(raw, "flow_locked_" + id) != nullptr, level > 6) << level;
    }
    Node* newest = UIUtils::seekNodeByName(raw, "flow_new");
    ASSERT_TRUE(newest);
    EXPECT_EQ(newest->getParent()->getName(), "flow_level_6");
    EXPECT_TRUE(UIUtils::seekNodeByName(raw, "Text_2")->isVisible());
    EXPECT_FALSE(UIUtils::seekNodeByName(raw, "Text_1")->isVisible());
    // Choosing 6 by 6 level 5 plays table key level0_25.
    static_cast<FlowSelectLevelLayer*>(raw)->menuCallback(5);
    EXPECT_EQ(persentLevel, 5);
    EXPECT_EQ(kindIndex, 0);
    EXPECT_EQ(sectionIndex, 25);
}

TEST_F(FlowScreensTest, ChangeIndexOfBothScreens) {
    // Size 2 starts after 2 * 20 = 40 positions, and level 23 is the third of group 1, which gives
    // 43.
    FlowSelectLevelLayer::changeIndex(2, 23);
    EXPECT_EQ(kindIndex, 1);
    EXPECT_EQ(sectionIndex, 43);
    CFlowWinLayer::changeIndex(0, 81);  // past the last level: unchanged
    EXPECT_EQ(kindIndex, 1);
    EXPECT_EQ(sectionIndex, 43);
    // Both screens write the same two globals. Size 3 gives 3 * 20 + 1 = 61; the group stays 1, so
    // only the section proves that the call took effect.
    CFlowWinLayer::changeIndex(3, 21);
    EXPECT_EQ(kindIndex, 1);
    EXPECT_EQ(sectionIndex, 61);
}
