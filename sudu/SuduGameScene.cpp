// The Sudoku play screen.
#include "sudu/SuduGameScene.h"

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "hall/PlatformBridge.h"
#include "hall/UIUtils.h"
#include "sudu/SuduGameOver.h"
#include "sudu/SuduGeometry.h"
#include "sudu/SuduGlobals.h"
#include "sudu/SuduHolders.h"
#include "sudu/SuduKeys.h"
#include "sudu/SuduSelectLevel.h"

using namespace ph;

// Process-wide, so it outlives any one play screen; init clears it, or a pause left over from an
// earlier scene would make the first back key resume instead of leave.
bool suduPaused = false;

namespace {

constexpr float W = kSuduW;
constexpr float H = kSuduH;
constexpr const char* kFlagName = "red_falg";

// Reads the type's table file into its holder once per run; each bad line is logged.
void ensureTables(GlobalFather* board) {
    // The holder keeps its tables between scenes, so a second visit to the same type skips the
    // file read.
    if (board->hasTables()) return;
    const auto text = FileUtils::getInstance().getStringFromFile(board->tableFile());
    // The holder is left untouched, so the next play screen of this type tries the read again.
    if (!text) return;  // the file reader has logged it
    for (const auto& problem : board->loadTables(*text)) log("sudoku: %s", problem.c_str());
}

bool onDiagonal(int type, int n, int c, int r) {
    // Only the X type has marked diagonals; on a 9 by 9 board [4][4] lies on both, and [2][6] on
    // the second because 2 + 6 = 8.
    return type == kSuduX && (c == r || c + r == n - 1);
}

Sprite* addSprite(Node* parent, const std::string& picture, Vec2 at, float scale, int z = 0) {
    auto s = Sprite::create(picture);
    s->setPosition(at);
    s->setScale(scale);
    parent->addChild(s, z);
    // The raw pointer is usable only while the parent keeps the child; a caller that stores it
    // must drop it when the child is removed.
    return s.get();
}

Button* addButton(Node* parent, const std::string& name, const std::string& normal,
                  const std::string& pressed, Vec2 at, float scale) {
    auto b = Button::create(normal, pressed);
    b->setName(name);
    b->setPosition(at);
    b->setScale(scale);
    parent->addChild(b);
    return b.get();
}

}  // namespace

RefPtr<Scene> SuduGameScene::createScene() {
    auto layer = SuduGameScene::create();
    // A failed init ends here as a null layer, and the caller still gets a scene it can show.
    if (!layer) return SuduSelectLevel::createScene();
    auto scene = Scene::create();
    scene->addChild(layer);
    return scene;
}

RefPtr<SuduGameScene> SuduGameScene::create() {
    return createNode<SuduGameScene>();
}

GlobalFather* SuduGameScene::whGame(int type) {
    return suduHolderOf(type);
}

