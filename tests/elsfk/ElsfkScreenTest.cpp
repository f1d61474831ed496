// The falling-block screens headless: keys and held controls, speed-up notice, level steps and stars,
// the out-of-steps offer, strange stored values, the pause panel, the timed start and the level map.
#include <gtest/gtest.h>

#include <algorithm>

#include "elsfk/ElsfkEffect.h"
#include "elsfk/ElsfkGamesScence.h"
#include "elsfk/ElsfkGlobals.h"
#include "elsfk/ElsfkHallScene.h"
#include "elsfk/ElsfkLevel.h"
#include "engine/AudioPlayer.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/NullRenderer.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "hall/PlatformBridge.h"
#include "hall/UIUtils.h"

using namespace ph;

namespace {

// Runs the screens without a window. The director, settings, sound recording and game globals are
// shared by the whole process, so SetUp puts them into a known state before each test. Time passes
// only through frames(), and input goes through the event dispatcher, as real touches and keys
// would.
class ElsfkScreen : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setEcho(false);
        Log::clear();
        SceneDirector::getInstance().reset();
        // Stored values live in memory, so each test starts with no saved progress and writes its
        // own before it builds a screen.
        SettingsStore::getInstance().openInMemory();
        AudioPlayer::getInstance().clearRecording();
        FileUtils::getInstance().setAssetRoot(PH_ASSET_BUILD_DIR);
        elsfk::reviveNum = 2;
        elsfk::manda_whGame = 1;
    }
    void TearDown() override { SceneDirector::getInstance().reset(); }

    SettingsStore& store() { return SettingsStore::getInstance(); }

    // Mode 0 is the classic game, 1 the levels, 2 the endgame and 3 the timed game. The mode is
    // set before the scene is created, and so must be any stored value the screen reads while it
    // is built. It can be called again in the same test to start another game.
    ElsfkGamesScence* play(int mode) {
        elsfk::selectGameType = mode;
        auto& d = SceneDirector::getInstance();
        d.runWithScene(ElsfkGamesScence::createScene());
        frames(1);
        return screen();
    }
    // Null when another scene is running, such as the hall or the level map.
    static ElsfkGamesScence* screen() {
        Scene* s = SceneDirector::getInstance().getRunningScene();
        return s ? dynamic_cast<ElsfkGamesScence*>(s->getChildByName("ElsfkGamesScence")) : nullptr;
    }
    static Node* running() { return SceneDirector::getInstance().getRunningScene(); }
    static Node* named(const std::string& n) { return UIUtils::seekNodeByName(running(), n); }
    // A node counts as shown only if its parents are visible too. A missing node counts as not
    // shown, so a negative check passes both for a hidden node and for a removed one.
    static bool shown(const std::string& n) {
        Node* node = named(n);
        return node && node->isVisibleInTree();
    }
    // A missing node, or one that is not a Text, gives a marker string, so a comparison fails with
    // a readable message instead of crashing.
    static std::string text(const std::string& n) {
        auto* t = dynamic_cast<Text*>(named(n));
        return t ? t->getString() : "<none>";
    }
    // Each frame is a fixed 1/60 s, so 60 frames are one second of game time whatever the speed of
    // the machine.
    static void frames(int n) {
        for (int i = 0; i < n; ++i) SceneDirector::getInstance().mainLoop(1.0f / 60);
    }
    static void key(KeyCode k, bool pressed) { EventDispatcher::getInstance().dispatchKey(k, pressed); }
    // Touches the middle of the node through the dispatcher, so a layer lying on top can take the
    // touch first, as it would for a player. One frame then runs to let the effects of the touch
    // happen. The assertions leave only this helper, not the calling test.
    static void tap(const std::string& name) {
        Node* n = named(name);
        ASSERT_NE(n, nullptr) << name;
        const Rect box = n->getWorldBoundingBox();
        const Vec2 at(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2);
        EventDispatcher::getInstance().dispatchTouch(TouchPhase::Began, at);
        EventDispatcher::getInstance().dispatchTouch(TouchPhase::Ended, at);
        frames(1);
    }
    // For names that occur more than once on the screen, such as "back": the search starts at the
    // given parent.
    static void tapIn(const std::string& parent, const std::string& name) {
        Node* p = named(parent);
        ASSERT_NE(p, nullptr) << parent;
        Node* n = UIUtils::seekNodeByName(p, name);
        ASSERT_NE(n, nullptr) << name;
        const Rect box = n->getWorldBoundingBox();
        const Vec2 at(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2);
        EventDispatcher::getInstance().dispatchTouch(TouchPhase::Began, at);
        EventDispatcher::getInstance().dispatchTouch(TouchPhase::Ended, at);
        frames(1);
    }
    // Needs a running play screen with a falling piece, as neither is checked. The reference
    // follows the live piece, so a test that wants to compare with an earlier state has to copy
    // it.
    static const ElsfkTetromino& piece() { return *screen()->board()->model().piece(); }
};

