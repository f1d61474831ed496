// The falling-block play screen in its four modes: controls, preview, score, speed, steps, goals and clocks,
// the end panels, the props, the pause and rules panels, and the saved endgame.
#include "elsfk/ElsfkGamesScence.h"

#include <algorithm>
#include <string>

#include "elsfk/ElsfkDefine.h"
#include "elsfk/ElsfkEffect.h"
#include "elsfk/ElsfkGlobals.h"
#include "elsfk/ElsfkHallScene.h"
#include "elsfk/ElsfkKeys.h"
#include "elsfk/ElsfkLevel.h"
#include "elsfk/ElsfkUi.h"
#include "engine/Action.h"
#include "engine/AudioPlayer.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "hall/HallGlobals.h"
#include "hall/PlatformBridge.h"
#include "hall/UIUtils.h"

using namespace ph;
using namespace elsfk;

namespace {

// Ties together three parts: rules_ decides what pieces, rows and seconds count for, board_ holds
// the falling pieces, and the widgets under root_ show the result. build() sets them up in that
// dependency order and then starts the pieces. The board reports cleared rows, upcoming pieces and
// the end through callbacks; these and the one-second clocks ask rules_ for a verdict, then change
// labels or open a panel. The handlers share paused_, popup_ and ended_ to tell whether input and
// results still count. A game ends by replacing the scene or by restartInPlace(), which clears the
// children and runs build() again.
constexpr int kCell = 20;
// Preview pieces are built with 20-unit cells and then scaled, so a cell is 25 units wide on the
// screen.
constexpr float kPreviewScale = 1.25f;
// Also serves as a marker. A board interval equal to this value means that the fast fall is on,
// and downReleased(), showSpeed() and onAddScore() compare against it.
constexpr float kFastInterval = 0.005f;

SettingsStore& store() {
    return SettingsStore::getInstance();
}

Scheduler& scheduler() {
    return SceneDirector::getInstance().getScheduler();
}

// Handed to rules_->begin() and rules_->endPanel() as a function, not as a number, so a draw takes
// place only if the rules call it.
int drawTimedLevel() {
    return randomInt(0, 2);
}

// The back-step props owned; a first-time player has three.
int propsOwned() {
    // A negative stored count is read as 0, so backStepF() then opens its panel instead of
    // spending a prop.
    return std::max(0, store().getIntegerForKey(kBackStepPropsKey, 3));
}

}  // namespace

RefPtr<Scene> ElsfkGamesScence::createScene() {
    return sceneOf<ElsfkGamesScence>();
}

RefPtr<ElsfkGamesScence> ElsfkGamesScence::create() {
    return createNode<ElsfkGamesScence>();
}

// Sets up what lasts as long as the layer: the pattern reader, the logger, the keyboard listener
// and the "backStepL" listener. Whatever belongs to a single game goes into build(), because
// restartInPlace() runs that again without coming through here.
bool ElsfkGamesScence::init() {
    if (!Layer::init()) return false;
    setName("ElsfkGamesScence");
    ElsfkDefine& define = ElsfkDefine::getInstance();
    // Has to be set before build(), since startGame() asks for the starting pattern and the tables
    // are filled through this reader.
    define.setFileReader(
        [](const std::string& path) { return FileUtils::getInstance().getStringFromFile(path); });
    define.setLogger([](const std::string& line) { ph::log("%s", line.c_str()); });

    auto keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](KeyCode k, Event*) {
        if (k == KeyCode::Left) sidePressed(1);
        if (k == KeyCode::Right) sidePressed(2);
        if (k == KeyCode::Up || k == KeyCode::Space) rotatePressed();
        if (k == KeyCode::Down) downPressed();
    };
    keys->onKeyReleased = [this](KeyCode k, Event*) {
        // Only the key of the current direction ends the hold. If Left is held and Right is
        // pressed too, heldDirection_ becomes 2, and letting go of Left then changes nothing.
        if ((k == KeyCode::Left && heldDirection_ == 1) || (k == KeyCode::Right && heldDirection_ == 2))
            sideReleased();
        if (k == KeyCode::Down) downReleased();
    };
    EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(keys, this);
    EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(
        EventListenerCustom::create("backStepL",
                                    [this](Event*) {
                                        if (!backButton_ || !board_) return;
                                        // undoLanding() sets isClear and sends this event, which
                                        // greys the button. It becomes usable again when the event
                                        // arrives with the flag cleared.
                                        const bool on = !board_->model().flags.isClear;
                                        backButton_->setEnabled(on);
                                        backButton_->setBright(on);
                                        backButton_->setOpacity(on ? 255 : 120);
                                    }),
        this);
    build();
    return true;
}

// Does the same as the "stop" button, but is ignored while popup_, paused_ or rulesPanel_ is set.
void ElsfkGamesScence::onBackKey() {
    if (!popup_ && !paused_ && !rulesPanel_) back();
}

// The scheduler belongs to the director and outlives this screen, so a speed-up left over from
// sideRepeat() would carry on into the next scene.
void ElsfkGamesScence::onExit() {
    scheduler().setTimeScale(1.0f);
    PlayLayer::onExit();
}

// Sets up one game from nothing, both for init() and for a restart in place. The order matters:
// loadLayout() reads rules_, the board is hung on the bj1_ that the layout provides,
// wireControls() searches root_, and startGame() needs the board with its reports connected.
void ElsfkGamesScence::build() {
    preview_.clear();
    popup_ = confirm_ = rulesPanel_ = nullptr;
    // The mode is not passed in but read from selectGameType on each build, so a rebuilt or
    // replaced play screen keeps the mode as long as that value stays the same.
    rules_.emplace(static_cast<ElsfkModeRules::Mode>(selectGameType),
                   ElsfkModeRules::Session{reviveNum, canju_level, manda_level, manda_whGame});
    paused_ = ended_ = false;
    heldDirection_ = 0;
    heldTime_ = 0;
    aimReached_ = false;
    normalInterval_ = 1.0f;
    loadLayout();

    setText(root_, "backStepNum", std::to_string(propsOwned()));

    // The well: origin at the bottom-right corner of bj1's 418 x 839 area, columns to the left.
    auto board = ElsfkBoardNode::create(kCell, static_cast<uint64_t>(randomInt(0, 0x7FFFFFFF)));
    board->setAnchorPoint({0, 0});
    board->setPosition(418, 0);
    // The board draws 20-unit cells, so 418 / 10 / 20 = 2.09 across and 839 / 20 / 20, about 2.1,
    // upwards stretch ten columns and twenty rows over the area.
    board->setScale(418.0f / 10 / kCell, 839.0f / 20 / kCell);
    board->model().setMode(static_cast<int>(rules_->mode()));
    // A provisional value: startGame() replaces it with the mode's first drop interval before it
    // calls start().
    board->model().dropInterval = 0.75f;
    board->setReports({[this](int rows) { onAddScore(rows); },
                       [this](const std::array<int, 3>& t) { onNextBlock(t); }, [this] { onGameOver(); }});
    if (bj1_) {
        bj1_->addChild(board, -1);
    } else {
        ph::log("elsfk: the well picture \"bj1\" is missing; the well is drawn at the screen's left");
        // Without the picture the cells keep their 20 units, so the ten columns reach left from x
        // = 418 to x = 218.
        board->setScale(1.0f);
        board->setPosition(418, 121);
        addChild(board, -1);
    }
    board_ = board.get();

    wireControls();
    // This timer runs for the whole game and returns at once while no direction is held, so
    // pressing a side control needs no scheduling of its own.
    schedule([this](float dt) { sideRepeat(dt); }, 0.1f, "sideRepeat");
    startGame();
}