// Builds the screen in a fixed order: the puzzle is loaded before any node is made, and the board
// labels, hint badge and saved values exist before the parts that read them. Returning false sends
// createScene to the level choice.
bool SuduGameScene::init() {
    if (!Layer::init()) return false;
    setName("SuduGameScene");
    auto& store = SettingsStore::getInstance();
    const int hints = store.getIntegerForKey(kSuduHintKey);
    suduPaused = false;
    type_ = SuduSelectLevel::storedType();
    level_ = store.getIntegerForKey(kSuduLevelKey);
    // The holder belongs to the type and not to this scene, so board_ is a borrowed pointer that
    // this class never deletes.
    board_ = whGame(type_);
    ensureTables(board_);
    if (!board_->createSudoku(level_)) {
        log("sudoku: level %d of type %d is not in %s; back to the level choice", level_, type_,
            board_->tableFile().c_str());
        return false;
    }
    // n_ must be set before the loops below, since both the save keys and the cell arrays are laid
    // out by it.
    n_ = board_->size();
    for (int c = 0; c < n_; ++c) {
        // Save keys are stored by c * n_ + r, while cellBg_ and cellLabel_ use the board's own
        // shape index. On a 9 by 9 board the key of [2][4] sits at 22; the two indices must not be
        // mixed.
        for (int r = 0; r < n_; ++r)
            cellKeys_[static_cast<size_t>(c * n_ + r)] = suduCellKey(type_, c, r, level_);
    }

    addSprite(this, "hallScene/hall_bg.png", {W / 2, H / 2}, 0.75f);
    addSprite(this, "suduGame/game_logo.png", {W / 2, H - 80}, 0.75f);
    addSprite(this, "suduGame/bg.png", {W / 2, H / 2 - 82}, 0.75f);

    // Only the badge is built here, with a placeholder 0; the real count needs play_ and is
    // written later by showHints.
    buildHint();
    addButton(this, "rule", "suduGame/rule.png", "suduGame/rule_1.png", {W / 2 - 135, H / 2 + 350}, 0.75f)
        ->addClickEventListener([this](Ref*) { ruleLayer(); });

    auto title = Label::createWithSystemFont(suduTitle(type_), "", 40);
    title->setName("title");
    title->setScale(0.75f);
    title->setPosition(W / 4 + 55, H - 102);
    addChild(title);
    addSprite(this, suduLogoPicture(type_), {W / 2, H / 4 - 80}, 0.75f);
    auto levelLabel = Label::createWithSystemFont(std::to_string(level_), "", 30);
    levelLabel->setName("level");
    levelLabel->setPosition(W / 2 + 65, H - 102);
    addChild(levelLabel);

    continued_ = store.getIntegerForKey(suduContinueKey(type_, level_));
    // A continued level counts as begun at once, so its clock is stored from the first tick
    // without waiting for an entry.
    saving_ = continued_ == kSuduContinued;
    const int saved = store.getIntegerForKey(suduTimeKey(type_, level_));

    // Button 0 erases and the rest enter their digit, so a board of size 4 gets five buttons,
    // tagged 5200 to 5204.
    for (int d = 0; d <= n_; ++d) {
        const SuduPoint p = suduDigitPosition(type_, d);
        const std::string normal = d == 0 ? "suduGame/click.png" : "suduGame/" + std::to_string(d) + ".png";
        // Digit buttons use one picture for both states; only the erase button has a pressed
        // picture.
        const std::string pressed = d == 0 ? "suduGame/click_1.png" : normal;
        Button* b = addButton(this, "num_" + std::to_string(d), normal, pressed, {p.x, p.y}, 0.75f);
        b->setTag(kDigitTag + d);
        b->addClickEventListener([this, d](Ref*) { clickNum(d); });
    }

    // Comes before SuduPlay is made, so the play state starts on a board that already holds the
    // saved digits.
    buildBoard();
    play_ = std::make_unique<SuduPlay>(*board_, hints);
    // The stored time counts only for a continued level; otherwise the value read above is
    // ignored.
    if (continued_ == kSuduContinued) play_->setTotalSeconds(saved);
    // This and the next two calls read play_, so none of them can move above its creation.
    addSign();
    showHints();
    buildClock();
    checkGrid();  // the selected cell and a continued level's conflicts show from the first frame

    auto touch = EventListenerTouchOneByOne::create();
    touch->setSwallowTouches(true);
    touch->onTouchBegan = [this](Touch* t, Event*) {
        // A touch is claimed only when it starts on an open cell; returning false leaves others,
        // such as those on given cells or between cells, to other listeners.
        touchedCell_ = get_tag(t);
        return touchedCell_ >= 0;
    };
    touch->onTouchMoved = [](Touch*, Event*) {};
    touch->onTouchEnded = [this](Touch* t, Event*) {
        // The cell under the lifted finger counts, not the one first touched, so sliding from one
        // open cell to another picks the second.
        if (play_->select(get_tag(t))) checkGrid();
    };
    auto& events = EventDispatcher::getInstance();
    events.addEventListenerWithSceneGraphPriority(touch, this);
    auto custom = [this, &events](const char* name, void (SuduGameScene::*fn)()) {
        events.addEventListenerWithSceneGraphPriority(
            EventListenerCustom::create(name, [this, fn](Event*) { (this->*fn)(); }), this);
    };
    // onBack sends this event to end a pause, which is how the clock starts again.
    custom("backStepL", &SuduGameScene::startClock);
    custom("ud_used_time", &SuduGameScene::udPastTime);
    custom("ud_continue_num", &SuduGameScene::isContinueData);
    startClock();
    return true;
}