TEST_F(ElsfkScreen, ArrowKeysAndSpaceDriveThePiece) {
    play(0);
    ASSERT_TRUE(screen()->board()->model().piece());
    EXPECT_EQ(piece().columnOffset(), 0);
    key(KeyCode::Left, true);
    key(KeyCode::Left, false);
    // The column offset grows towards the left.
    EXPECT_EQ(piece().columnOffset(), 1);
    key(KeyCode::Right, true);
    key(KeyCode::Right, false);
    EXPECT_EQ(piece().columnOffset(), 0);
    const int q = piece().rotation();
    key(KeyCode::Up, true);
    // Rotations wrap around after four, so the check holds whichever rotation the random piece
    // starts with.
    EXPECT_EQ(piece().rotation(), (q + 1) % 4);
    key(KeyCode::Space, true);
    EXPECT_EQ(piece().rotation(), (q + 2) % 4);

    const int row = piece().row();
    key(KeyCode::Down, true);
    frames(5);
    // Rows are counted from the floor up, so falling lowers the number.
    EXPECT_LE(piece().row(), row - 5) << "the down control held drops a row a frame";
    key(KeyCode::Down, false);
    EXPECT_FLOAT_EQ(screen()->board()->model().dropInterval, 1.0f);
    const int after = piece().row();
    // Half a second is shorter than the normal interval of one second, so any movement here would
    // mean that the fast drop was still on.
    frames(30);
    EXPECT_EQ(piece().row(), after) << "back to one row a second";
}

TEST_F(ElsfkScreen, HoldingASideRepeatsAndSpeedsUpTheGame) {
    play(0);
    key(KeyCode::Left, true);
    EXPECT_EQ(piece().columnOffset(), 1) << "one column at the press";
    // Eight frames are about 0.13 s, just inside the delay before the first repeat.
    frames(8);
    EXPECT_EQ(piece().columnOffset(), 1) << "no repeat within the first 0.15 s";
    frames(30);
    EXPECT_GE(piece().columnOffset(), 3);
    EXPECT_GT(SceneDirector::getInstance().getScheduler().getTimeScale(), 1.5f);
    key(KeyCode::Left, false);
    // Holding the key speeds up the scheduler for the whole game, so letting go has to put the
    // scale back at once.
    EXPECT_FLOAT_EQ(SceneDirector::getInstance().getScheduler().getTimeScale(), 1.0f);
    const int c = piece().columnOffset();
    frames(20);
    EXPECT_EQ(piece().columnOffset(), c);
}

TEST_F(ElsfkScreen, ClassicScoringAndTheSpeedUpNotice) {
    ElsfkGamesScence* s = play(0);
    s->onAddScore(1);
    s->onAddScore(2);
    EXPECT_EQ(text("NowP"), "40");
    EXPECT_FLOAT_EQ(s->board()->model().dropInterval, 0.5f) << "a clearing landing sets 0.5 s";
    // Four landings of 100 points bring 40 to 440, still below the 500 where speed 2 begins. The
    // three-row landing after them adds 60 and lands exactly on it.
    for (int i = 0; i < 4; ++i) s->onAddScore(4);
    EXPECT_EQ(text("NowP"), "440");
    EXPECT_EQ(text("speed"), "1");
    EXPECT_FALSE(shown("speedSprite"));
    s->onAddScore(3);
    EXPECT_EQ(text("NowP"), "500");
    EXPECT_EQ(text("speed"), "2");
    EXPECT_TRUE(shown("speedSprite"));
    EXPECT_TRUE(s->board()->model().paused()) << "paused while the notice runs";
    const auto effects = AudioPlayer::getInstance().takeEffects();
    EXPECT_NE(std::find(effects.begin(), effects.end(), "music/speed.mp3"), effects.end());
    // A little over one second, by which time the notice has ended and released the board.
    frames(70);
    EXPECT_FALSE(s->board()->model().paused());
}

