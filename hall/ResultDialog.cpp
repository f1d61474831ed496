// The shared result dialog.
#include "hall/ResultDialog.h"

#include <climits>
#include <cstdio>

#include "engine/AudioPlayer.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "hall/PlatformBridge.h"
#include "hall/UIUtils.h"

namespace ph {

// Builds the end-of-level dialog from a layout file and fills in its values. initDialog has to run
// first: it finds the widgets that getData later writes to, binds the buttons and draws the coin
// progress from the stored win counter. Clicks pass through onButtonClicked to the virtual hooks a
// game overrides. Widgets the layout lacks stay null, and their users check for that.
std::string ResultDialog::formatTime(int seconds) {
    if (seconds < 0) seconds = 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d", seconds / 60, seconds % 60);
    return buf;
}

bool ResultDialog::initDialog(const std::string& counterKey) {
    counterKey_ = counterKey;
    xGetInsert(6);
    root_ = LayoutLoader::createNode("blockgoOver/overNode.csb");
    // Leaves before dealLoadingBar, so a layout that fails to load leaves the win counter and the
    // coins untouched.
    if (!root_) return false;
    root_->setScale(0.75f);
    addChild(root_);
    panel_ = UIUtils::seek<Panel>(root_, "panel_over");
    levelText_ = UIUtils::seek<Text>(root_, "level");
    timeText_ = UIUtils::seek<Text>(root_, "usetime");
    anchorImage_ = UIUtils::seekNodeByName(root_, "Image_1");
    extraText_ = UIUtils::seek<Text>(root_, "Text_2");
    if (extraText_) extraText_->setVisible(false);
    bindButtons();
    dealLoadingBar();
    return true;
}

void ResultDialog::bindButtons() {
    for (const char* name : {"over_back", "over_again", "over_next"})
        UIUtils::initButtonClick(root_, name, [this](Ref* sender) { onButtonClicked(sender); });
}

void ResultDialog::onButtonClicked(Ref* sender) {
    auto* node = dynamic_cast<Node*>(sender);
    if (!node) return;
    // Keeps the dialog alive until this method returns, even if a hook removes it from its parent.
    RefPtr<ResultDialog> self(this);
    const std::string& name = node->getName();
    if (name == "over_back") {
        onBack();
    } else if (name == "over_again") {
        onAgain();
    } else if (name == "over_next") {
        onNext();
    }
}

void ResultDialog::getData(int seconds, bool won, int level) {
    AudioPlayer::getInstance().playEffect("music/win.mp3");
    level_ = level;
    if (timeText_) timeText_->setString(formatTime(seconds));
    if (levelText_) levelText_->setString(std::to_string(level));
    if (won) return;
    // The layout may hold a picture as either kind of node, and each kind has its own setter. A
    // missing node is null, fails both casts and ends in the log branch.
    auto repaint = [this](const char* name, const char* picture) {
        Node* n = UIUtils::seekNodeByName(root_, name);
        if (auto* iv = dynamic_cast<ImageView*>(n)) {
            iv->loadTexture(picture);
        } else if (auto* sp = dynamic_cast<Sprite*>(n)) {
            sp->setTexture(picture);
        } else {
            logOnce("result dialog: picture \"%s\" not found", name);
        }
    };
    repaint("over_bg_1", "over/over_bg.png");
    repaint("over_win_2", "over/over_lose.png");
}

void ResultDialog::dealLoadingBar() {
    auto& store = SettingsStore::getInstance();
    int n = store.getIntegerForKey(counterKey_);
    // A stored -3 is taken as 0, while 14 is taken as 10 and therefore pays the reward below.
    if (n < 0 || n > kWinsPerReward) {
        log("result dialog: \"%s\" holds %d, outside 0..%d; taken as %d", counterKey_.c_str(), n,
            kWinsPerReward, n < 0 ? 0 : kWinsPerReward);
        n = n < 0 ? 0 : kWinsPerReward;
    }
    // Fixed before the counter is reset, so the paying win still shows 10 of 10. A counter of 0 is
    // drawn as 1.
    int shown = n == 0 ? 1 : n;
    if (n == kWinsPerReward) {
        AudioPlayer::getInstance().playEffect("music/coin.mp3");
        // The counter and the coins it pays land together.
        const bool batch = store.beginBatch();
        store.setIntegerForKey(counterKey_, 0);
        const int gold = store.getIntegerForKey("gold_coin");  // a damaged balance must not wrap negative
        // Compares before adding, because signed overflow is undefined. A balance of 100 becomes
        // 120, and one within 20 of INT_MAX stops at INT_MAX.
        store.setIntegerForKey("gold_coin",
                               gold > INT_MAX - kCoinsPerReward ? INT_MAX : gold + kCoinsPerReward);
        if (batch) store.commitBatch();
    }
    // The reward is already stored at this point, so a missing panel costs only the drawing.
    if (!panel_) return;
    Vec2 at = anchorImage_ ? anchorImage_->getPosition() : Vec2(panel_->getContentSize().width / 2, 100);
    // With ten wins to a reward, each win is worth 10 on the bar: 7 wins give 70.
    auto bar = LoadingBar::create("over/over_loading1.png", static_cast<float>(shown * 10));
    bar->setTag(kProgressTag);
    bar->setPosition(at);
    panel_->addChild(bar);
    auto count = Label::createWithSystemFont(std::to_string(shown), "", 25);
    count->setName("coin_count");
    count->setPosition(at.x - 15, at.y);
    panel_->addChild(count, 1);
    auto of = Label::createWithSystemFont("/10", "", 25);
    of->setName("coin_of");
    of->setPosition(at.x + 20, at.y);
    panel_->addChild(of, 1);
}

}  // namespace ph