// Leaves root_ set even when the layout cannot be loaded: an empty node takes its place and the
// widget lookups then find nothing. It also begins the mode's session in rules_ and fills the
// widgets with the starting values.
void ElsfkGamesScence::loadLayout() {
    const ElsfkModeRules::Policy& pol = policy();
    RefPtr<Node> root = LayoutLoader::createNode(pol.layout);
    if (!root) {
        ph::log("elsfk: the play layout \"%s\" is missing or broken; playing without its widgets",
                pol.layout);
        root = Node::create();
    }
    if (pol.layoutScale != 1.0f) root->setScale(pol.layoutScale);
    addChild(root);
    root_ = root.get();
    bj1_ = UIUtils::seekNodeByName(root_, "bj1");

    // Has to come before the switch, which reads the level, thresholds, target and remaining
    // seconds from rules_. The returned start holds what the branches need besides, such as the
    // best score.
    const ElsfkModeRules::Start start = rules_->begin(store(), drawTimedLevel);
    // Each mode's layout has its own widgets.
    switch (rules_->mode()) {
        case ElsfkModeRules::Mode::Level: {
            if (start.levelFixed)
                ph::log("elsfk: stored level %d is outside 1..%d; playing level 1", start.storedLevel,
                        ElsfkDefine::kLevels);
            const int level = rules_->level();
            // The pointer is used below without a test. This relies on begin() having replaced a
            // stored level outside 1..kLevels by level 1.
            const ElsfkLevelGoal* g = ElsfkDefine::levelGoal(level);
            const std::array<int, 3>& thresholds = rules_->thresholds();
            setText(root_, "guangNum", std::to_string(level));
            const bool rowsGoal = ElsfkDefine::isRowsLevel(level);
            setShown(root_, "renWuContent", rowsGoal);
            setShown(root_, "renWuContent1", !rowsGoal);
            setText(root_, "countDele", std::to_string(g->goalCount));
            setText(root_, "NowDele", "0");
            setText(root_, "stepNum", ElsfkDefine::stepLimitText(level));
            setText(root_, "totalNum", "0");
            // The star markers sit along the progress bar at the thresholds.
            if (Node* bar = find(root_, "ProgressBar")) {
                const Rect box = bar->getBoundingBox();
                // The third threshold stands for the full bar, and the minimum of 1 avoids a
                // division by zero. With thresholds 100, 200 and 400 the first two markers land at
                // a quarter and at half of the width.
                const float top = std::max(1, thresholds[2]);
                auto place = [&](const char* name, int t) {
                    if (Node* n = find(root_, name)) {
                        n->setPosition(box.origin.x + box.size.width * std::min(1.0f, t / top),
                                       box.origin.y + box.size.height + 14);
                    }
                };
                // A plain marker and its "Lxing" partner share one spot. showStars() switches just
                // the "Lxing" nodes, so an earned star appears where its marker already stands.
                place("xing", thresholds[0]);
                place("Lxing", thresholds[0]);
                place("xing1", thresholds[1]);
                place("Lxing1", thresholds[1]);
                place("Lxing2", thresholds[2]);
            }
            updateLevelProgress();
            setShown(root_, "bonusTime", false);
            break;
        }
        case ElsfkModeRules::Mode::Endgame:
            setShown(root_, "levelSp", true);
            setShown(root_, "level_num", true);
            setText(root_, "level_num", std::to_string(canju_level));
            setText(root_, "time", std::to_string(rules_->secondsLeft()));
            setText(root_, "aim", std::to_string(rules_->target()));
            setText(root_, "NowP", std::to_string(shownScore()));
            setShown(root_, "manda_rule", false);
            setShown(root_, "pattern", false);
            setShown(root_, "canju_rule", true);
            onClick(root_, "canju_rule", [this] { ruleClickBack(); });
            // The endgame clock starts right away. In the timed mode the same "updataTime" timer
            // is scheduled by mandaStartTick(), after the countdown.
            schedule([this](float) { clockTick(); }, 1.0f, "updataTime");
            break;
        case ElsfkModeRules::Mode::Timed:
            // setShown() and find() may give null, and a dynamic_cast of null is null again, so a
            // missing widget and one that is not a sprite are both skipped.
            if (auto* p = dynamic_cast<Sprite*>(setShown(root_, "pattern", true)))
                p->setTexture("elsNewGame/wh_" + std::to_string(manda_whGame) + ".png");
            if (auto* m = dynamic_cast<Sprite*>(find(root_, "mubu")))
                m->setTexture("elsNewGame/m_" + std::to_string(manda_whGame) + ".png");
            setText(root_, "time", std::to_string(rules_->secondsLeft()));
            setText(root_, "aim", std::to_string(rules_->target()));
            setText(root_, "NowP", "0");
            setShown(root_, "levelSp", false);
            setShown(root_, "level_num", false);
            setShown(root_, "canju_rule", false);
            setShown(root_, "manda_rule", true);
            onClick(root_, "manda_rule", [this] { ruleClickBack(); });
            setShown(root_, "daojishi", true);
            setShown(root_, "count_num", true);
            setShown(root_, "Panel_1", true);
            // The countdown has two rounds, 30 on "count_num" and then 3 on "count_num_1";
            // countdownSecondRound_ tells mandaStartTick() which one is running.
            startCountdown_ = 30;
            countdownSecondRound_ = false;
            setText(root_, "count_num", "30");
            schedule([this](float) { mandaStartTick(); }, 1.0f, "updataMandaTime");
            // Put off until build() has finished, because ruleClickBack() pauses the director and
            // should not do so halfway through the setup.
            if (start.firstTimedPlay) scheduleOnce([this](float) { ruleClickBack(); }, 0.0f, "firstRules");
            break;
        case ElsfkModeRules::Mode::Classic:
            setText(root_, "gaofen", start.bestScore);
            setText(root_, "NowP", "0");
            setText(root_, "speed", "1");
            setShown(root_, "speedSprite", false);
            break;
    }
    // These widgets start hidden in the modes with a clock. extraTime() shows "extra" later, and
    // onAddScore() shows "com_aim1" and "com_aim" when the target is reached.
    if (pol.clockSeconds > 0) {
        for (const char* n : {"com_aim1", "com_aim", "extra", "Panel_2", "Panel_3"})
            setShown(root_, n, false);
    }
}