TEST_F(ElsfkScreen, LevelStepsStarsAndProgress) {
    store().setIntegerForKey("Elsfk_at_present_level", 1);  // 10 steps, thresholds 20 / 50 / 100
    ElsfkGamesScence* s = play(1);
    EXPECT_EQ(text("stepNum"), "10") << "the first piece uses no step";
    // Adding a piece by hand uses a step just as a landing would. Two more pieces after the free
    // one take 10 down to 8.
    s->board()->model().addNewTetromino();
    s->board()->model().addNewTetromino();
    EXPECT_EQ(text("stepNum"), "8");
    EXPECT_EQ(text("guangNum"), "1");
    EXPECT_TRUE(shown("renWuContent"));
    EXPECT_FALSE(shown("renWuContent1"));
    s->addNum(4);  // 100 points: exactly the third threshold
    EXPECT_TRUE(shown("Lxing") && shown("Lxing1") && shown("Lxing2"));
    auto* bar = dynamic_cast<LoadingBar*>(named("ProgressBar"));
    ASSERT_NE(bar, nullptr);
    // The bar is full when the score reaches the third threshold.
    EXPECT_FLOAT_EQ(bar->getPercent(), 100.0f);
}

TEST_F(ElsfkScreen, StarsFollowTheThresholds) {
    store().setIntegerForKey("Elsfk_at_present_level", 1);  // 20 / 50 / 100
    ElsfkGamesScence* s = play(1);
    EXPECT_FALSE(shown("Lxing"));
    s->addNum(1);  // 10
    EXPECT_FALSE(shown("Lxing"));
    // Exactly 20, so reaching a threshold is enough for its star. Each check here also looks at
    // the next star, to show that stars don't come early.
    s->addNum(1);  // 20
    EXPECT_TRUE(shown("Lxing") && !shown("Lxing1"));
    s->addNum(2);  // 50
    EXPECT_TRUE(shown("Lxing1") && !shown("Lxing2"));
    s->addNum(2);  // 80: below the third threshold
    EXPECT_TRUE(shown("Lxing1") && !shown("Lxing2"));
    s->addNum(2);  // 110
    EXPECT_TRUE(shown("Lxing2"));
    EXPECT_EQ(text("totalNum"), "110");
}

TEST_F(ElsfkScreen, OutOfStepsOfferTwiceThenTheLevelIsLost) {
    store().setIntegerForKey("Elsfk_at_present_level", 1);
    ElsfkGamesScence* s = play(1);
    ElsfkBackgroundBoard& b = s->board()->model();
    // The piece placed when the screen opened was free, so ten more use up all ten steps. The
    // offer comes only with the piece after that.
    for (int i = 0; i < 10; ++i) b.addNewTetromino();
    EXPECT_EQ(text("stepNum"), "0");
    EXPECT_FALSE(shown("newPopup/stepNode.csb"));
    b.addNewTetromino();
    ASSERT_TRUE(shown("newPopup/stepNode.csb"));
    EXPECT_TRUE(b.paused());
    tap("lingqu");
    // The offer grants eight steps, and the piece that was waiting takes one of them at once.
    EXPECT_EQ(text("stepNum"), "7");
    EXPECT_FALSE(b.paused());
    // Seven pieces use up the remaining steps and the eighth finds none left, which brings up the
    // next offer.
    for (int i = 0; i < 8; ++i) b.addNewTetromino();
    ASSERT_TRUE(shown("newPopup/stepNode.csb")) << "the second offer";
    tap("lingqu");
    for (int i = 0; i < 8; ++i) b.addNewTetromino();
    EXPECT_FALSE(shown("newPopup/stepNode.csb"));
    EXPECT_TRUE(shown("gameOver/gameScene_2.ExportJson")) << "the third time the level is lost";
}