void SuduGameScene::onStoreState() {
    // Leaves an untouched level without a stored time, and after a win keeps the final time that
    // udTime wrote.
    if (saving_ && !play_->ended()) udPastTime();
}

// Puts the saved digits into the shared board and makes a background and a label for each cell.
// Reads continued_ and cellKeys_, so both must be filled first.
void SuduGameScene::buildBoard() {
    auto& store = SettingsStore::getInstance();
    const float scale = suduCellScale(type_);
    for (int c = 0; c < n_; ++c) {
        for (int r = 0; r < n_; ++r) {
            const int k = board_->shape().index(c, r);
            SuduCell& cell = board_->cellAt(k);
            // Given cells keep the puzzle's own digit whatever the store holds, so a stored value
            // cannot alter the puzzle.
            if (continued_ == kSuduContinued && !cell.given) {
                const int v = store.getIntegerForKey(cellKeys_[static_cast<size_t>(c * n_ + r)]);
                // 0 means empty and n_ is the highest digit: on a 4 by 4 board a stored 7 is
                // logged and skipped, and the other cells still load.
                if (v < 0 || v > n_) {
                    log("sudoku: saved cell [%d][%d] of level %d holds %d; left empty", c, r, level_, v);
                } else {
                    cell.value = v;
                }
            }
            const SuduPoint p = suduCellCentre(type_, c, r);
            const bool diag = onDiagonal(type_, n_, c, r);
            Sprite* bg =
                addSprite(this, diag ? "suduGame/bg_1.png" : "suduGame/numBg.png", {p.x, p.y}, scale);
            bg->setTag(kCellTag + k);
            bg->setName("cell_" + std::to_string(k));
            // An empty cell gets an empty string, not a 0, but still has a label, so a later entry
            // only changes its text.
            auto label = LabelAtlas::create(cell.value ? std::to_string(cell.value) : "",
                                            "suduGame/9gong.png", 22, 30, '0');
            label->setTag(kLabelTag + k);
            label->setName("cellnum_" + std::to_string(k));
            label->setAnchorPoint({0.5f, 0.5f});
            label->setPosition(p.x, p.y);
            // The digit is a sibling of its background, not a child; depth 1 keeps it above every
            // cell picture and free of the background's scale.
            addChild(label, 1);
            cellBg_[k] = bg;
            cellLabel_[k] = label.get();
        }
    }
}

void SuduGameScene::buildClock() {
    auto make = [this](const char* name, float x) {
        auto l = LabelAtlas::create("0", "suduGame/0-9time.png", 44, 58, '0');
        l->setName(name);
        l->setAnchorPoint({0.5f, 0.5f});
        l->setScale(0.5f);
        l->setPosition(x, H / 2 + 290);
        addChild(l);
        return l.get();
    };
    secondsLabel_ = make("clock_seconds", W / 2 + 200);
    auto colon = Label::createWithSystemFont(":", "Marker Felt.ttf", 30);
    colon->setPosition(W / 2 + 165, H / 2 + 290);
    addChild(colon);
    minutesLabel_ = make("clock_minutes", W / 2 + 130);
    // Replaces the two placeholder zeros at once, so a continued level doesn't show 0:0 until the
    // first tick.
    showClock();
}