void ElsfkGamesScence::wireControls() {
    onClick(root_, "rotate", [this] { rotatePressed(); });
    UIUtils::initButtonTouch(root_, "down", [this](Ref*, Widget::TouchEventType t) {
        // A finger moving on the button counts as a press as well, so each move event calls
        // downPressed() again and adds one more step. Ending and cancelling the touch both release
        // the fast fall.
        if (t == Widget::TouchEventType::BEGAN || t == Widget::TouchEventType::MOVED)
            downPressed();
        else
            downReleased();
    });
    UIUtils::initButtonTouch(root_, "left", [this](Ref*, Widget::TouchEventType t) {
        if (t == Widget::TouchEventType::BEGAN) sidePressed(1);
        // Cancelling counts as letting go too; otherwise a touch that ends off the button would
        // leave the direction held and the piece moving.
        if (t == Widget::TouchEventType::ENDED || t == Widget::TouchEventType::CANCELED) sideReleased();
    });
    UIUtils::initButtonTouch(root_, "right", [this](Ref*, Widget::TouchEventType t) {
        if (t == Widget::TouchEventType::BEGAN) sidePressed(2);
        if (t == Widget::TouchEventType::ENDED || t == Widget::TouchEventType::CANCELED) sideReleased();
    });
    // The names cross over: the "stop" button opens the pause panel through back(), while the
    // "back" button takes a back step.
    onClick(root_, "stop", [this] { back(); });
    backButton_ = onClick(root_, "back", [this] { backStepF(); });
    if (backButton_) {
        // The button starts out greyed and disabled; the "backStepL" listener from init() is what
        // enables it later.
        backButton_->setEnabled(false);
        backButton_->setBright(false);
        backButton_->setOpacity(120);
    }
}

// Runs last in build(), because the board's reports write to labels and preview nodes that must be
// in place by then.
void ElsfkGamesScence::startGame() {
    dropInterval_ = policy().firstDropInterval;
    board_->model().dropInterval = dropInterval_;
    // pattern() returns an empty list when the mode or level has none, so start() can be called in
    // the same way for all modes.
    board_->model().start(
        ElsfkDefine::getInstance().pattern(static_cast<int>(rules_->mode()), rules_->patternLevel()));
    board_->sync();
}

// ---- controls

bool ElsfkGamesScence::controlsLive() const {
    // Nothing falls during the timed start countdown: the controls wait for it too.
    return !paused_ && !popup_ && !board_->model().paused() && !isScheduled("updataMandaTime");
}

// As in the other controls, the model is changed first and sync() follows to bring the board node
// in line. Keep the two together when adding a move.
void ElsfkGamesScence::rotatePressed() {
    if (!controlsLive()) return;
    board_->model().roration();
    board_->sync();
    playEffect("music/move.mp3");
}

// Switches to the fast fall. The running steps are stopped before the interval changes, and
// tetrominoMove() comes after it, so the piece does not have to wait out a step begun at the slow
// interval.
void ElsfkGamesScence::downPressed() {
    if (!controlsLive()) return;
    ElsfkBackgroundBoard& b = board_->model();
    b.stopSteps();
    b.dropInterval = kFastInterval;
    // Held side moves set the same flag, so the flag alone does not prove a fast fall; showSpeed()
    // and onAddScore() test it together with the interval.
    b.flags.isLongTounch = true;
    b.tetrominoMove();
    board_->sync();
}

// Releases do not go through controlsLive(), so letting go while a panel is open or the game is
// paused still ends the fast fall.
void ElsfkGamesScence::downReleased() {
    ElsfkBackgroundBoard& b = board_->model();
    // Either sign of a fast fall is enough to go on, since sideReleased() may have cleared the
    // flag while down was still held. With neither sign there is nothing to end.
    if (!b.flags.isLongTounch && b.dropInterval != kFastInterval) return;
    b.stopSteps();
    b.flags.isLongTounch = false;
    b.dropInterval = normalInterval_;
    dropInterval_ = normalInterval_;
    // During a pause just the interval is put back; resumeBoard() later lets the piece fall on
    // with it.
    if (!paused_) b.tetrominoMove();
    board_->sync();
}

// Direction 1 is left and 2 is right. The first move happens here at once and sideRepeat() adds
// the later ones. A repeated press of the direction already held is ignored, so it cannot reset
// heldTime_ and delay the repeat.
void ElsfkGamesScence::sidePressed(int direction) {
    if (!controlsLive() || heldDirection_ == direction) return;
    board_->model().flags.isLongTounch = true;
    heldDirection_ = direction;
    heldTime_ = 0;
    const bool moved = direction == 1 ? board_->model().left() : board_->model().right();
    if (moved) playEffect("music/move.mp3");
    board_->sync();
}

// The end methods and back() call this too, because a panel may open while a direction is held.
// Without it the piece would still count as pushed sideways and the raised time scale would stay.
void ElsfkGamesScence::sideReleased() {
    board_->model().flags.isLongTounch = false;
    heldDirection_ = 0;
    heldTime_ = 0;
    scheduler().setTimeScale(1.0f);
}

void ElsfkGamesScence::sideRepeat(float dt) {
    if (heldDirection_ == 0) return;
    // The time is added after this test. With ticks of 0.1 s it sees 0, then 0.1, then 0.2, so the
    // first repeated move comes on the third tick and a short tap moves the piece just once.
    if (heldTime_ > 0.15f && !paused_ && !popup_ && !board_->model().paused()) {
        const bool moved = heldDirection_ == 1 ? board_->model().left() : board_->model().right();
        if (moved && board_->model().flags.isLongTounch) playEffect("music/move.mp3");
        board_->sync();
    }
    heldTime_ += dt;
    // The whole game runs faster while a direction is held.
    scheduler().setTimeScale(1.0f + 8.0f * dt);
}

// ---- preview