TEST_F(ElsfkScreen, StrangeStoredValuesPlaySafely) {
    // There are 80 levels, so 999 is out of range and the screen falls back to level 1.
    store().setIntegerForKey("Elsfk_at_present_level", 999);
    play(1);
    EXPECT_EQ(text("guangNum"), "1");
    // This flag marks a saved endgame. Without it the two broken values below would not stand for
    // a game to continue.
    store().setBoolForKey("canju_cundan", true);
    store().setIntegerForKey("canju_level", -4);
    store().setIntegerForKey("canju_score", -70);
    play(2);
    EXPECT_EQ(text("level_num"), "1");
    EXPECT_EQ(text("NowP"), "0");
    // Text stored where a number is expected reads as 0.
    store().setStringForKey("fhdj", "lots");
    play(0);
    EXPECT_EQ(text("backStepNum"), "0");
}

TEST_F(ElsfkScreen, PausePanelStopsTheClockAndResumes) {
    ElsfkGamesScence* s = play(2);
    tap("stop");
    EXPECT_TRUE(SceneDirector::getInstance().isPaused());
    EXPECT_TRUE(shown("Elsfk_isContinue/isContinue.ExportJson"));
    EXPECT_TRUE(shown("pauseTip"));
    const std::string t = text("time");
    // Two seconds of frames go by while the director is paused, and the clock must not move.
    // Touches still get through, which is how the panel can be closed.
    frames(120);
    EXPECT_EQ(text("time"), t);
    tap("no");
    EXPECT_FALSE(SceneDirector::getInstance().isPaused());
    EXPECT_FALSE(s->board()->model().paused());
    // Just over one second, so the clock has to tick at least once.
    frames(65);
    EXPECT_NE(text("time"), t);
}

TEST_F(ElsfkScreen, PauseBackStoresTheMostRowsAndGoesToTheHall) {
    ElsfkGamesScence* s = play(0);
    s->onAddScore(2);
    s->onAddScore(1);
    tap("stop");
    tapIn("Elsfk_isContinue/isContinue.ExportJson", "back");
    frames(1);
    // The stored value counts rows, 2 + 1, and not the 40 points they earned. The default of 1
    // differs from 3, so an unset key would fail.
    EXPECT_EQ(store().getIntegerForKey("jindian_total", 1), 3);
    EXPECT_NE(dynamic_cast<Scene*>(running()), nullptr);
    EXPECT_NE(running()->getChildByName("ElsfkHallScene"), nullptr);
}

TEST_F(ElsfkScreen, TimedStartCountdownAndFirstRules) {
    // Timed game 3 plays one of levels 7 to 9 and has a target of 120, so the level can only be
    // checked as a range.
    elsfk::manda_whGame = 3;
    ElsfkGamesScence* s = play(3);
    frames(1);
    EXPECT_GE(elsfk::manda_level, 7);
    EXPECT_LE(elsfk::manda_level, 9);
    EXPECT_TRUE(store().getBoolForKey("isMandaFrist"));
    EXPECT_TRUE(shown("Panel_3")) << "the rules open the first time";
    // The rules pause the director, so the countdown doesn't start running until they are closed.
    EXPECT_TRUE(SceneDirector::getInstance().isPaused());
    tap("manda_continue");
    EXPECT_FALSE(SceneDirector::getInstance().isPaused());
    EXPECT_TRUE(shown("Panel_1") && shown("daojishi"));
    EXPECT_EQ(text("aim"), "120");
    const int row = s->board()->model().piece()->row();
    // The countdown lasts 30 seconds; the two extra frames carry the test past its last tick. A
    // start sign then stays for three more seconds before the panel closes.
    frames(30 * 60 + 2);
    EXPECT_FALSE(shown("daojishi"));
    EXPECT_TRUE(shown("kaishi"));
    frames(3 * 60);
    EXPECT_FALSE(shown("Panel_1"));
    EXPECT_EQ(s->board()->model().piece()->row(), row) << "nothing falls during the countdown";
    // The clock still shows its full time, since it starts only when the panel has gone.
    EXPECT_EQ(text("time"), "300");
    frames(2 * 60 + 5);
    EXPECT_EQ(text("time"), "298");
    EXPECT_LT(s->board()->model().piece()->row(), row);
}