void SuduGameScene::buildHint() {
    addButton(this, "tishi", "suduGame/tishi.png", "suduGame/tishi_1.png", {W / 4 - 10, H / 2 + 290}, 0.75f)
        ->addClickEventListener([this](Ref*) { useHint(); });
    Sprite* badge = addSprite(this, "suduGame/red_dot.png", {W / 4 + 10, H / 2 + 315}, 0.75f, 1);
    badge->setName("red_dot");
    auto label = Label::createWithSystemFont("0", "", 20);
    label->setName("hint_count");
    label->setColor({246, 3, 82});
    // The count is a child of the badge, so its position is the middle of the badge picture, not a
    // place on the screen.
    label->setPosition(badge->getContentSize().width / 2, badge->getContentSize().height / 2);
    badge->addChild(label);
    hintLabel_ = label.get();
}

void SuduGameScene::showClock() {
    minutesLabel_->setString(std::to_string(play_->minutes()));
    // Plain numbers without padding: a seconds value of 5 shows as 5, not 05.
    secondsLabel_->setString(std::to_string(play_->seconds()));
}

void SuduGameScene::showHints() {
    hintLabel_->setString(std::to_string(play_->hints()));
}

void SuduGameScene::startClock() {
    // The key is what ruleLayer and gameEnd use to stop this timer, so the name must stay the same
    // in all three.
    schedule([this](float dt) { updateGame(dt); }, 1.0f, "timeUp");
}

void SuduGameScene::updateGame(float) {
    // The frame time passed in is ignored; each call of the one-second timer is one tick.
    play_->tick();
    showClock();
    // A game the player has begun keeps its clock as it runs.
    if (saving_) udPastTime();
}

void SuduGameScene::ruleLayer() {
    // Stops only the clock. Cells and digits still respond, so a level can be won in this state,
    // and the flag turns the next back key into a resume.
    unschedule("timeUp");
    suduPaused = true;
}

int SuduGameScene::get_tag(Touch* touch) const {
    const Vec2 at = touch->getLocation();
    return suduCellAt(*board_, at.x, at.y);
}

// Repaints each background from the board's state, later rules winning: given or open, then
// diagonal, then conflict, then selection. A conflicting diagonal cell is therefore red, and the
// selected cell shows its own picture even in conflict. Flags are only added here; removeFalg
// takes them off.
void SuduGameScene::checkGrid() {
    // Every cell's background is set again after each entry: the names are made once.
    static const std::string given = "suduGame/numBg.png", open = "suduGame/select.png",
                             diagonal = "suduGame/bg_1.png", illegal = "suduGame/red.png";
    for (int c = 0; c < n_; ++c) {
        for (int r = 0; r < n_; ++r) {
            const int k = board_->shape().index(c, r);
            const SuduCell& cell = board_->cellAt(k);
            const std::string* picture = cell.given ? &given : &open;
            if (onDiagonal(type_, n_, c, r)) picture = &diagonal;
            if (board_->isIllegal(c, r)) picture = &illegal;
            Sprite* bg = cellBg_[k];
            bg->setTexture(*picture);
            // This runs after every entry and selection, so the name check keeps a signed cell
            // from collecting a second flag.
            if (cell.sign && !bg->getChildByName(kFlagName)) {
                // Measured in the background's own unscaled size: on a 60 by 60 picture the flag
                // is centred at (10, 50), the upper left corner.
                const Size s = bg->getContentSize();
                addSprite(bg, "suduGame/red_falg.png", {s.width / 6, s.height * 5 / 6}, 0.75f)
                    ->setName(kFlagName);
            }
        }
    }
    // Comes after the loop, which would otherwise paint over the selection; -1 means no cell is
    // selected.
    if (play_->selected() >= 0) cellBg_[play_->selected()]->setTexture("suduGame/select1.png");
}

void SuduGameScene::clickNum(int d) {
    fillGrid(d);
}

void SuduGameScene::fillGrid(int d) {
    const int k = play_->selected();
    // Without a selected cell there is no index to redraw, and a finished board takes no more
    // digits.
    if (k < 0 || play_->ended()) return;
    afterEntry(k, play_->fillGrid(d));
}