void ElsfkGamesScence::previewPlace(int type, float& x, float& y) const {
    struct Place {
        float x, y[3];  // y in the classic, level, and endgame and timed layouts
    };
    static constexpr Place kPlaces[7] = {
        {493, {450, 450, 420}}, {505, {442, 450, 412}}, {483, {415, 434, 383}}, {495, {435, 445, 405}},
        {495, {435, 445, 405}}, {505, {450, 455, 420}}, {505, {450, 455, 420}}};
    // Both indexes are clamped, so a value out of range takes the nearest entry. Type 2 with
    // preview row 1 gives x = 483 and y = 434.
    const Place& p = kPlaces[std::clamp(type, 0, 6)];
    x = p.x;
    y = p.y[std::clamp(policy().previewRow, 0, 2)];
}

// Draws a colour for the piece and records it with pushColour(), so the order of these calls is
// the order of the board's colour list. Call it once per upcoming piece, nearest first.
ElsfkPieceNode* ElsfkGamesScence::makePreview(int type) {
    ElsfkTetromino t(type, board_->model().drawColour());
    board_->model().pushColour(t.colour());
    auto node = ElsfkPieceNode::create(t, static_cast<float>(kCell));
    node->setScale(kPreviewScale);
    node->setName("preview");
    // Created on first use and placed above the layout. A restart sets the pointer to null, and
    // the next preview then creates a new box.
    if (!previewBox_) {
        auto box = Node::create();
        box->setName("previewBox");
        addChild(box, 20);
        previewBox_ = box.get();
    }
    // From here the box keeps the node alive, so the raw pointer held in preview_ is good until
    // the node is removed from its parent.
    previewBox_->addChild(node);
    return node.get();
}

// Counts the new piece in the rules, then brings the preview up to date. types lists the upcoming
// pieces, nearest first. After the end of the game the counting stops, but the preview still
// follows the board.
void ElsfkGamesScence::onNextBlock(const std::array<int, 3>& types) {
    if (!ended_) {
        const ElsfkModeRules::Piece piece = rules_->onPiece();
        if (piece.counted) setText(root_, "stepNum", std::to_string(piece.stepsShown));
        // The method does not return after the game ends or a panel opens, so preview_ and
        // previewTypes_ still match what the board reported.
        if (piece.outOfSteps) onGameOver();
        if (piece.offerSteps) addPlayerStep();
    }
    // Compares the old second and third pieces with the new first and second. Going from {2, 5, 0}
    // to {5, 0, 3} passes as a move by one; going from {2, 5, 0} to {4, 2, 5} does not.
    const bool slides = preview_.size() == 3 && previewTypes_[1] == types[0] && previewTypes_[2] == types[1];
    if (!slides) {
        // First report, or the upcoming list did not advance by one (after a back step): lay it out anew.
        for (ElsfkPieceNode* p : preview_) p->removeFromParent();
        preview_.clear();
        // makePreview() adds three new colours below, so the recorded ones must go first or the
        // list would hold entries for the removed nodes as well.
        board_->model().clearColours();
        for (int i = 0; i < 3; ++i) {
            ElsfkPieceNode* p = makePreview(types[i]);
            if (i == 0) {
                float x, y;
                previewPlace(types[i], x, y);
                p->setPosition(x, y);
            } else {
                p->setPosition(1000, 0);
                p->setVisible(false);
            }
            preview_.push_back(p);
        }
    } else {
        preview_[0]->removeFromParent();
        // The two remaining nodes are reused, not made anew, because makePreview() would draw
        // another colour for a piece that already has one.
        ElsfkPieceNode* next = preview_[1];
        ElsfkPieceNode* third = preview_[2];
        float x, y;
        previewPlace(types[0], x, y);
        next->runAction(Sequence::create(MoveTo::create(0.05f, Vec2(x, y)), Show::create(), nullptr));
        third->setVisible(false);
        third->runAction(MoveTo::create(0.3f, Vec2(495, 1000)));
        ElsfkPieceNode* fresh = makePreview(types[2]);
        fresh->setPosition(1000, 0);
        fresh->setVisible(false);
        fresh->runAction(Sequence::create(DelayTime::create(0.3f), Show::create(), nullptr));
        // Index 0 has to be the piece now on show, since the next report removes that entry and
        // moves the other two up.
        preview_ = {next, third, fresh};
    }
    previewTypes_ = types;
}

// ---- score, speed, steps, goals

void ElsfkGamesScence::showStars() {
    // The stars are tested one by one, so 2 stars show "Lxing" and "Lxing1" and hide "Lxing2".
    const int stars = rules().stars();
    setShown(root_, "Lxing", stars >= 1);
    setShown(root_, "Lxing1", stars >= 2);
    setShown(root_, "Lxing2", stars >= 3);
}

void ElsfkGamesScence::updateLevelProgress() {
    const int score = rules().score();
    setText(root_, "totalNum", std::to_string(score));
    // The bar is full at the third threshold: 150 points of 600 give 25 percent. Higher scores
    // stay at 100, and a threshold of 0 is treated as 1 to keep the division defined.
    if (auto* bar = dynamic_cast<LoadingBar*>(find(root_, "ProgressBar")))
        bar->setPercent(std::min(100.0f, 100.0f * score / std::max(1, rules().thresholds()[2])));
    showStars();
}

// Makes a changed speed the normal interval and, when notice is set, announces it with a banner
// and a sound. Without a change, just the number is written.
void ElsfkGamesScence::showSpeed(const ElsfkRules::Speed& s, bool notice) {
    setText(root_, "speed", std::to_string(s.number));
    if (!s.changes) return;
    dropInterval_ = normalInterval_ = s.interval;
    // A fast fall under way keeps its own interval; downReleased() then goes over to the new
    // normalInterval_.
    if (!board_->model().flags.isLongTounch || board_->model().dropInterval != kFastInterval)
        board_->model().dropInterval = s.interval;
    if (!notice) return;
    if (auto* sprite = find(root_, "speedSprite")) {
        // A second speed-up may come while the banner is still moving. Stopping its actions also
        // drops the old call that resumes the board, and the new sequence brings its own.
        sprite->stopAllActions();
        sprite->setVisible(true);
        sprite->setOpacity(255);
        sprite->setPositionX(40);
        board_->model().pasueDrop();
        sprite->runAction(Sequence::create(EaseOut(MoveTo::create(0.5f, Vec2(200, 780)), 2.0f),
                                           FadeOut::create(0.5f), CallFunc::create([this] {
                                               // If a pause or a popup has come up meanwhile, the
                                               // board must stay stopped; closing that panel
                                               // resumes it.
                                               if (!paused_ && !popup_) board_->model().continueDrop();
                                           }),
                                           nullptr));
    }
    playEffect("music/speed.mp3");
}