TEST_F(ElsfkScreen, ClassicRestartRebuildsInPlace) {
    ElsfkGamesScence* s = play(0);
    Node* scene = running();
    s->onAddScore(1);
    s->onGameOver();
    ASSERT_TRUE(shown("gameOverSucc/gameOverSucc.ExportJson"));
    EXPECT_EQ(text("now_pint"), "10");
    tapIn("gameOverSucc/gameOverSucc.ExportJson", "rect");
    frames(2);
    EXPECT_EQ(running(), scene) << "the same scene, rebuilt";
    // The pointer taken before the restart stays valid, because the screen is rebuilt and not
    // replaced. The test relies on this when it goes on using it below.
    EXPECT_EQ(screen(), s);
    EXPECT_FALSE(shown("gameOverSucc/gameOverSucc.ExportJson"));
    EXPECT_EQ(text("NowP"), "0");
    // The score starts again at 0, but the best score keeps the 10 points of the game just lost.
    EXPECT_EQ(text("gaofen"), "10");
    ASSERT_TRUE(s->board()->model().piece());
    const int row = s->board()->model().piece()->row();
    frames(65);
    EXPECT_LT(s->board()->model().piece()->row(), row) << "the new game runs";
}

TEST_F(ElsfkScreen, ReviveOfferAddsTimeOrEndsTheEndgame) {
    ElsfkGamesScence* s = play(2);
    frames(60 * 5);
    const int before = std::stoi(text("time"));
    s->reviveLayer();
    EXPECT_TRUE(SceneDirector::getInstance().isPaused());
    ASSERT_TRUE(shown("reviveLayer"));
    // Empties the list of recorded calls, so that only those caused by the tap are examined.
    takeBridgeCalls();
    tap("revive");
    bool video = false;
    for (const BridgeCall& c : takeBridgeCalls()) video = video || c.name == "xGetVideo";
    EXPECT_TRUE(video);
    tap("continue");
    EXPECT_FALSE(SceneDirector::getInstance().isPaused());
    // Accepting adds 30 seconds to the time left, and the clock stood still while the layer was
    // open.
    EXPECT_EQ(std::stoi(text("time")), before + 30);
    frames(61);
    EXPECT_EQ(std::stoi(text("time")), before + 29) << "the clock runs again";
    // Stands for a saved endgame, which giving up has to clear. The check below passes true as the
    // default, so a key that was never written would not pass.
    store().setBoolForKey("canju_cundan", true);
    s->reviveLayer();
    tap("revive_back");
    EXPECT_TRUE(shown("overLayer"));
    EXPECT_FALSE(store().getBoolForKey("canju_cundan", true));
}

TEST_F(ElsfkScreen, ClearedRowsSlideDownInAFifthOfASecond) {
    store().setIntegerForKey("Elsfk_at_present_level", 1);
    ElsfkGamesScence* s = play(1);
    ElsfkBoardNode* view = s->board();
    ElsfkBackgroundBoard& b = view->model();
    // Row 1 of level 1 has a two-cell gap; a square dropped into it clears that row.
    ElsfkTetromino sq(0, 2);
    // The square fills the gap in row 1, and its lower half sits in the empty row 0. Row 1 then
    // goes, and everything above it moves down by one.
    sq.setPlace(4, 0, 0);
    b.setPiece(sq);
    ASSERT_TRUE(b.addToBg());
    EXPECT_EQ(b.linesCleared(), 1);
    // The model was changed directly, so the view has to be told to catch up. This is also what
    // starts the slide.
    view->sync();
    Node* row2 = view->getChildByName("row2");  // the pattern's row 3, moved down one
    ASSERT_NE(row2, nullptr);
    ASSERT_EQ(row2->getChildrenCount(), 4u);
    // Rows are 20 units high. The node already carries its new name but is still drawn at 60, and
    // slides from there to 40.
    EXPECT_FLOAT_EQ(row2->getPositionY(), 3 * 20.0f) << "the slide starts where the row was";
    frames(6);
    EXPECT_LT(row2->getPositionY(), 3 * 20.0f);
    // Together with the six frames before it this makes 14, about 0.23 s, which is past the end of
    // the 0.2 s slide.
    frames(8);
    EXPECT_FLOAT_EQ(row2->getPositionY(), 2 * 20.0f);
    EXPECT_EQ(view->getChildByName("row0")->getChildrenCount(), 2u) << "the square's lower cells";
}

