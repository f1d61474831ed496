// The star screens driven headless: the interstitial interval from the bridge, and the sound-off flag.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/AudioPlayer.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "engine/Widgets.h"
#include "hall/PlatformBridge.h"
#include "hall/UIUtils.h"
#include "star/StarGameLayer.h"
#include "star/StarGlobals.h"
#include "star/StarLevel.h"
#include "star/StarLevelGame.h"
#include "star/StarLevels.h"

namespace {

// Answers every call; the module flag (the interstitial interval) is what the test sets.
class FlagHost : public ph::BridgeHost {
  public:
    int flag = 0;
    // Returning true reports the call as handled, here and in the other overrides, so the screens
    // run without a real platform behind them.
    bool callVoid(const std::string&, const std::string&, const std::string&,
                  const std::vector<ph::BridgeArg>&) override {
        return true;
    }
    bool callBool(const std::string&, const std::string&, const std::string&,
                  const std::vector<ph::BridgeArg>&, bool& out) override {
        out = false;
        return true;
    }
    bool callInt(const std::string&, const std::string& method, const std::string&,
                 const std::vector<ph::BridgeArg>&, int& out) override {
        // Other integer calls get 0, so changing the flag alters nothing but the interval.
        out = method == "getModuleFlag" ? flag : 0;
        return true;
    }
    bool callString(const std::string&, const std::string&, const std::string&,
                    const std::vector<ph::BridgeArg>&, std::string& out) override {
        out.clear();
        return true;
    }
};

class StarScreens : public ::testing::Test {
  protected:
    // Builds a private asset folder, then points the engine at it and clears what an earlier test
    // may have left: settings, globals, cached levels, scenes, bridge calls and recorded sounds.
    // The level cache is dropped after the asset root changes, so the next read finds the file
    // written here.
    void SetUp() override {
        ph::Log::setEcho(false);
        // Process id and test name make the folder unique, so tests running side by side don't
        // write over or delete each other's files.
        root_ = std::filesystem::temp_directory_path() /
                ("star-screens-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root_ / "star");
        // Every level: three blue stars in column 0, cleared by one tap.
        std::ofstream levels(root_ / "star" / "levels.txt");
        for (int i = 0; i < star::kLevelCount; ++i) {
            // Each word is one column written from the bottom up, and 6 marks an empty cell, so
            // this is three stars of colour 0 under seven gaps.
            levels << "0006666666";
            for (int c = 1; c < 10; ++c) levels << " 6666666666";
            levels << "\n";
        }
        // Closing flushes the text to disk before a screen can read it.
        levels.close();
        std::filesystem::create_directories(root_ / "over");
        // The temporary folder replaces the whole asset root, so the shipped layout has to be
        // copied into it to be found.
        std::filesystem::copy_file(std::filesystem::path(PH_SOURCE_DIR) / "assets/over/overNode.csb",
                                   root_ / "over" / "overNode.csb");
        ph::FileUtils::getInstance().setAssetRoot(root_.string());
        ph::SettingsStore::getInstance().openInMemory();
        ph::setBridgeHost(&host_);
        star::resetGlobals();
        star::forgetLevelFile();
        ph::SceneDirector::getInstance().reset();
        ph::takeBridgeCalls();
        ph::AudioPlayer::getInstance().clearRecording();
    }
    // The scene goes first, while its host is still set. The host pointer is then cleared because
    // host_ dies with the fixture, and the cached levels are dropped so that a later test doesn't
    // play boards from a deleted folder.
    void TearDown() override {
        ph::SceneDirector::getInstance().reset();
        ph::setBridgeHost(nullptr);
        star::forgetLevelFile();
        std::filesystem::remove_all(root_);
    }
    static void frame() { ph::SceneDirector::getInstance().mainLoop(1.0f / 60); }
    // Press and release at the same point, followed by one frame so that work waiting for the main
    // loop gets a turn before the test looks.
    static void tap(float x, float y) {
        ph::EventDispatcher::getInstance().dispatchTouch(ph::TouchPhase::Began, {x, y});
        ph::EventDispatcher::getInstance().dispatchTouch(ph::TouchPhase::Ended, {x, y});
        frame();
    }
    // Taking the calls also empties the record, so each count covers just what happened since the
    // last take. The argument count is tested before args[0] is read.
    static int insertsOfSix() {
        int n = 0;
        for (const auto& call : ph::takeBridgeCalls())
            if (call.name == "xGetInsert" && call.args.size() == 1 && call.args[0].i == 6) ++n;
        return n;
    }

    std::filesystem::path root_;
    FlagHost host_;
};

TEST_F(StarScreens, InterstitialEveryNthWonLevel) {
    struct Case {
        int flag, level;
        bool insert;
    } cases[] = {{5, 5, true}, {5, 10, true}, {5, 7, false}, {0, 5, false}, {-2, 4, false}, {1, 3, true}};
    for (const auto& tc : cases) {
        // The flag and the stored level must be in place before the scene is created and run, as
        // the level is read when play starts.
        host_.flag = tc.flag;
        ph::SettingsStore::getInstance().setIntegerForKey("at_present_level", tc.level);
        ph::SceneDirector::getInstance().runWithScene(star::StarLevelGame::createScene());
        frame();
        // Drops the calls made while the scene was opening, leaving those caused by the winning
        // tap.
        ph::takeBridgeCalls();
        // The point is the middle of the bottom left star. Its group is the whole board, so this
        // one tap wins the level.
        tap(27, 132);
        EXPECT_EQ(insertsOfSix(), tc.insert ? 1 : 0) << "interval " << tc.flag << ", level " << tc.level;
        // The level moves on whether or not an interstitial was asked for.
        EXPECT_EQ(ph::SettingsStore::getInstance().getIntegerForKey("at_present_level"), tc.level + 1);
        ph::SceneDirector::getInstance().reset();
    }
}

// Plays the same board with the flag at 0 and at 1. The praise picture and the effects must follow
// the flag, while the score must come out the same both times.
TEST_F(StarScreens, SoundOffSilencesEffectsAndPraise) {
    for (int off : {0, 1}) {
        auto& store = ph::SettingsStore::getInstance();
        store.setIntegerForKey("yx_isSelect", off);
        // A saved endless board of seven greens in the bottom row: a praised group.
        store.setBoolForKey("isArchive", true);
        store.setIntegerForKey("level", 1);
        for (int c = 0; c < 10; ++c)
            for (int r = 0; r < 10; ++r)
                store.setIntegerForKey(star::StarBoard::cellKey(c, r), r == 0 ? (c < 7 ? 1 : c % 2 * 2) : -1);
        auto scene = star::StarGameLayer::createScene();
        ph::SceneDirector::getInstance().runWithScene(scene);
        frame();
        // Effects played while opening the scene are discarded, so the list taken after the tap
        // belongs to the removal.
        ph::AudioPlayer::getInstance().takeEffects();
        tap(27, 132);
        auto* layer = static_cast<star::StarGameLayer*>(scene->getChildren().front().get());
        bool praised = layer->boardView()->getChildByName("praise") != nullptr;
        auto effects = ph::AudioPlayer::getInstance().takeEffects();
        if (off) {
            EXPECT_FALSE(praised);
            EXPECT_TRUE(effects.empty());
        } else {
            EXPECT_TRUE(praised);
            EXPECT_NE(std::find(effects.begin(), effects.end(), "star/music/unbelievable.mp3"),
                      effects.end());
        }
        // Seven stars score 5 * 7 * 7 = 245, and the end bonus for three left is added on top.
        EXPECT_EQ(star::grade, 245 + star::endBonus(3));  // three stars are left: the board is finished
        ph::SceneDirector::getInstance().reset();
        // Score and other globals outlive the scene, so they are cleared or the second round would
        // start from the first one's state.
        star::resetGlobals();
    }
}

// The landing marks and score labels of a removal are shown again by later ones, but never while still on
// the board: a second removal while the first one's labels still rise shows its own.
TEST_F(StarScreens, EveryRemovalShowsItsOwnLabels) {
    auto& store = ph::SettingsStore::getInstance();
    store.setBoolForKey("isArchive", true);
    store.setIntegerForKey("level", 1);
    // Bottom row: three greens, a blue, four of colour 3, then 4 and 2; nothing above.
    const int row[10] = {1, 1, 1, 0, 3, 3, 3, 3, 4, 2};
    for (int c = 0; c < 10; ++c)
        for (int r = 0; r < 10; ++r)
            store.setIntegerForKey(star::StarBoard::cellKey(c, r), r == 0 ? row[c] : -1);
    auto scene = star::StarGameLayer::createScene();
    ph::SceneDirector::getInstance().runWithScene(scene);
    frame();
    auto* view = static_cast<star::StarGameLayer*>(scene->getChildren().front().get())->boardView();
    // Collects the texts of the score labels now on the board. A multiset is needed because two
    // removals can show the same text at once, and each copy has to be counted. The cast relies on
    // the name "star_score" being given to LabelAtlas nodes.
    auto labels = [view] {
        std::multiset<std::string> texts;
        for (const auto& child : view->getChildren())
            if (child && child->getName() == "star_score")
                texts.insert(static_cast<ph::LabelAtlas*>(child.get())->getString());
        return texts;
    };
    // Adds half a cell, 27, to the cell's corner so that the tap lands in its middle.
    auto tapCell = [](int c) {
        const star::StarPoint p = star::StarBoard::positionOfItem(c, 0);
        tap(p.x + 27, p.y + 27);
    };
    tapCell(0);
    // The labels go up by 10 per star, and 5 + 15 + 25 = 45 equals 5 * 3 * 3, the score of the
    // group.
    EXPECT_EQ(labels(), (std::multiset<std::string>{"25", "15", "5"}));
    for (int i = 0; i < 12; ++i) frame();  // the columns have closed; the labels are on their way up
    tapCell(1);                            // the four, now in columns 1 to 4
    // The second removal adds four labels of its own, 5 to 35, beside the first three. A label
    // reused too early would leave fewer than seven.
    EXPECT_EQ(labels(), (std::multiset<std::string>{"25", "15", "5", "35", "25", "15", "5"}));
    // One and a half seconds is enough for both sets to finish and leave the board.
    for (int i = 0; i < 90; ++i) frame();
    EXPECT_TRUE(labels().empty());
    // Groups of three and four score 45 and 80, and the blue, the 4 and the 2 stay behind for the
    // end bonus.
    EXPECT_EQ(star::grade, 5 * 9 + 5 * 16 + star::endBonus(3));
}

// A board finished below the target: the continue dialog while continues are left, else the lost dialog.
TEST_F(StarScreens, FailedBoardByContinuesLeft) {
    for (int revives : {1, 0}) {
        auto& store = ph::SettingsStore::getInstance();
        store.setBoolForKey("isArchive", true);
        store.setIntegerForKey("level", 1);
        store.setIntegerForKey("grade", 0);
        // A pair on a chequered bottom row: removing it leaves ten stars and no pair.
        for (int c = 0; c < 10; ++c)
            for (int r = 0; r < 10; ++r) {
                // The bottom row alternates 1 and 2, and a pair of 3s stands on column 0 in rows 1
                // and 2. With the pair gone, no two neighbours match.
                int v = r == 0 ? 1 + c % 2 : (c == 0 && r <= 2 ? 3 : -1);
                store.setIntegerForKey(star::StarBoard::cellKey(c, r), v);
            }
        // Set before the scene is created, and again in each round because resetGlobals() runs at
        // the end of the last one.
        star::starReviveNum = revives;
        auto scene = star::StarGameLayer::createScene();
        ph::SceneDirector::getInstance().runWithScene(scene);
        frame();
        // One cell of 54 above the bottom row's middle at 132, so the tap hits the lower star of
        // the pair.
        tap(27, 186);
        // Five seconds of frames let the end-of-board sequence run through to its dialog.
        for (int i = 0; i < 5 * 60; ++i) frame();
        auto* layer = static_cast<star::StarGameLayer*>(scene->getChildren().front().get());
        // The pair scores 5 * 2 * 2 = 20 and ten stars left earn no bonus, far below the 1000 that
        // level 1 asks for.
        EXPECT_EQ(star::grade, 20);
        EXPECT_EQ(layer->getChildByName("continue_dialog") != nullptr, revives > 0) << revives;
        EXPECT_EQ(layer->getChildByName("game_lost") != nullptr, revives == 0) << revives;
        // The back lock is held under either dialog.
        EXPECT_TRUE(star::starBackLock);
        ph::SceneDirector::getInstance().reset();
        star::resetGlobals();
    }
}

}  // namespace

TEST_F(StarScreens, LevelMapShowsLocksAndKeepsTheMarkerOffTheNextLevel) {
    ph::FileUtils::getInstance().setAssetRoot(PH_ASSET_BUILD_DIR);  // the drawn pictures, for their sizes
    for (int highest : {1, 2, 6, 40}) {
        ph::SettingsStore::getInstance().setIntegerForKey("star_max_level", highest);
        auto scene = star::StarLevel::createScene();
        ASSERT_TRUE(scene);
        ph::SceneDirector::getInstance().runWithScene(scene);
        frame();
        // Finds a level's button by node name. The result is null when no such node exists or it
        // isn't a Button, which is why open and locked are asserted before use.
        auto button = [&](int level) {
            return dynamic_cast<ph::Button*>(
                ph::UIUtils::seekNodeByName(scene.get(), "level_" + std::to_string(level)));
        };
        ph::Button* open = button(highest);
        ph::Button* locked = button(highest + 1);
        ASSERT_TRUE(open && locked) << highest;
        // The highest level reached is open and the one after it is locked, so the two must not
        // share a picture.
        EXPECT_NE(open->getNormalTexture(), locked->getNormalTexture())
            << "level " << highest + 1 << " looks open";
        for (const char* name : {"avatar", "level_marker"}) {
            ph::Node* n = ph::UIUtils::seekNodeByName(scene.get(), name);
            ASSERT_NE(n, nullptr) << name;
            // Boxes are compared in world space because the nodes may have different parents.
            EXPECT_FALSE(n->getWorldBoundingBox().intersects(locked->getWorldBoundingBox()))
                << name << " covers level " << highest + 1;
            // Level 1 has no level before it, so there is no button to compare with.
            if (highest > 1) {
                EXPECT_FALSE(n->getWorldBoundingBox().intersects(button(highest - 1)->getWorldBoundingBox()))
                    << name << " covers level " << highest - 1;
            }
        }
    }
}