ElsfkModeRules::Rows ElsfkGamesScence::addNum(int rows) {
    // Both counts are passed on because a level's goal may be rows or special cells.
    const ElsfkModeRules::Rows r = rules_->onRows(rows, board_->model().flags.NowSpecicalBlocks);
    if (policy().levelMap)
        updateLevelProgress();
    else
        setText(root_, "NowP", std::to_string(r.shownScore));
    if (r.speedShown) showSpeed(r.speed, r.speedUp);
    return r;
}

// Applies one clearing. The rules work out all the results first, in addNum(), and the steps below
// then act on them one after another: goal, target mark, timed win, new drop interval.
void ElsfkGamesScence::onAddScore(int rows) {
    if (rows < 1 || ended_) return;
    const ElsfkModeRules::Rows r = addNum(rows);
    ElsfkBackgroundBoard& b = board_->model();
    if (policy().levelMap) setText(root_, "NowDele", std::to_string(r.goalDone));
    if (r.goalReached) {
        // The flag has to be set before the call, since onGameOver() passes it to
        // rules_->finish().
        b.flags.isWin = true;
        onGameOver();
    }
    if (r.markFlies) {
        // Every clearing landing at or above the target flies the mark onto "com_aim" again.
        Node* flying = find(root_, "com_aim1");
        Node* mark = find(root_, "com_aim");
        if (flying && mark) {
            // The home position is taken before the first flight only. On a later one the node may
            // be on its way or already at the mark, and that place must not be taken for its home.
            if (!aimReached_) aimHome_ = flying->getPosition();
            flying->stopAllActions();
            flying->setPosition(aimHome_);
            flying->setVisible(true);
            flying->setScale(1.0f);
            flying->runAction(Sequence::create(
                Spawn::create(ScaleTo::create(1.0f, 0.5f), MoveTo::create(1.0f, mark->getPosition()),
                              nullptr),
                Hide::create(), CallFunc::create([mark] { mark->setVisible(true); }), nullptr));
        }
        aimReached_ = true;
    }
    if (r.timedWon) {
        // A timed win goes straight to its own panel, without passing through onGameOver() and
        // finish().
        b.flags.isWin = true;
        gameOverNode(ElsfkModeRules::TimedWon);
    }
    if (r.dropAfterRows > 0) {
        dropInterval_ = r.dropAfterRows;
        if (!b.flags.isLongTounch || b.dropInterval != kFastInterval) b.dropInterval = r.dropAfterRows;
    }
}

// ---- clocks

void ElsfkGamesScence::clockTick() {
    // Once the game has ended, a late tick neither changes the time shown nor opens a second
    // panel.
    if (ended_) return;
    const ElsfkModeRules::Tick t = rules_->tick();
    setText(root_, "time", std::to_string(t.secondsLeft));
    if (!t.timeUp) return;
    // The timer stops before the outcome is chosen; if the player goes on, reviveLayer() schedules
    // it anew.
    unschedule("updataTime");
    // With a time bonus, extraTime() shows the bonus first and then passes it to timeUp();
    // otherwise timeUp() gets 0 here.
    if (policy().timeBonus)
        extraTime();
    else
        showTimeUp(rules_->timeUp(0));
}

// Carries out the rules' decision for both ways a clock can end, directly from clockTick() or
// after the bonus in extraTime().
void ElsfkGamesScence::showTimeUp(const ElsfkModeRules::TimeUp& t) {
    switch (t.next) {
        case ElsfkModeRules::Next::Revive:
            reviveLayer();
            break;
        case ElsfkModeRules::Next::EndPanel:
            gameOverNode(t.panel);
            break;
        case ElsfkModeRules::Next::GameOver:
            onGameOver();
            break;
    }
}

// Counts down both rounds. The 30th tick reaches 0 and sets up the second round with 3, and the
// 33rd tick reaches 0 again and starts the game.
void ElsfkGamesScence::mandaStartTick() {
    startCountdown_ = std::max(0, startCountdown_ - 1);
    setText(root_, countdownSecondRound_ ? "count_num_1" : "count_num", std::to_string(startCountdown_));
    if (startCountdown_ > 0) return;
    if (!countdownSecondRound_) {
        countdownSecondRound_ = true;
        setShown(root_, "daojishi", false);
        setShown(root_, "count_num", false);
        for (const char* n : {"xian", "mubu", "kaishi", "count_num_1"}) setShown(root_, n, true);
        startCountdown_ = 3;
        setText(root_, "count_num_1", "3");
        return;
    }
    // This also turns the controls on, since controlsLive() checks whether this timer is
    // scheduled.
    unschedule("updataMandaTime");
    for (const char* n : {"Panel_1", "kaishi", "count_num_1", "xian", "mubu"}) setShown(root_, n, false);
    // The first fall step, scheduled 34 s after the start, comes one second after the countdown.
    dropInterval_ = normalInterval_ = 1.0f;
    board_->model().dropInterval = 1.0f;
    // The game clock is scheduled only now, so the countdown takes nothing from the playing time.
    schedule([this](float) { clockTick(); }, 1.0f, "updataTime");
}

// ---- ends