TEST_F(ElsfkScreen, SoundSwitchSilencesTheEffects) {
    elsfk::g_isSetSound = false;
    play(0);
    // Throws away the sounds recorded while the screen opened.
    AudioPlayer::getInstance().takeEffects();
    key(KeyCode::Up, true);
    key(KeyCode::Left, true);
    key(KeyCode::Left, false);
    EXPECT_TRUE(AudioPlayer::getInstance().takeEffects().empty());
    // SetUp doesn't touch this flag, so switching it back on matters for the tests that follow as
    // well as for the check below.
    elsfk::g_isSetSound = true;
    key(KeyCode::Up, true);
    const auto effects = AudioPlayer::getInstance().takeEffects();
    EXPECT_EQ(effects, std::vector<std::string>{"music/move.mp3"});
}

TEST_F(ElsfkScreen, LevelMapLocksLevelsAboveTheHighest) {
    store().setIntegerForKey("max_level", 2);
    SceneDirector::getInstance().runWithScene(ElsfkLevel::createScene());
    frames(70);
    auto* map = dynamic_cast<ElsfkLevel*>(running()->getChildByName("ElsfkLevel"));
    ASSERT_NE(map, nullptr);
    tap("level_3");
    EXPECT_EQ(named("task"), nullptr) << "a locked level ignores the touch";
    tap("level_2");
    // Opening the task dialog already stores the chosen level, before any game is started.
    ASSERT_NE(named("task"), nullptr);
    EXPECT_EQ(text("levels"), "2");
    EXPECT_EQ(store().getIntegerForKey("Elsfk_at_present_level", 0), 2);
    tap("back");
    EXPECT_EQ(named("task"), nullptr);
    // Level 81 is one past the last, so the finished dialog appears instead of a game.
    map->enterGame(81);
    EXPECT_NE(named("ElsfkFinishTipsLayer"), nullptr);
    tap("level_1");
    EXPECT_EQ(named("task"), nullptr) << "the finished dialog takes every touch";
    tap("yes");
    EXPECT_EQ(named("ElsfkFinishTipsLayer"), nullptr);
}

TEST_F(ElsfkScreen, HallResetsRevivesAndContinueNeedsASave) {
    elsfk::reviveNum = 0;
    // Entering the hall is what restores the two revives.
    SceneDirector::getInstance().runWithScene(ElsfkHallScene::createScene());
    frames(1);
    EXPECT_EQ(elsfk::reviveNum, 2);
    EXPECT_FALSE(shown("cundan"));
    tap("canju");
    EXPECT_TRUE(shown("Panel_2"));
    // The settings are empty, so there is no saved endgame to continue and the hall has to stay.
    tap("continue");
    frames(1);
    EXPECT_NE(running()->getChildByName("ElsfkHallScene"), nullptr) << "no saved endgame: nothing happens";
    tap("canju_back");
    EXPECT_FALSE(shown("Panel_2"));
    tap("manda");
    // Picks timed game 4, which sets both the mode and the game number before the play screen
    // opens.
    tap("but_4");
    frames(1);
    EXPECT_EQ(elsfk::selectGameType, 3);
    EXPECT_EQ(elsfk::manda_whGame, 4);
    EXPECT_NE(screen(), nullptr);
}

}  // namespace

