// The shared result dialog: coin progress on a counter key, time text, the lose look, button names.
#include <climits>
#include <string>
#include <vector>

#include "engine/Sprite.h"
#include "hall/ResultDialog.h"
#include "hall/UIUtils.h"
#include "tests/engine/EngineFixture.h"

using namespace ph;

namespace {
// Records the handlers in the order they run. The key handed to initDialog names the stored
// counter that drives the coin progress.
class ProbeDialog : public ResultDialog {
  public:
    static RefPtr<ProbeDialog> create() { return createNode<ProbeDialog>(); }
    bool init() override { return Layer::init() && initDialog("hr_game_cout"); }
    std::vector<std::string> pressed;

  protected:
    void onBack() override { pressed.push_back("back"); }
    void onAgain() override { pressed.push_back("again"); }
    void onNext() override { pressed.push_back("next"); }
};

class ResultDialogTest : public EngineTest {
  protected:
    // Stored values must be set before this call, as the dialog reads its counter while opening.
    // The returned pointer is not owning: the scene keeps the dialog alive as its child.
    ProbeDialog* open() {
        Scene* s = start(Scene::create());
        auto d = ProbeDialog::create();
        EXPECT_TRUE(d);
        s->addChild(d, 10);
        return d.get();
    }
    std::string text(ProbeDialog* d, const char* name) {
        auto* l = dynamic_cast<Label*>(UIUtils::seekNodeByName(d, name));
        return l ? l->getString() : "<none>";
    }
    // The bar is found by tag inside the panel. A missing bar gives -1, which no real percentage
    // can equal.
    float percent(ProbeDialog* d) {
        auto* bar =
            dynamic_cast<LoadingBar*>(UIUtils::seekNodeByTag(d->getPanel(), ResultDialog::kProgressTag));
        return bar ? bar->getPercent() : -1;
    }
};
}  // namespace

TEST_F(ResultDialogTest, TheTenthCountedWinPaysTwentyCoinsAndStartsTheCountAgain) {
    auto& s = SettingsStore::getInstance();
    s.setIntegerForKey("gold_coin", 15);
    s.setIntegerForKey("hr_game_cout", 10);  // the game raised 9 to 10 before opening the dialog
    ProbeDialog* d = open();
    EXPECT_EQ(text(d, "coin_count"), "10");
    EXPECT_EQ(text(d, "coin_of"), "/10");
    EXPECT_FLOAT_EQ(percent(d), 100);
    EXPECT_EQ(AudioPlayer::getInstance().takeEffects(), std::vector<std::string>{"music/coin.mp3"});
    // 15 + 20 = 35. The stored counter is back at 0 while the label still shows the 10 that earned
    // the reward.
    EXPECT_EQ(s.getIntegerForKey("gold_coin"), 35);
    EXPECT_EQ(s.getIntegerForKey("hr_game_cout"), 0);
}

TEST_F(ResultDialogTest, AStoredZeroShowsOneAtTenPercentAndStaysZero) {
    SettingsStore::getInstance().setIntegerForKey("hr_game_cout", 0);
    ProbeDialog* d = open();
    EXPECT_EQ(text(d, "coin_count"), "1");
    EXPECT_FLOAT_EQ(percent(d), 10);
    EXPECT_TRUE(AudioPlayer::getInstance().takeEffects().empty());
    // The default of -1 tells a stored 0 from a key that was removed; the dialog shows 1 but must
    // not write it back.
    EXPECT_EQ(SettingsStore::getInstance().getIntegerForKey("hr_game_cout", -1), 0);
    EXPECT_EQ(SettingsStore::getInstance().getIntegerForKey("gold_coin"), 0);
}

TEST_F(ResultDialogTest, AStrangeStoredCountIsLoggedAndPaidOnceInsteadOfGrowingForever) {
    SettingsStore::getInstance().setIntegerForKey("hr_game_cout", 57);
    ProbeDialog* d = open();
    // 57 is shown as 10 and pays a single 20, not one reward for each ten. The reset to 0 lets
    // normal counting resume.
    EXPECT_EQ(text(d, "coin_count"), "10");
    EXPECT_EQ(SettingsStore::getInstance().getIntegerForKey("hr_game_cout"), 0);
    EXPECT_EQ(SettingsStore::getInstance().getIntegerForKey("gold_coin"), 20);
}

TEST_F(ResultDialogTest, ARewardOnABalanceAtTheTopOfIntStaysThere) {
    // Adding 20 to this balance would pass INT_MAX, and signed overflow is undefined, so the sum
    // has to be limited before it is stored.
    SettingsStore::getInstance().setIntegerForKey("gold_coin", INT_MAX - 5);
    SettingsStore::getInstance().setIntegerForKey("hr_game_cout", 10);
    open();
    EXPECT_EQ(SettingsStore::getInstance().getIntegerForKey("gold_coin"), INT_MAX);
}

TEST_F(ResultDialogTest, TimeAndLevelAreShownAndTheLoseLookRepaintsTwoPictures) {
    ProbeDialog* d = open();
    // Drops any sound made by opening, so the next take holds only what getData played.
    AudioPlayer::getInstance().takeEffects();
    d->getData(3725, true, 4);
    auto* time = UIUtils::seek<Text>(d, "usetime");
    auto* level = UIUtils::seek<Text>(d, "level");
    ASSERT_TRUE(time && level);
    // 3725 = 62 * 60 + 5. Minutes run on past 59 and are not turned into hours.
    EXPECT_EQ(time->getString(), "62:05");
    EXPECT_EQ(level->getString(), "4");
    EXPECT_EQ(AudioPlayer::getInstance().takeEffects(), std::vector<std::string>{"music/win.mp3"});
    EXPECT_FALSE(UIUtils::seek<Text>(d, "Text_2")->isVisible());
    auto* bg = UIUtils::seek<ImageView>(d, "over_bg_1");
    // Checked before the lose call, so that the same picture appearing afterwards is proved to
    // come from that call.
    EXPECT_NE(bg->getTexture(), "over/over_bg.png");
    d->getData(59, false, 5);
    EXPECT_EQ(time->getString(), "00:59");
    EXPECT_EQ(bg->getTexture(), "over/over_bg.png");
    EXPECT_EQ(UIUtils::seek<ImageView>(d, "over_win_2")->getTexture(), "over/over_lose.png");
    EXPECT_EQ(d->getLevelNumber(), 5);
}

TEST_F(ResultDialogTest, EachButtonReachesItsHandlerAndThePanelBlocksTheBoardBelow) {
    // The scene is built by hand instead of with open(), because the board button has to lie on it
    // below the dialog.
    Scene* s = start(Scene::create());
    int boardTouches = 0;
    auto board = Button::create("none.png");
    board->setPosition(270, 200);
    // Scaled up so far that it lies under the taps below; a touch let through by the panel would
    // then reach it and be counted.
    board->setScale(20);
    board->addClickEventListener([&](Ref*) { ++boardTouches; });
    s->addChild(board);
    auto d = ProbeDialog::create();
    s->addChild(d, 10);
    for (const char* name : {"over_next", "over_again", "over_back"}) {
        // Tapping the centre of the world box works wherever the layout puts the button and
        // however its parents are scaled.
        Rect b = UIUtils::seekNodeByName(d, name)->getWorldBoundingBox();
        tap(b.midX(), b.midY());
    }
    tap(20, 20);  // outside every button, over the board
    EXPECT_EQ(d->pressed, (std::vector<std::string>{"next", "again", "back"}));
    // Covers the three button taps as well as the one beside them: a press handled by the dialog
    // must not reach the board too.
    EXPECT_EQ(boardTouches, 0);
}