void ElsfkGamesScence::onGameOver() {
    // Running out of steps, reaching the goal and the board's own report can all lead here for the
    // same game. The first call counts and later ones return.
    if (ended_) return;
    ended_ = true;
    paused_ = true;
    sideReleased();
    xGetInsert(6);
    ElsfkBackgroundBoard& b = board_->model();
    switch (rules_->finish(b.flags.isWin)) {
        case ElsfkModeRules::Finish::ClassicPanel: {
            b.stopSteps();
            b.pasueDrop();
            popup_ = openPopup("gameOverSucc/gameOverSucc.ExportJson", 1.0f, 30);
            setText(popup_, "now_pint", std::to_string(rules().score()));
            const ElsfkModeRules::ClassicEnd end = rules().classicEnd(store());
            setText(popup_, "history_pint", end.bestShown);
            setShown(popup_, "new", end.newBest);
            setShown(popup_, "noNew", !end.newBest);
            playEffect(end.newBest ? "music/victory.mp3" : "music/fail.mp3");
            // The layer owns this timer, so it has a name by which restartInPlace() can cancel it
            // before it cuts off sounds of the next game.
            scheduleOnce([](float) { stopEffectsIfMusic(); }, 5.5f, "stopEffects");
            onClick(popup_, "rect", [this] { restartInPlace(); });
            onClick(popup_, "next", [this] { leaveTo(2); });
            onClick(popup_, "back", [this] { leaveTo(0); });
            break;
        }
        case ElsfkModeRules::Finish::LevelLost:
            b.pasueDrop();
            gameOverFail();
            break;
        case ElsfkModeRules::Finish::LevelVerdict:
            b.pasueDrop();
            isVictory();
            break;
        case ElsfkModeRules::Finish::LevelStepBonus: {
            b.pasueDrop();
            Node* bonus = find(root_, "bonusTime");
            // Kept as a lambda because it has two starting points: the end of the banner's
            // sequence or, when the layout has no "bonusTime" node, right away.
            auto startTicks = [this] {
                schedule(
                    [this](float) {
                        // True means that a step has been paid out, so the step label, the score
                        // and the effect are refreshed. False stops the timer and leads to
                        // isVictory(), which therefore judges the score with the bonus included.
                        if (rules_->stepBonusTick()) {
                            setText(root_, "stepNum", std::to_string(rules().stepsLeft()));
                            updateLevelProgress();
                            ElsfkEffect::getInstance().gameSuc(this);
                            playEffect("music/addNum.mp3");
                        } else {
                            unschedule("NumUpdateF1");
                            isVictory();
                        }
                    },
                    0.3f, "NumUpdateF1");
            };
            if (bonus) {
                bonus->setScale(0.0f);
                // The banner takes 0.8 + 0.7 + 1.2 = 2.7 s before the first bonus tick is
                // scheduled.
                bonus->runAction(Sequence::create(DelayTime::create(0.8f), CallFunc::create([bonus] {
                                                      bonus->setVisible(true);
                                                      playEffect("music/bonusTime.mp3");
                                                  }),
                                                  ScaleTo::create(0.7f, 1.0f), DelayTime::create(1.2f),
                                                  Hide::create(), CallFunc::create(startTicks), nullptr));
            } else {
                startTicks();
            }
            break;
        }
        case ElsfkModeRules::Finish::LostPanel:
            // gameOverNode() returns at once when ended_ and popup_ are both set. Clearing ended_
            // lets it close a popup that is still open and show the end panel; it sets the flag
            // again itself.
            ended_ = false;
            gameOverNode(policy().lostPanel);
            break;
    }
}

// A goal reached during play is not the final word: verdict() receives the flag, and its answer
// replaces it before the panel is chosen.
void ElsfkGamesScence::isVictory() {
    ElsfkBackgroundBoard& b = board_->model();
    b.flags.isWin = rules().verdict(b.flags.isWin).won;
    if (b.flags.isWin)
        gameOverSucc();
    else
        gameOverFail();
}

// Shows the win panel and brings in the earned stars one by one. levelWon() is given the store
// here, while openNextLevel() is called only if the player presses "next".
void ElsfkGamesScence::gameOverSucc() {
    const int level = rules().level();
    xGetInsert(level);
    popup_ = openPopup("gameOverSuccJ/gameOverSuccJ.ExportJson", 1.0f, 50);
    const int stars = rules().levelWon(store()).stars;
    board_->model().flags.NowSpecicalBlocks = 0;
    setText(popup_, "levels", std::to_string(level));
    const char* names[3] = {"start1", "start2", "start3"};
    for (int i = 0; i < 3; ++i) {
        Node* star = setShown(popup_, names[i], false);
        if (!star || i >= stars) continue;
        // Star i waits 0.2 * (i + 1) s, so three stars appear after 0.2, 0.4 and 0.6 s. The second
        // ScaleBy undoes the first and leaves the star at its original size.
        star->runAction(Sequence::create(DelayTime::create(0.2f * (i + 1)), Show::create(),
                                         CallFunc::create([] { playEffect("music/xingxing.mp3"); }),
                                         ScaleBy::create(0.1f, 1.3f), ScaleBy::create(0.1f, 1.0f / 1.3f),
                                         nullptr));
    }
    // The sound is timed to the last star: with three stars it plays after 0.6 s, and the effects
    // are stopped after 4.6 s.
    scheduleOnce([](float) { playEffect("music/victory.mp3"); }, 0.2f * stars, "victorySound");
    scheduleOnce([](float) { stopEffectsIfMusic(); }, 0.2f * stars + 4.0f, "stopEffects");
    onClick(popup_, "rect", [this] { leaveTo(2); });
    // After the last level with data the map shows what follows.
    onClick(popup_, "next", [this] { leaveTo(rules().openNextLevel(store()) ? 2 : 1); });
    onClick(popup_, "backHall", [this] { leaveTo(1); });
}

// Shared by the level mode and the others, so the way back depends on the policy: the level map if
// the mode has one, otherwise the hall. Trying again rebuilds the game within this scene.
void ElsfkGamesScence::gameOverFail() {
    const bool levelMap = policy().levelMap;
    xGetInsert(levelMap ? rules().level() : 6);
    popup_ = openPopup("gameOver/gameScene_2.ExportJson", 1.0f, 50);
    setText(popup_, "levels", std::to_string(rules().level()));
    setText(root_, "stepNum", "0");
    board_->model().flags.NowSpecicalBlocks = 0;
    playEffect("music/fail.mp3");
    scheduleOnce([](float) { stopEffectsIfMusic(); }, 5.8f, "stopEffects");
    onClick(popup_, "rect", [this] { restartInPlace(); });
    onClick(popup_, "backHall", [this, levelMap] { leaveTo(levelMap ? 1 : 0); });
}

// Opens the shared end panel on one of its pages. The pages live in a single file, so they are
// hidden first and then the chosen one is shown. Popups still open are closed before this, so that
// popup_ can take the new panel.
void ElsfkGamesScence::gameOverNode(int panel) {
    if (ended_ && popup_) return;
    ended_ = true;
    paused_ = true;
    sideReleased();
    // Since the director is paused here, the buttons have to resume it before they leave, or the
    // next scene would stand still.
    SceneDirector::getInstance().pause();
    unschedule("updataTime");
    closePopup(confirm_);
    closePopup(popup_);
    popup_ = openPopup("elsPopup/overNode.csb", 0.75f, 20);
    for (const char* l : {"winLayer", "overLayer", "challeng", "challengLose", "reviveLayer"})
        setShown(popup_, l, false);
    const ElsfkModeRules::PanelValues v = rules_->endPanel(panel, store(), drawTimedLevel);
    // Panel numbers 1 to 4 become indexes 0 to 3 into the name tables, and other numbers are
    // clamped. Panel 4 gives the page "challengLose", the labels "lose_aim" and "lose_score", and
    // the buttons "lose_again" and "lose_back".
    const int i = std::clamp(panel, 1, 4) - 1;
    const char* layers[4] = {"winLayer", "overLayer", "challeng", "challengLose"};
    setShown(popup_, layers[i], true);
    const char* prefix[4] = {"win", "over", "challeng", "lose"};
    const std::string p = prefix[i];
    setText(popup_, p + "_aim", std::to_string(v.aim));
    setText(popup_, p + "_score", std::to_string(v.score));
    auto leave = [this](int where) {
        SceneDirector::getInstance().resume();
        stopEffectsIfMusic();
        clearSharedFlags();
        leaveTo(where);
    };
    const char* again[4] = {"win_next", "over_again", "challeng_next", "lose_again"};
    const char* home[4] = {"win_back", "over__back", "challeng_back", "lose_back"};
    // The lambda is captured by value because it is a local variable that no longer exists when
    // the button is pressed.
    onClick(popup_, again[i], [leave] { leave(2); });
    onClick(popup_, home[i], [leave] { leave(0); });
}