void SuduGameScene::afterEntry(int k, bool won) {
    LabelAtlas* label = cellLabel_[k];
    // A quick second entry can arrive during the bounce; stopping it and resetting the scale keeps
    // two sequences from resizing the label together.
    label->stopAllActions();
    label->setScale(1.0f);
    label->runAction(
        Sequence::create(ScaleTo::create(0.1f, 1.3f), DelayTime::create(0.1f), ScaleTo::create(0.2f, 1.0f)));
    // Read from the board instead of passed in, because a hint comes through here too and an erase
    // leaves 0, shown as nothing.
    const int v = board_->cellAt(k).value;
    label->setString(v ? std::to_string(v) : "");
    checkGrid();
    auto& store = SettingsStore::getInstance();
    // The entry lands whole: cells, clock and the continue flag (or the win and its counts) together.
    const bool batch = store.beginBatch();
    if (won) {
        // On a win the cells are stored but saveGame is not called, so this entry doesn't mark the
        // level as one to continue.
        gameEnd(1);
        readGridArray();
    } else {
        saveGame();
    }
    // Only the call that opened the batch commits it. Under useHint the outer batch stays open
    // until the hint count is written too.
    if (batch) store.commitBatch();
}

void SuduGameScene::saveGame() {
    // From here on each tick stores the clock as well, through updateGame.
    saving_ = true;
    readGridArray();
    udPastTime();
    isContinueData();
}

// Writes the board to the store, given cells included. The early batch check lets it run alone or
// inside a larger save.
void SuduGameScene::readGridArray() {
    auto& store = SettingsStore::getInstance();
    // One transaction: a save is either whole or not there.
    const bool batch = store.beginBatch();
    for (int c = 0; c < n_; ++c) {
        for (int r = 0; r < n_; ++r)
            store.setIntegerForKey(cellKeys_[static_cast<size_t>(c * n_ + r)], board_->cell(c, r).value);
    }
    if (batch) store.commitBatch();
}

void SuduGameScene::udPastTime() {
    SettingsStore::getInstance().setIntegerForKey(suduTimeKey(type_, level_), play_->totalSeconds());
}

void SuduGameScene::isContinueData() {
    SettingsStore::getInstance().setIntegerForKey(suduContinueKey(type_, level_), kSuduContinued);
}

// Stores the final time, then lets suduBestTime choose between the earlier best and this one.
void SuduGameScene::udTime() {
    auto& store = SettingsStore::getInstance();
    const int total = play_->totalSeconds();
    store.setIntegerForKey(suduTimeKey(type_, level_), total);
    const std::string best = suduBestTimeKey(type_, level_);
    store.setIntegerForKey(best, suduBestTime(store.getIntegerForKey(best), total));
}

// Closes the level: play state, sign mode and clock are finished before the dialog appears on top
// of the board.
void SuduGameScene::gameEnd(int won) {
    if (won != 1) return;  // a Sudoku level is never lost
    xGetInsert(level_);
    play_->win();
    // Takes off the flag pictures only; the digits entered in sign mode stay on the finished
    // board.
    removeFalg();
    showSignButtons(false);
    unschedule("timeUp");
    suduPaused = false;  // a level won while paused must not restart its clock on the back key
    // Must come before the dialog is made, because the dialog shows the completion time from the
    // store.
    udTime();
    if (auto over = SuduGameOver::create()) {
        addChild(over, 10);
        return;
    }
    // Without the dialog the finished board would hold the player: the back key is ignored now.
    log("sudoku: the result dialog could not be built; back to the level choice");
    // Makes onBack do nothing while the scene is being replaced, so no second save or scene change
    // starts.
    leaving_ = true;
    SceneDirector::getInstance().replaceScene(SuduSelectLevel::createScene());
}