TEST_F(ElsfkScreen, ANewPieceIsDrawnFromItsFirstFrame) {
    ElsfkGamesScence* s = play(0);
    int aboveWell = 0;
    for (int f = 0; f < 60 * 6 && s->board()->model().piece(); ++f) {
        // Fetched again in each frame, along with its node, because a landing puts a new piece in
        // place of the old one.
        const ElsfkTetromino* now = &*s->board()->model().piece();
        Node* drawn = s->board()->getChildByName("piece");
        ASSERT_NE(drawn, nullptr) << "frame " << f;
        ASSERT_EQ(drawn->getChildren().size(), 4u);
        for (const auto& cell : drawn->getChildren()) {
            EXPECT_TRUE(cell->isVisibleInTree()) << "frame " << f << " row " << now->row();
            // A cell's tag is its row within the piece, so the sum is its row on the board. Cells
            // at or above the top of the well must be visible like the others.
            if (now->row() + cell->getTag() >= ElsfkTetromino::kRows) ++aboveWell;
        }
        // In each 90 frames the key is up for the first 61 and held for the last 29.
        key(KeyCode::Down, f % 90 > 60);  // land a few pieces, so later ones start afresh too
        frames(1);
    }
    key(KeyCode::Down, false);
    // Shows that the loop really met the case it is meant to test; otherwise the visibility checks
    // could pass without covering it.
    EXPECT_GT(aboveWell, 0) << "a new piece starts above the well";
}

TEST_F(ElsfkScreen, BonusEffectDrawsItsParticles) {
    play(1);
    // Counts the pictures drawn under one name.
    struct Counter : NullRenderer {
        std::string picture;
        long hits = 0;
        // Both ways of drawing are counted, as particles may come one by one or in batches, and a
        // batch counts once for each square. The base class is still called so that its own total
        // of draws stays right.
        void drawPicture(const std::string& p, const Affine& a, Size s, const Rect* r, Color4B c, bool fx,
                         bool fy) override {
            NullRenderer::drawPicture(p, a, s, r, c, fx, fy);
            if (p == picture) ++hits;
        }
        void drawSquares(const std::string& p, const Affine& a, const std::vector<Square>& squares) override {
            NullRenderer::drawSquares(p, a, squares);
            if (p == picture) hits += static_cast<long>(squares.size());
        }
    } counter;
    counter.picture = ElsfkEffect::kParticlePicture;
    ElsfkEffect::getInstance().gameSuc(screen());
    // After half a second about 300 x 0.5 = 150 particles have been sent out. The check asks for
    // 120, which leaves some room.
    frames(30);
    ASSERT_NE(named("bonusEffect"), nullptr);
    SceneDirector::getInstance().drawFrame(counter);
    // 300 a second for half a second, each living about a second.
    EXPECT_GE(counter.hits, 120) << "of " << counter.draws() << " draws";
    EXPECT_TRUE(FileUtils::getInstance().isFileExist(ElsfkEffect::kParticlePicture));
    frames(60 * 3);
    EXPECT_EQ(named("bonusEffect"), nullptr) << "the effect removes itself";
}

TEST_F(ElsfkScreen, LevelMapIsCoveredToItsTopAndTheFinishedTextReads) {
    SceneDirector::getInstance().runWithScene(ElsfkLevel::createScene());
    frames(2);
    Node* map = named("levelMap");
    ASSERT_NE(map, nullptr);
    float covered = 0;
    int backgrounds = 0;
    for (const auto& c : map->getChildren()) {
        auto* bg = dynamic_cast<Sprite*>(c.get());
        // Searching backwards from position 0 can match only at the start, so this keeps just the
        // sprites whose picture begins with that path.
        if (!bg || bg->getTexture().rfind("picture/level/level_bg", 0) != 0) continue;
        ++backgrounds;
        covered = std::max(covered, bg->getBoundingBox().origin.y + bg->getBoundingBox().size.height);
    }
    EXPECT_EQ(backgrounds, 8);
    EXPECT_GE(covered, map->getContentSize().height);

    dynamic_cast<ElsfkLevel*>(named("ElsfkLevel"))->enterGame(81);
    auto* finished = dynamic_cast<Label*>(named("finishText"));
    ASSERT_NE(finished, nullptr);
    // The check below weighs the three colours by how bright they look to the eye and asks for
    // less than half of the full 255.
    const Color3B c = finished->getColor();
    // The dialog is cream: its text must be dark.
    EXPECT_LT(0.299 * c.r + 0.587 * c.g + 0.114 * c.b, 128) << int(c.r) << "," << int(c.g) << "," << int(c.b);
}