// Stops the board, flies the bonus onto the target mark and then lets the rules settle the result.
// paused_ stays set meanwhile, so the controls do nothing during the flight.
void ElsfkGamesScence::extraTime() {
    paused_ = true;
    board_->model().pasueDrop();
    const int bonus = ElsfkRules::extraTimeBonus(board_->model().flags.parsentMaxRow);
    if (bonus > 0) playEffect("music/bonus_time.mp3");
    setText(root_, "extra_num", std::to_string(bonus));
    // Runs after the flight, or at once when there is no "extra" node. timeUp() comes first, so
    // the score label already includes the bonus when the next panel opens.
    auto settle = [this, bonus] {
        const ElsfkModeRules::TimeUp t = rules_->timeUp(bonus);
        setText(root_, "NowP", std::to_string(shownScore()));
        showTimeUp(t);
    };
    Node* extra = find(root_, "extra");
    Node* mark = find(root_, "com_aim");
    if (!extra) {
        settle();
        return;
    }
    // Kept so that Place can put the node back after its flight. After a revive the clock can run
    // out again, and the next flight should start from the same spot.
    const Vec2 home = extra->getPosition();
    extra->setVisible(true);
    extra->setScale(0.3f);
    extra->runAction(
        Sequence::create(ScaleTo::create(0.8f, 1.1f),
                         Spawn::create(ScaleTo::create(1.5f, 0.3f),
                                       MoveTo::create(1.5f, mark ? mark->getPosition() : home), nullptr),
                         Hide::create(), Place::create(home), CallFunc::create(settle), nullptr));
}

// Offers to go on after the time has run out. Accepting first swaps in a second panel; the
// director, clock and board start again when "continue" is pressed there. Declining ends the game
// through onGameOver().
void ElsfkGamesScence::reviveLayer() {
    SceneDirector::getInstance().pause();
    paused_ = true;
    board_->model().pasueDrop();
    closePopup(popup_);
    popup_ = openPopup("elsPopup/overNode.csb", 0.75f, 20);
    for (const char* l : {"winLayer", "overLayer", "challeng", "challengLose"}) setShown(popup_, l, false);
    setShown(popup_, "reviveLayer", true);
    onClick(popup_, "revive", [this] {
        xGetVideo();
        closePopup(popup_);
        confirm_ = openPopup("newPopup/continueNode.csb", 0.75f, 50);
        onClick(confirm_, "continue", [this] {
            SceneDirector::getInstance().resume();
            setText(root_, "time", std::to_string(rules_->revive()));
            // clockTick() removed this timer when the time ran out, so new seconds alone would not
            // make the clock run.
            schedule([this](float) { clockTick(); }, 1.0f, "updataTime");
            closePopup(confirm_);
            paused_ = false;
            resumeBoard();
        });
    });
    onClick(popup_, "revive_back", [this] {
        SceneDirector::getInstance().resume();
        closePopup(popup_);
        paused_ = false;
        onGameOver();
    });
}

// ---- props

void ElsfkGamesScence::undoLanding() {
    ElsfkBackgroundBoard& b = board_->model();
    // When deleBlack() reports false, no flag is set and no event is sent, so the button keeps its
    // state.
    if (!b.deleBlack()) return;
    b.flags.isFH = true;
    // Has to be set before the event goes out, because the listener reads it to grey the button.
    // While it is set, backStepF() refuses a further back step.
    b.flags.isClear = true;
    EventDispatcher::getInstance().dispatchCustomEvent("backStepL");
    board_->sync();
}

void ElsfkGamesScence::backStepF() {
    ElsfkBackgroundBoard& b = board_->model();
    // Tested before the props are counted, so no prop is spent when a back step is not possible.
    if (paused_ || popup_ || !b.canBackStep() || b.flags.isClear) return;
    const int owned = propsOwned();
    if (owned > 0) {
        undoLanding();
        Elsfk_props = owned - 1;
        store().setIntegerForKey(kBackStepPropsKey, owned - 1);
        // Written out at once, so the spent prop stays spent even if the app closes during the
        // game.
        store().flush();
        setText(root_, "backStepNum", std::to_string(owned - 1));
        return;
    }
    // Without props the board waits behind a panel. Closing the panel resumes play unchanged,
    // while accepting leads to a second panel whose button takes the back step.
    b.pasueDrop();
    popup_ = openPopup("newPopup/backNode.csb", 0.75f, 50);
    onClick(popup_, "lingqu", [this] {
        xGetVideo();
        closePopup(popup_);
        confirm_ = openPopup("newPopup/continueNode.csb", 0.75f, 50);
        onClick(confirm_, "continue", [this] {
            closePopup(confirm_);
            // The landing is taken back while the board is still stopped, and the pieces move on
            // only after that.
            undoLanding();
            resumeBoard();
        });
    });
    onClick(popup_, "close", [this] {
        closePopup(popup_);
        resumeBoard();
    });
}

// Offers more steps in the middle of a level. paused_ stays unset here; popup_ is what keeps the
// controls off while the panel is open.
void ElsfkGamesScence::addPlayerStep() {
    board_->model().pasueDrop();
    popup_ = openPopup("newPopup/stepNode.csb", 0.75f, 1000);
    onClick(popup_, "lingqu", [this] {
        xGetVideo();
        closePopup(popup_);
        setText(root_, "stepNum", std::to_string(rules_->grantSteps()));
        resumeBoard();
    });
    onClick(popup_, "close", [this] {
        closePopup(popup_);
        // Declining counts as a loss, so the flag is cleared before onGameOver() passes it on.
        board_->model().flags.isWin = false;
        onGameOver();
    });
}

// ---- pause and rules panels