// The back key has three outcomes, tested in this order: resume a paused game, do nothing on a
// finished or already closing one, or save and go to the level choice.
void SuduGameScene::onBack() {
    if (suduPaused) {
        EventDispatcher::getInstance().dispatchCustomEvent("backStepL");
        removeChildByTag(kSignLogoTag);
        suduPaused = false;
        return;
    }
    if (play_->ended() || leaving_) return;
    leaving_ = true;
    auto& store = SettingsStore::getInstance();
    // The batch in readGridArray covers only the cells; this outer one brings the clock and the
    // continue flag into the same write.
    const bool batch = store.beginBatch();
    saveGame();
    if (batch) store.commitBatch();
    SceneDirector::getInstance().replaceScene(SuduSelectLevel::createScene());
}

// --- hints

void SuduGameScene::useHint() {
    if (play_->ended()) return;
    // Remembers which cell to redraw, since afterEntry needs the index as well as the result.
    const int k = play_->selected();
    const SuduPlay::Hint result = play_->useHint();
    if (result == SuduPlay::Hint::NoHints) {
        huntUnEnough();
        return;
    }
    // No digit was placed, so there is nothing to redraw or save.
    if (result == SuduPlay::Hint::NoCell) return;
    auto& store = SettingsStore::getInstance();
    // The digit and the lower hint count are stored as one, so a saved board can't hold a hinted
    // digit while the old count remains.
    const bool batch = store.beginBatch();
    afterEntry(k, result == SuduPlay::Hint::Won);
    showHints();
    store.setIntegerForKey(kSuduHintKey, play_->hints());
    if (batch) store.commitBatch();
}

void SuduGameScene::huntUnEnough() {
    // tips_ is set only while the popup is open, so further taps on the hint button don't stack a
    // second one.
    if (tips_) return;
    auto root = LayoutLoader::createNode("suduGame/tipsNode.csb");
    if (!root) return;  // the loader has logged it
    root->setName("tipsNode");
    root->setScale(0.75f);
    addChild(root, 10);
    tips_ = root.get();
    Node* noCoins = UIUtils::seekNodeByName(tips_, "Text_1");
    Node* noVideos = UIUtils::seekNodeByName(tips_, "Text_2");
    // Both refusal messages start hidden and are shown by floatText; a layout without one of them
    // is accepted.
    for (Node* text : {noCoins, noVideos}) {
        if (text) text->setVisible(false);
    }
    // Used only after a hint has been gained, so it shows and stores the new count before removing
    // the popup. The plain back button skips this, as the count hasn't changed.
    auto close = [this] {
        auto& store = SettingsStore::getInstance();
        showHints();
        store.setIntegerForKey(kSuduHintKey, play_->hints());
        tips_->removeFromParent();
        tips_ = nullptr;
    };
    UIUtils::initButtonClick(tips_, "tips_back", [this](Ref*) {
        tips_->removeFromParent();
        tips_ = nullptr;
    });
    UIUtils::initButtonClick(tips_, "tips_coin", [this, close, noCoins](Ref*) {
        auto& store = SettingsStore::getInstance();
        int coins = store.getIntegerForKey(kGoldCoinKey);
        // The coin balance is written back only when the purchase succeeds; a refusal leaves the
        // store as it was and keeps the popup open.
        if (play_->buyHint(coins)) {
            store.setIntegerForKey(kGoldCoinKey, coins);
            close();
        } else {
            floatText(noCoins);
        }
    });
    UIUtils::initButtonClick(tips_, "tips_shiping", [this, close, noVideos](Ref*) {
        if (play_->videoHint()) {
            xGetNative();
            close();
        } else {
            floatText(noVideos);
        }
    });
}

void SuduGameScene::floatText(Node* text) {
    // A tap during the animation is ignored, so shows and hides don't overlap. The text rises 80,
    // hides, then drops 80 unseen, ending where it began and ready for the next refusal.
    if (!text || text->getNumberOfRunningActions() > 0) return;
    text->runAction(Sequence::create(Show::create(), MoveBy::create(0.6f, {0, 80}), Hide::create(),
                                     MoveBy::create(0.01f, {0, -80})));
}

// --- sign mode