TEST_F(ElsfkScreen, RulesButtonLeavesTheTopBadgesClear) {
    // Marks the timed rules as already seen, so they don't open over the screen and pause it.
    store().setBoolForKey("isMandaFrist", true);
    const struct {
        int mode;
        const char* rule;
    } cases[] = {{2, "canju_rule"}, {3, "manda_rule"}};
    for (const auto& c : cases) {
        play(c.mode);
        Node* rule = named(c.rule);
        ASSERT_NE(rule, nullptr);
        EXPECT_TRUE(rule->isVisibleInTree()) << c.rule;
        const Rect r = rule->getWorldBoundingBox();
        for (const char* other : {"levelSp", "level_num", "stop", "time", "timeCaption", "back", "rotate",
                                  "backStepBadge", "next_bg", "pattern"}) {
            Node* n = named(other);
            // Not every name exists or is visible in both modes, so those not on screen are
            // skipped.
            if (!n || !n->isVisibleInTree()) continue;
            EXPECT_FALSE(r.intersects(n->getWorldBoundingBox())) << c.rule << " covers " << other;
        }
        EXPECT_GE(r.origin.x, 368) << "right of the well, where new pieces enter";
    }
}

TEST_F(ElsfkScreen, ALostGameGivesTheNextGameTwoRevives) {
    for (int mode : {2, 3}) {
        elsfk::reviveNum = 0;  // both revives used, then the stack tops out
        ElsfkGamesScence* s = play(mode);
        s->onGameOver();
        EXPECT_TRUE(shown(mode == 2 ? "overLayer" : "challengLose")) << "mode " << mode;
        EXPECT_EQ(elsfk::reviveNum, 2) << "mode " << mode;
        // Makes sure the director isn't left paused by the result panel when the next mode starts.
        SceneDirector::getInstance().resume();
    }
}

TEST_F(ElsfkScreen, ControlsWaitForTheTimedStartCountdown) {
    store().setBoolForKey("isMandaFrist", true);
    ElsfkGamesScence* s = play(3);
    // A copy, not a reference, so it keeps the starting position while the live piece may change.
    const ElsfkTetromino start = piece();
    key(KeyCode::Down, true);
    frames(30);
    key(KeyCode::Down, false);
    key(KeyCode::Left, true);
    key(KeyCode::Left, false);
    key(KeyCode::Up, true);
    key(KeyCode::Up, false);
    frames(5);
    EXPECT_EQ(piece().row(), start.row()) << "nothing falls during the countdown";
    EXPECT_EQ(piece().columnOffset(), start.columnOffset());
    EXPECT_EQ(piece().rotation(), start.rotation());
    // With the 35 frames already run this is more than the 33 seconds of countdown and start sign.
    frames(33 * 60);
    ASSERT_FALSE(shown("Panel_1"));
    key(KeyCode::Left, true);
    key(KeyCode::Left, false);
    EXPECT_EQ(s->board()->model().piece()->columnOffset(), start.columnOffset() + 1) << "live after it";
}

TEST_F(ElsfkScreen, EveryClearAtTheTargetFliesTheMarkAgain) {
    ElsfkGamesScence* s = play(2);  // endgame level 1: 100 points
    // Four rows give 100 points, exactly the target, so the first flight starts here.
    s->onAddScore(4);
    ASSERT_TRUE(shown("com_aim1"));
    const Vec2 home = named("com_aim1")->getPosition();
    // Just over a second, enough for the flying mark to finish and hide, leaving the mark that
    // stays.
    frames(70);
    EXPECT_FALSE(shown("com_aim1"));
    EXPECT_TRUE(shown("com_aim"));
    s->onAddScore(1);
    EXPECT_TRUE(shown("com_aim1")) << "a later clear above the target shows the flight again";
    // The flight moves the node, so it has to be put back to its first position before each new
    // run.
    EXPECT_EQ(named("com_aim1")->getPosition(), home) << "from where it started";
    frames(70);
    EXPECT_FALSE(shown("com_aim1"));
}