void ElsfkGamesScence::back() {
    // Returning here keeps the pause panel from replacing popup_ while another panel is open, or
    // from appearing after the end.
    if (popup_ || ended_) return;
    SceneDirector::getInstance().pause();
    sideReleased();
    popup_ = openPopup("Elsfk_isContinue/isContinue.ExportJson", 1.0f, 20);
    auto label = Label::createWithSystemFont("请选择你的操作~", "", 30);
    label->setTextColor(Color4B(30, 144, 255, 255));
    label->setPosition(282, 587);
    label->setName("pauseTip");
    // No null test is needed, because openPopup() returns an empty node when the file cannot be
    // loaded.
    popup_->addChild(label, 5);
    board_->model().pasueDrop();
    onClick(popup_, "no", [this] {
        SceneDirector::getInstance().resume();
        closePopup(popup_);
        resumeBoard();
    });
    onClick(popup_, "rect", [this] {
        SceneDirector::getInstance().resume();
        board_->model().delMemory();
        leaveTo(2);
    });
    onClick(popup_, "back", [this] {
        SceneDirector::getInstance().resume();
        board_->model().flags.NowSpecicalBlocks = 0;
        board_->model().delMemory();
        clearSharedFlags();
        // Leaving from the pause panel does not pass through onGameOver(), so the rows are
        // recorded right here.
        rules().recordMostRows(store());
        leaveTo(policy().levelMap ? 1 : 0);
        xGetNative();
    });
}

// The rules page is part of the layout and is shown or hidden, not created like a popup. A
// non-null rulesPanel_ means that it is open, and "continue" sets it back to null.
void ElsfkGamesScence::ruleClickBack() {
    if (rulesPanel_ || popup_) return;
    SceneDirector::getInstance().pause();
    g_isSetMusic = store().getIntegerForKey(kMusicKey, 0) >= 1;
    rulesPanel_ = setShown(root_, policy().rulesPanel, true);
    // The preview sits above the layout; the panel covers the screen.
    if (previewBox_) previewBox_->setVisible(!rulesPanel_);
    // A layout without this page has no button that could resume the game, so the pause made above
    // is undone at once.
    if (!rulesPanel_) {
        SceneDirector::getInstance().resume();
        return;
    }
    const std::string p = policy().rulesPrefix;
    onClick(rulesPanel_, p + "_back", [this] {
        SceneDirector::getInstance().resume();
        stopEffectsIfMusic();
        clearSharedFlags();
        leaveTo(0);
    });
    onClick(rulesPanel_, p + "_continue", [this] {
        SceneDirector::getInstance().resume();
        if (rulesPanel_) rulesPanel_->setVisible(false);
        rulesPanel_ = nullptr;
        if (previewBox_) previewBox_->setVisible(true);
    });
    auto* toggle = dynamic_cast<Button*>(find(rulesPanel_, p + "_music"));
    if (toggle) {
        auto showState = [toggle](bool on) {
            toggle->loadTextures(on ? "elsNewGame/pop/music.png" : "elsNewGame/pop/mucis.png",
                                 on ? "elsNewGame/pop/music.png" : "elsNewGame/pop/mucis.png");
        };
        // It shows and switches the background music that is heard, and keeps the game's own key.
        showState(hallMusicHeard());
        toggle->addClickEventListener([showState](Ref*) {
            // The state is asked anew at each press, not remembered from when the panel opened, so
            // the switch follows what is heard at that moment.
            const bool on = !hallMusicHeard();
            store().setIntegerForKey(kMusicKey, on ? 1 : 0);
            store().flush();
            setHallMusic(on);
            showState(on);
        });
    }
}

// ---- leaving and popups

void ElsfkGamesScence::clearSharedFlags() {
    if (!board_) return;
    // Assigning a fresh Flags returns every flag to its default, so a flag added later needs no
    // line here.
    board_->model().flags = ElsfkBackgroundBoard::Flags{};
}

// 0 leads to the hall, 1 to the level map, and other values to a new play screen. Flags and time
// scale are reset first, so nothing from this game carries over.
void ElsfkGamesScence::leaveTo(int where) {
    clearSharedFlags();
    scheduler().setTimeScale(1.0f);
    SceneDirector& d = SceneDirector::getInstance();
    if (where == 0)
        d.replaceScene(ElsfkHallScene::createScene());
    else if (where == 1)
        d.replaceScene(ElsfkLevel::createScene());
    else
        d.replaceScene(createScene());
}

void ElsfkGamesScence::restartInPlace() {
    // The end panels may have paused the director, and the rebuild scheduled below needs it
    // running.
    SceneDirector::getInstance().resume();
    stopEffectsIfMusic();
    // Rebuilt on the next frame, once the button that asked has finished its handler.
    scheduleOnce(
        [this](float) {
            // These timers belong to the layer, which stays, so removing the children would not
            // stop them. Left running, they would act on the new game; a timer added elsewhere
            // needs its name in this list.
            for (const char* t : {"updataTime", "updataMandaTime", "sideRepeat", "NumUpdateF1", "stopEffects",
                                  "victorySound", "firstRules"})
                unschedule(t);
            clearSharedFlags();
            scheduler().setTimeScale(1.0f);
            removeAllChildren();
            // These pointers do not own their nodes and would dangle once the children are
            // removed. build() itself resets popup_, confirm_, rulesPanel_ and preview_.
            root_ = bj1_ = previewBox_ = nullptr;
            board_ = nullptr;
            backButton_ = nullptr;
            build();
        },
        0.0f, "restart");
}

void ElsfkGamesScence::resumeBoard() {
    // Keeps a finished game from falling again when a panel's button calls this after the end.
    if (ended_) return;
    paused_ = false;
    board_->model().continueDrop();
}

// Returns a usable node even when the file is missing; the layer holds it as a child, so callers
// may keep the raw pointer until closePopup(). The caller connects the buttons and, where needed,
// pauses the board or the director.
Node* ElsfkGamesScence::openPopup(const char* file, float scale, int z) {
    RefPtr<Node> node = LayoutLoader::createNode(file);
    if (!node) {
        ph::log("elsfk: the panel \"%s\" is missing or broken; showing an empty panel", file);
        node = Node::create();
    }
    node->setScale(scale);
    node->setName(file);
    // A panel in front takes every touch, so nothing behind it reacts.
    auto blocker = EventListenerTouchOneByOne::create();
    blocker->setSwallowTouches(true);
    blocker->onTouchBegan = [](Touch*, Event*) { return true; };
    // The listener is tied to the panel node, not to this layer, so closePopup() needs no step of
    // its own for it.
    EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(blocker, node.get());
    addChild(node, z);
    return node.get();
}

// Takes the pointer by reference and sets it to null, because a null popup_ is how the other
// methods know that no panel is open. Passing a pointer that is already null does nothing.
void ElsfkGamesScence::closePopup(Node*& popup) {
    if (!popup) return;
    popup->removeFromParent();
    popup = nullptr;
}