void SuduGameScene::addSign() {
    yesButton_ =
        addButton(this, "yes", "suduGame/yes.png", "suduGame/yes_1.png", {W / 4 + 60, H / 2 + 290}, 0.75f);
    escButton_ =
        addButton(this, "esc", "suduGame/esc.png", "suduGame/esc_1.png", {W / 4 + 130, H / 2 + 290}, 0.75f);
    signButton_ =
        addButton(this, "sign", "suduGame/sign.png", "suduGame/sign_1.png", {W / 4 + 80, H / 2 + 295}, 1);
    yesButton_->addClickEventListener([this](Ref*) { confirmSign(); });
    escButton_->addClickEventListener([this](Ref*) { cancelSign(); });
    // A press starts a one-second timer and its release enters sign mode. A press held for the
    // full second also opens the sign picture, while a cancelled one only stops the timer.
    signButton_->addTouchEventListener([this](Ref*, Widget::TouchEventType phase) {
        switch (phase) {
            case Widget::TouchEventType::BEGAN:
                longTicks_ = 0;
                schedule([this](float dt) { updataTouchLong(dt); }, 1.0f, "updataTouchLong");
                break;
            case Widget::TouchEventType::ENDED:
                touchGrid();
                checkGrid();
                // Asks the play state instead of assuming success, so the yes and esc buttons
                // appear only if sign mode was really entered.
                showSignButtons(play_->signMode());
                unschedule("updataTouchLong");
                longTicks_ = 0;
                break;
            case Widget::TouchEventType::CANCELED:
                unschedule("updataTouchLong");
                longTicks_ = 0;
                break;
            default:
                break;
        }
    });
    showSignButtons(false);
}

void SuduGameScene::showSignButtons(bool signMode) {
    yesButton_->setVisible(signMode);
    escButton_->setVisible(signMode);
    // The sign button shares this area with the other two, so it shows only outside sign mode and
    // while signing is available.
    signButton_->setVisible(!signMode && play_->signAvailable());
}

void SuduGameScene::touchGrid() {
    if (!play_->ended()) play_->enterSign();
}

void SuduGameScene::updataTouchLong(float) {
    // The timer fires after one second, so the first tick is already the long press; it is stopped
    // at once to act once per press.
    if (++longTicks_ == 1) {
        function();
        unschedule("updataTouchLong");
        longTicks_ = 0;
    }
}

void SuduGameScene::function() {
    // The tag lookup keeps a second long press from adding another picture over the first.
    if (getChildByTag(kSignLogoTag)) return;
    Sprite* logo = addSprite(this, "suduGame/sign_logo.png", {W / 2, H / 2}, 0.75f, 20);
    logo->setTag(kSignLogoTag);
    logo->setName("sign_logo");
    const Size s = logo->getContentSize();
    addButton(logo, "sign_close", "suduGame/close.png", "suduGame/close.png", {s.width - 50, s.height - 60},
              1)
        ->addClickEventListener([logo](Ref*) { logo->removeFromParent(); });
}

// The play state is updated first because checkGrid puts a flag back on any cell whose sign is
// still set.
void SuduGameScene::confirmSign() {
    setSignBool();
    removeFalg();
    checkGrid();
    showSignButtons(false);
}

void SuduGameScene::cancelSign() {
    removeFalg();
    removeSignNum();
    checkGrid();
    showSignButtons(false);
}

void SuduGameScene::setSignBool() {
    play_->confirmSign();
}

void SuduGameScene::removeSignNum() {
    // cancelSign returns the cells it emptied, so just those labels are cleared and other digits
    // stay.
    for (int k : play_->cancelSign()) cellLabel_[k]->setString("");
}

void SuduGameScene::removeFalg() {
    // Uses shape indices directly, so it relies on them running from 0 to n_ * n_ - 1. The sign
    // marks in the board's cells are not changed.
    for (int k = 0; k < n_ * n_; ++k) cellBg_[k]->removeChildByName(kFlagName);
}
