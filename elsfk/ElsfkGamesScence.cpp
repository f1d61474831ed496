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

constexpr int kCell = 20;
constexpr float kPreviewScale = 1.25f;
constexpr float kFastInterval = 0.005f;
constexpr const char* kClassicLayout = "game/game.ExportJson";
constexpr const char* kLevelLayout = "TheGame/TheGame.ExportJson";
constexpr const char* kCanjuLayout = "elsNewGame/canjuNode.csb";

SettingsStore& store() {
    return SettingsStore::getInstance();
}

Scheduler& scheduler() {
    return SceneDirector::getInstance().getScheduler();
}

// The back-step props owned; a first-time player has three.
int propsOwned() {
    return std::max(0, store().getIntegerForKey(kBackStepPropsKey, 3));
}

}  // namespace

RefPtr<Scene> ElsfkGamesScence::createScene() {
    return sceneOf<ElsfkGamesScence>();
}

RefPtr<ElsfkGamesScence> ElsfkGamesScence::create() {
    return createNode<ElsfkGamesScence>();
}

bool ElsfkGamesScence::init() {
    if (!Layer::init()) return false;
    setName("ElsfkGamesScence");
    ElsfkDefine& define = ElsfkDefine::getInstance();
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
        if ((k == KeyCode::Left && heldDirection_ == 1) || (k == KeyCode::Right && heldDirection_ == 2))
            sideReleased();
        if (k == KeyCode::Down) downReleased();
        if ((k == KeyCode::Back || k == KeyCode::Escape) && !popup_ && !paused_ && !rulesPanel_) back();
    };
    EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(keys, this);
    EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(
        EventListenerCustom::create("backStepL",
                                    [this](Event*) {
                                        if (!backButton_ || !board_) return;
                                        const bool on = !board_->model().flags.isClear;
                                        backButton_->setEnabled(on);
                                        backButton_->setBright(on);
                                        backButton_->setOpacity(on ? 255 : 120);
                                    }),
        this);
    build();
    return true;
}

void ElsfkGamesScence::onEnter() {
    Layer::onEnter();
    xGetBanner();
}

void ElsfkGamesScence::onExit() {
    xCloseBanner();
    scheduler().setTimeScale(1.0f);
    Layer::onExit();
}

void ElsfkGamesScence::build() {
    preview_.clear();
    popup_ = confirm_ = rulesPanel_ = nullptr;
    mode_ = std::clamp(selectGameType, 0, 3);
    score_ = baseScore_ = rowsCleared_ = 0;
    paused_ = ended_ = false;
    stepPrompts_ = 0;
    heldDirection_ = 0;
    heldTime_ = 0;
    speedShown_ = 1;
    aimReached_ = false;
    normalInterval_ = 1.0f;
    loadLayout();

    setText(root_, "backStepNum", std::to_string(propsOwned()));

    // The well: origin at the bottom-right corner of bj1's 418 x 839 area, columns to the left.
    auto board = ElsfkBoardNode::create(kCell, static_cast<uint64_t>(randomInt(0, 0x7FFFFFFF)));
    board->setAnchorPoint({0, 0});
    board->setPosition(418, 0);
    board->setScale(418.0f / 10 / kCell, 839.0f / 20 / kCell);
    board->model().setMode(mode_);
    board->model().dropInterval = 0.75f;
    board->setReports({[this](int rows) { onAddScore(rows); },
                       [this](const std::array<int, 3>& t) { onNextBlock(t); }, [this] { onGameOver(); }});
    if (bj1_) {
        bj1_->addChild(board, -1);
    } else {
        ph::log("elsfk: the well picture \"bj1\" is missing; the well is drawn at the screen's left");
        board->setScale(1.0f);
        board->setPosition(418, 121);
        addChild(board, -1);
    }
    board_ = board.get();

    wireControls();
    schedule([this](float dt) { sideRepeat(dt); }, 0.1f, "sideRepeat");
    startGame();
}

void ElsfkGamesScence::loadLayout() {
    const char* file = mode_ == 0 ? kClassicLayout : mode_ == 1 ? kLevelLayout : kCanjuLayout;
    RefPtr<Node> root = LayoutLoader::createNode(file);
    if (!root) {
        ph::log("elsfk: the play layout \"%s\" is missing or broken; playing without its widgets", file);
        root = Node::create();
    }
    if (mode_ >= 2) root->setScale(0.75f);
    addChild(root);
    root_ = root.get();
    bj1_ = UIUtils::seekNodeByName(root_, "bj1");

    if (mode_ == 1) {
        level_ = store().getIntegerForKey(kPresentLevelKey, 1);
        if (level_ < 1 || level_ > ElsfkDefine::kLevels) {
            ph::log("elsfk: stored level %d is outside 1..%d; playing level 1", level_, ElsfkDefine::kLevels);
            level_ = 1;
        }
        const ElsfkLevelGoal* g = ElsfkDefine::levelGoal(level_);
        thresholds_ = {g->first, g->second, g->third};
        setText(root_, "guangNum", std::to_string(level_));
        const bool rowsGoal = ElsfkDefine::isRowsLevel(level_);
        setShown(root_, "renWuContent", rowsGoal);
        setShown(root_, "renWuContent1", !rowsGoal);
        setText(root_, "countDele", std::to_string(g->goalCount));
        setText(root_, "NowDele", "0");
        setText(root_, "stepNum", ElsfkDefine::stepLimitText(level_));
        setText(root_, "totalNum", "0");
        steps_ = ElsfkRules::StepCounter{g->stepLimit, 0};
        // The star markers sit along the progress bar at the thresholds.
        if (Node* bar = find(root_, "ProgressBar")) {
            const Rect box = bar->getBoundingBox();
            const float top = std::max(1, thresholds_[2]);
            auto place = [&](const char* name, int t) {
                if (Node* n = find(root_, name)) {
                    n->setPosition(box.origin.x + box.size.width * std::min(1.0f, t / top),
                                   box.origin.y + box.size.height + 14);
                }
            };
            place("xing", thresholds_[0]);
            place("Lxing", thresholds_[0]);
            place("xing1", thresholds_[1]);
            place("Lxing1", thresholds_[1]);
            place("Lxing2", thresholds_[2]);
        }
        updateLevelProgress();
        setShown(root_, "bonusTime", false);
    } else if (mode_ == 2) {
        if (store().getBoolForKey(kEndgameSavedKey)) {
            canju_level =
                std::clamp(store().getIntegerForKey(kEndgameLevelKey, 1), 1, ElsfkDefine::kCanjuLevels);
            baseScore_ = std::max(0, store().getIntegerForKey(kEndgameScoreKey, 0));
        } else {
            canju_level = 1;
        }
        secondsLeft_ = 120;
        setShown(root_, "levelSp", true);
        setShown(root_, "level_num", true);
        setText(root_, "level_num", std::to_string(canju_level));
        setText(root_, "time", "120");
        setText(root_, "aim", std::to_string(ElsfkDefine::CanJuNeddScoreByLevel(canju_level)));
        setText(root_, "NowP", std::to_string(shownScore()));
        setShown(root_, "manda_rule", false);
        setShown(root_, "pattern", false);
        if (Node* b = setShown(root_, "canju_rule", true)) (void)b;
        onClick(root_, "canju_rule", [this] { ruleClickBack(); });
        schedule([this](float) { endgameTick(); }, 1.0f, "updataTime");
    } else if (mode_ == 3) {
        manda_whGame = std::clamp(manda_whGame, 1, 5);
        secondsLeft_ = 300;
        manda_level = ElsfkRules::mandaFirstLevel(manda_whGame) + randomInt(0, 2);
        if (auto* p = dynamic_cast<Sprite*>(setShown(root_, "pattern", true)))
            p->setTexture("elsNewGame/wh_" + std::to_string(manda_whGame) + ".png");
        if (auto* m = dynamic_cast<Sprite*>(find(root_, "mubu")))
            m->setTexture("elsNewGame/m_" + std::to_string(manda_whGame) + ".png");
        setText(root_, "time", "300");
        setText(root_, "aim", std::to_string(ElsfkRules::mandaTarget(manda_whGame)));
        setText(root_, "NowP", "0");
        setShown(root_, "levelSp", false);
        setShown(root_, "level_num", false);
        setShown(root_, "canju_rule", false);
        setShown(root_, "manda_rule", true);
        onClick(root_, "manda_rule", [this] { ruleClickBack(); });
        setShown(root_, "daojishi", true);
        setShown(root_, "count_num", true);
        setShown(root_, "Panel_1", true);
        startCountdown_ = 30;
        countdownSecondRound_ = false;
        setText(root_, "count_num", "30");
        schedule([this](float) { mandaStartTick(); }, 1.0f, "updataMandaTime");
        if (!store().getBoolForKey(kFirstPlayKey)) {
            store().setBoolForKey(kFirstPlayKey, true);
            store().flush();
            scheduleOnce([this](float) { ruleClickBack(); }, 0.0f, "firstRules");
        }
    } else {
        setText(root_, "gaofen", store().getStringForKey(kBestScoreKey, "1"));
        setText(root_, "NowP", "0");
        setText(root_, "speed", "1");
        setShown(root_, "speedSprite", false);
    }
    if (mode_ >= 2) {
        for (const char* n : {"com_aim1", "com_aim", "extra", "Panel_2", "Panel_3"})
            setShown(root_, n, false);
    }
}

void ElsfkGamesScence::wireControls() {
    onClick(root_, "rotate", [this] { rotatePressed(); });
    UIUtils::initButtonTouch(root_, "down", [this](Ref*, Widget::TouchEventType t) {
        if (t == Widget::TouchEventType::BEGAN || t == Widget::TouchEventType::MOVED)
            downPressed();
        else
            downReleased();
    });
    UIUtils::initButtonTouch(root_, "left", [this](Ref*, Widget::TouchEventType t) {
        if (t == Widget::TouchEventType::BEGAN) sidePressed(1);
        if (t == Widget::TouchEventType::ENDED || t == Widget::TouchEventType::CANCELED) sideReleased();
    });
    UIUtils::initButtonTouch(root_, "right", [this](Ref*, Widget::TouchEventType t) {
        if (t == Widget::TouchEventType::BEGAN) sidePressed(2);
        if (t == Widget::TouchEventType::ENDED || t == Widget::TouchEventType::CANCELED) sideReleased();
    });
    onClick(root_, "stop", [this] { back(); });
    backButton_ = onClick(root_, "back", [this] { backStepF(); });
    if (backButton_) {
        backButton_->setEnabled(false);
        backButton_->setBright(false);
        backButton_->setOpacity(120);
    }
}

void ElsfkGamesScence::startGame() {
    dropInterval_ = mode_ == 3 ? 34.0f : 1.0f;
    board_->model().dropInterval = dropInterval_;
    const int level = mode_ == 1 ? level_ : mode_ == 2 ? canju_level : manda_level;
    board_->model().start(ElsfkDefine::getInstance().pattern(mode_, level));
    board_->sync();
}

// ---- controls

bool ElsfkGamesScence::controlsLive() const {
    // Nothing falls during the timed start countdown: the controls wait for it too.
    return !paused_ && !popup_ && !board_->model().paused() && !isScheduled("updataMandaTime");
}

void ElsfkGamesScence::rotatePressed() {
    if (!controlsLive()) return;
    board_->model().roration();
    board_->sync();
    playEffect("music/move.mp3");
}

void ElsfkGamesScence::downPressed() {
    if (!controlsLive()) return;
    ElsfkBackgroundBoard& b = board_->model();
    b.stopSteps();
    b.dropInterval = kFastInterval;
    b.flags.isLongTounch = true;
    b.tetrominoMove();
    board_->sync();
}

void ElsfkGamesScence::downReleased() {
    ElsfkBackgroundBoard& b = board_->model();
    if (!b.flags.isLongTounch && b.dropInterval != kFastInterval) return;
    b.stopSteps();
    b.flags.isLongTounch = false;
    b.dropInterval = normalInterval_;
    dropInterval_ = normalInterval_;
    if (!paused_) b.tetrominoMove();
    board_->sync();
}

void ElsfkGamesScence::sidePressed(int direction) {
    if (!controlsLive() || heldDirection_ == direction) return;
    board_->model().flags.isLongTounch = true;
    heldDirection_ = direction;
    heldTime_ = 0;
    const bool moved = direction == 1 ? board_->model().left() : board_->model().right();
    if (moved) playEffect("music/move.mp3");
    board_->sync();
}

void ElsfkGamesScence::sideReleased() {
    board_->model().flags.isLongTounch = false;
    heldDirection_ = 0;
    heldTime_ = 0;
    scheduler().setTimeScale(1.0f);
}

void ElsfkGamesScence::sideRepeat(float dt) {
    if (heldDirection_ == 0) return;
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
        float x, yLevel, yCanju, yClassic;
    };
    static constexpr Place kPlaces[7] = {{493, 450, 420, 450}, {505, 450, 412, 442}, {483, 434, 383, 415},
                                         {495, 445, 405, 435}, {495, 445, 405, 435}, {505, 455, 420, 450},
                                         {505, 455, 420, 450}};
    const Place& p = kPlaces[std::clamp(type, 0, 6)];
    x = p.x;
    y = mode_ == 1 ? p.yLevel : mode_ == 0 ? p.yClassic : p.yCanju;
}

ElsfkPieceNode* ElsfkGamesScence::makePreview(int type) {
    ElsfkTetromino t(type, board_->model().drawColour());
    board_->model().pushColour(t.colour());
    auto node = ElsfkPieceNode::create(t, static_cast<float>(kCell));
    node->setScale(kPreviewScale);
    node->setName("preview");
    if (!previewBox_) {
        auto box = Node::create();
        box->setName("previewBox");
        addChild(box, 20);
        previewBox_ = box.get();
    }
    previewBox_->addChild(node);
    return node.get();
}

void ElsfkGamesScence::onNextBlock(const std::array<int, 3>& types) {
    if (mode_ == 1 && !ended_) {
        if (setStepNum()) {
            if (stepPrompts_ >= 2) {
                onGameOver();
            } else {
                ++stepPrompts_;
                addPlayerStep();
            }
        }
    }
    const bool slides = preview_.size() == 3 && previewTypes_[1] == types[0] && previewTypes_[2] == types[1];
    if (!slides) {
        // First report, or the upcoming list did not advance by one (after a back step): lay it out anew.
        for (ElsfkPieceNode* p : preview_) p->removeFromParent();
        preview_.clear();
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
        preview_ = {next, third, fresh};
    }
    previewTypes_ = types;
}

// ---- score, speed, steps, goals

bool ElsfkGamesScence::setStepNum() {
    const bool out = steps_.countPiece();
    setText(root_, "stepNum", std::to_string(std::max(0, steps_.steps)));
    return out;
}

void ElsfkGamesScence::showStars() {
    const int stars = ElsfkRules::starsFor(score_, thresholds_[0], thresholds_[1], thresholds_[2]);
    setShown(root_, "Lxing", stars >= 1);
    setShown(root_, "Lxing1", stars >= 2);
    setShown(root_, "Lxing2", stars >= 3);
}

void ElsfkGamesScence::updateLevelProgress() {
    setText(root_, "totalNum", std::to_string(score_));
    if (auto* bar = dynamic_cast<LoadingBar*>(find(root_, "ProgressBar")))
        bar->setPercent(std::min(100.0f, 100.0f * score_ / std::max(1, thresholds_[2])));
    showStars();
}

int ElsfkGamesScence::addSpeed(int score) {
    const ElsfkRules::Speed s = ElsfkRules::speedForScore(score);
    if (!s.changes) return s.number;
    dropInterval_ = normalInterval_ = s.interval;
    if (!board_->model().flags.isLongTounch || board_->model().dropInterval != kFastInterval)
        board_->model().dropInterval = s.interval;
    if (s.number > speedShown_) {
        speedShown_ = s.number;
        if (auto* sprite = find(root_, "speedSprite")) {
            sprite->stopAllActions();
            sprite->setVisible(true);
            sprite->setOpacity(255);
            sprite->setPositionX(40);
            board_->model().pasueDrop();
            sprite->runAction(Sequence::create(EaseOut(MoveTo::create(0.5f, Vec2(200, 780)), 2.0f),
                                               FadeOut::create(0.5f), CallFunc::create([this] {
                                                   if (!paused_ && !popup_) board_->model().continueDrop();
                                               }),
                                               nullptr));
        }
        playEffect("music/speed.mp3");
    }
    return s.number;
}

void ElsfkGamesScence::addNum(int rows) {
    score_ += ElsfkRules::pointsForRows(rows);
    switch (mode_) {
        case 1:
            updateLevelProgress();
            break;
        case 2:
            setText(root_, "NowP", std::to_string(shownScore()));
            break;
        case 3:
            setText(root_, "NowP", std::to_string(score_));
            break;
        default:
            setText(root_, "NowP", std::to_string(score_));
            setText(root_, "speed", std::to_string(addSpeed(score_)));
            break;
    }
}

void ElsfkGamesScence::onAddScore(int rows) {
    if (rows < 1 || ended_) return;
    rowsCleared_ += rows;
    addNum(rows);
    ElsfkBackgroundBoard& b = board_->model();
    if (mode_ == 1) {
        const bool rowsGoal = ElsfkDefine::isRowsLevel(level_);
        const int done = rowsGoal ? rowsCleared_ : b.flags.NowSpecicalBlocks;
        setText(root_, "NowDele", std::to_string(done));
        if (done >= ElsfkDefine::levelGoal(level_)->goalCount) {
            b.flags.isWin = true;
            onGameOver();
        }
    } else if (mode_ == 2) {
        // Every clearing landing at or above the target flies the mark onto "com_aim" again.
        if (shownScore() >= ElsfkDefine::CanJuNeddScoreByLevel(canju_level)) {
            Node* flying = find(root_, "com_aim1");
            Node* mark = find(root_, "com_aim");
            if (flying && mark) {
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
    } else if (mode_ == 3) {
        if (score_ >= ElsfkRules::mandaTarget(manda_whGame)) {
            b.flags.isWin = true;
            gameOverNode(3);
        }
    } else {
        dropInterval_ = 0.5f;
        if (!b.flags.isLongTounch || b.dropInterval != kFastInterval) b.dropInterval = 0.5f;
    }
}

// ---- clocks

void ElsfkGamesScence::endgameTick() {
    if (ended_) return;
    secondsLeft_ = std::max(0, secondsLeft_ - 1);
    setText(root_, "time", std::to_string(secondsLeft_));
    if (secondsLeft_ == 0) {
        unschedule("updataTime");
        extraTime();
    }
}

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
    unschedule("updataMandaTime");
    for (const char* n : {"Panel_1", "kaishi", "count_num_1", "xian", "mubu"}) setShown(root_, n, false);
    // The first fall step, scheduled 34 s after the start, comes one second after the countdown.
    dropInterval_ = normalInterval_ = 1.0f;
    board_->model().dropInterval = 1.0f;
    schedule([this](float) { mandaTick(); }, 1.0f, "updataTime");
}

void ElsfkGamesScence::mandaTick() {
    if (ended_) return;
    secondsLeft_ = std::max(0, secondsLeft_ - 1);
    setText(root_, "time", std::to_string(secondsLeft_));
    if (secondsLeft_ > 0) return;
    unschedule("updataTime");
    if (reviveNum <= 0) {
        reviveNum = 2;
        onGameOver();
    } else {
        --reviveNum;
        reviveLayer();
    }
}

// ---- ends

void ElsfkGamesScence::onGameOver() {
    if (ended_) return;
    ended_ = true;
    paused_ = true;
    sideReleased();
    xGetInsert(6);
    ElsfkBackgroundBoard& b = board_->model();
    if (mode_ == 0) {
        b.stopSteps();
        b.pasueDrop();
        popup_ = openPopup("gameOverSucc/gameOverSucc.ExportJson", 1.0f, 30);
        setText(popup_, "now_pint", std::to_string(score_));
        setText(popup_, "history_pint", store().getStringForKey(kBestScoreKey, "0"));
        if (store().getIntegerForKey(kBestScoreKey, 1) < score_) {
            setShown(popup_, "new", true);
            setShown(popup_, "noNew", false);
            store().setIntegerForKey(kBestScoreKey, score_);
            store().flush();
            playEffect("music/victory.mp3");
        } else {
            setShown(popup_, "new", false);
            setShown(popup_, "noNew", true);
            playEffect("music/fail.mp3");
        }
        scheduleOnce([](float) { stopEffectsIfMusic(); }, 5.5f, "stopEffects");
        onClick(popup_, "rect", [this] { restartInPlace(); });
        onClick(popup_, "next", [this] { leaveTo(2); });
        onClick(popup_, "back", [this] { leaveTo(0); });
    } else if (mode_ == 1) {
        b.pasueDrop();
        if (!b.flags.isWin) {
            gameOverFail();
            return;
        }
        const int left = std::max(0, steps_.steps);
        if (left == 0) {
            isVictory();
            return;
        }
        Node* bonus = find(root_, "bonusTime");
        auto startTicks = [this] {
            schedule(
                [this](float) {
                    if (steps_.steps > 0) {
                        score_ += ElsfkRules::kStepBonus;
                        --steps_.steps;
                        setText(root_, "stepNum", std::to_string(std::max(0, steps_.steps)));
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
            bonus->runAction(Sequence::create(DelayTime::create(0.8f), CallFunc::create([bonus] {
                                                  bonus->setVisible(true);
                                                  playEffect("music/bonusTime.mp3");
                                              }),
                                              ScaleTo::create(0.7f, 1.0f), DelayTime::create(1.2f),
                                              Hide::create(), CallFunc::create(startTicks), nullptr));
        } else {
            startTicks();
        }
    } else if (mode_ == 2) {
        ended_ = false;
        gameOverNode(2);
    } else {
        ended_ = false;
        gameOverNode(4);
    }
}

void ElsfkGamesScence::isVictory() {
    ElsfkBackgroundBoard& b = board_->model();
    // The bonus ticks have turned the unused steps into points by now.
    if (!ElsfkRules::levelVerdict(b.flags.isWin, score_, steps_.steps, thresholds_[0]).won) {
        b.flags.isWin = false;
        gameOverFail();
    } else {
        b.flags.isWin = true;
        gameOverSucc();
    }
}

void ElsfkGamesScence::gameOverSucc() {
    xGetInsert(level_);
    popup_ = openPopup("gameOverSuccJ/gameOverSuccJ.ExportJson", 1.0f, 50);
    // Replaying an earlier level never lowers what is unlocked, and unlocks at most the next level.
    const int unlocked = std::max(store().getIntegerForKey(kMaxLevelKey, 1), level_ + 1);
    store().setIntegerForKey(kMaxLevelKey, unlocked);
    store().flush();
    board_->model().flags.NowSpecicalBlocks = 0;
    setText(popup_, "levels", std::to_string(level_));
    const int stars = ElsfkRules::starsFor(score_, thresholds_[0], thresholds_[1], thresholds_[2]);
    const char* names[3] = {"start1", "start2", "start3"};
    for (int i = 0; i < 3; ++i) {
        Node* star = setShown(popup_, names[i], false);
        if (!star || i >= stars) continue;
        star->runAction(Sequence::create(DelayTime::create(0.2f * (i + 1)), Show::create(),
                                         CallFunc::create([] { playEffect("music/xingxing.mp3"); }),
                                         ScaleBy::create(0.1f, 1.3f), ScaleBy::create(0.1f, 1.0f / 1.3f),
                                         nullptr));
    }
    scheduleOnce([](float) { playEffect("music/victory.mp3"); }, 0.2f * stars, "victorySound");
    scheduleOnce([](float) { stopEffectsIfMusic(); }, 0.2f * stars + 4.0f, "stopEffects");
    onClick(popup_, "rect", [this] { leaveTo(2); });
    onClick(popup_, "next", [this] {
        if (level_ >= ElsfkDefine::kLevels) {
            leaveTo(1);  // the last level with data: the map shows what follows
            return;
        }
        store().setIntegerForKey(kPresentLevelKey, level_ + 1);
        store().flush();
        leaveTo(2);
    });
    onClick(popup_, "backHall", [this] { leaveTo(1); });
}

void ElsfkGamesScence::gameOverFail() {
    xGetInsert(mode_ == 0 ? 6 : level_);
    popup_ = openPopup("gameOver/gameScene_2.ExportJson", 1.0f, 50);
    setText(popup_, "levels", std::to_string(level_));
    setText(root_, "stepNum", "0");
    board_->model().flags.NowSpecicalBlocks = 0;
    playEffect("music/fail.mp3");
    scheduleOnce([](float) { stopEffectsIfMusic(); }, 5.8f, "stopEffects");
    onClick(popup_, "rect", [this] { restartInPlace(); });
    onClick(popup_, "backHall", [this] { leaveTo(mode_ == 0 ? 0 : 1); });
}

void ElsfkGamesScence::gameOverNode(int kind) {
    if (ended_ && popup_) return;
    ended_ = true;
    paused_ = true;
    sideReleased();
    SceneDirector::getInstance().pause();
    unschedule("updataTime");
    closePopup(confirm_);
    closePopup(popup_);
    popup_ = openPopup("elsPopup/overNode.csb", 0.75f, 20);
    const char* layers[4] = {"winLayer", "overLayer", "challeng", "challengLose"};
    for (const char* l : {"winLayer", "overLayer", "challeng", "challengLose", "reviveLayer"})
        setShown(popup_, l, false);
    int aim = 0;
    if (kind == 1) {
        aim = ElsfkDefine::CanJuNeddScoreByLevel(canju_level);
        canju_level = std::min(canju_level + 1, ElsfkDefine::kCanjuLevels);
        setCunDanData();
    } else if (kind == 2) {
        aim = ElsfkDefine::CanJuNeddScoreByLevel(canju_level);
        store().setBoolForKey(kEndgameSavedKey, false);
        store().flush();
    } else {
        aim = ElsfkRules::mandaTarget(manda_whGame);
        manda_level = ElsfkRules::mandaFirstLevel(manda_whGame) + randomInt(0, 2);
    }
    // A lost game, also one lost by topping out, gives the next game its two revives again.
    if (kind == 2 || kind == 4) reviveNum = 2;
    setShown(popup_, layers[kind - 1], true);
    const char* prefix[4] = {"win", "over", "challeng", "lose"};
    const std::string p = prefix[kind - 1];
    setText(popup_, p + "_aim", std::to_string(aim));
    setText(popup_, p + "_score", std::to_string(mode_ == 3 ? score_ : shownScore()));
    auto leave = [this](int where) {
        SceneDirector::getInstance().resume();
        stopEffectsIfMusic();
        clearSharedFlags();
        leaveTo(where);
    };
    const char* again[4] = {"win_next", "over_again", "challeng_next", "lose_again"};
    const char* home[4] = {"win_back", "over__back", "challeng_back", "lose_back"};
    onClick(popup_, again[kind - 1], [leave] { leave(2); });
    onClick(popup_, home[kind - 1], [leave] { leave(0); });
}

void ElsfkGamesScence::setCunDanData() {
    // Level, score and flag land together: a kill never leaves a level with another level's score.
    const bool batch = store().beginBatch();
    store().setIntegerForKey(kEndgameLevelKey, canju_level);
    store().setIntegerForKey(kEndgameScoreKey, shownScore());
    store().setBoolForKey(kEndgameSavedKey, true);
    if (batch) store().commitBatch();
}

void ElsfkGamesScence::extraTime() {
    paused_ = true;
    board_->model().pasueDrop();
    const int bonus = ElsfkRules::extraTimeBonus(board_->model().flags.parsentMaxRow);
    if (bonus > 0) playEffect("music/bonus_time.mp3");
    setText(root_, "extra_num", std::to_string(bonus));
    auto settle = [this, bonus] {
        baseScore_ += bonus;
        setText(root_, "NowP", std::to_string(shownScore()));
        if (shownScore() >= ElsfkDefine::CanJuNeddScoreByLevel(canju_level)) {
            gameOverNode(1);
        } else if (reviveNum < 1) {
            reviveNum = 2;
            gameOverNode(2);
        } else {
            --reviveNum;
            reviveLayer();
        }
    };
    Node* extra = find(root_, "extra");
    Node* mark = find(root_, "com_aim");
    if (!extra) {
        settle();
        return;
    }
    const Vec2 home = extra->getPosition();
    extra->setVisible(true);
    extra->setScale(0.3f);
    extra->runAction(
        Sequence::create(ScaleTo::create(0.8f, 1.1f),
                         Spawn::create(ScaleTo::create(1.5f, 0.3f),
                                       MoveTo::create(1.5f, mark ? mark->getPosition() : home), nullptr),
                         Hide::create(), Place::create(home), CallFunc::create(settle), nullptr));
}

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
            secondsLeft_ += mode_ == 2 ? 30 : 300;
            setText(root_, "time", std::to_string(secondsLeft_));
            schedule([this](float) { mode_ == 2 ? endgameTick() : mandaTick(); }, 1.0f, "updataTime");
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
    if (!b.deleBlack()) return;
    b.flags.isFH = true;
    b.flags.isClear = true;
    EventDispatcher::getInstance().dispatchCustomEvent("backStepL");
    board_->sync();
}

void ElsfkGamesScence::backStepF() {
    ElsfkBackgroundBoard& b = board_->model();
    if (paused_ || popup_ || !b.canBackStep() || b.flags.isClear) return;
    const int owned = propsOwned();
    if (owned > 0) {
        undoLanding();
        Elsfk_props = owned - 1;
        store().setIntegerForKey(kBackStepPropsKey, owned - 1);
        store().flush();
        setText(root_, "backStepNum", std::to_string(owned - 1));
        return;
    }
    b.pasueDrop();
    popup_ = openPopup("newPopup/backNode.csb", 0.75f, 50);
    onClick(popup_, "lingqu", [this] {
        xGetVideo();
        closePopup(popup_);
        confirm_ = openPopup("newPopup/continueNode.csb", 0.75f, 50);
        onClick(confirm_, "continue", [this] {
            closePopup(confirm_);
            undoLanding();
            resumeBoard();
        });
    });
    onClick(popup_, "close", [this] {
        closePopup(popup_);
        resumeBoard();
    });
}

void ElsfkGamesScence::addPlayerStep() {
    board_->model().pasueDrop();
    popup_ = openPopup("newPopup/stepNode.csb", 0.75f, 1000);
    onClick(popup_, "lingqu", [this] {
        xGetVideo();
        closePopup(popup_);
        steps_.steps = 8;
        setStepNum();
        resumeBoard();
    });
    onClick(popup_, "close", [this] {
        closePopup(popup_);
        board_->model().flags.isWin = false;
        onGameOver();
    });
}

// ---- pause and rules panels

void ElsfkGamesScence::back() {
    if (popup_ || ended_) return;
    SceneDirector::getInstance().pause();
    sideReleased();
    popup_ = openPopup("Elsfk_isContinue/isContinue.ExportJson", 1.0f, 20);
    auto label = Label::createWithSystemFont("请选择你的操作~", "", 30);
    label->setTextColor(Color4B(30, 144, 255, 255));
    label->setPosition(282, 587);
    label->setName("pauseTip");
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
        if (mode_ != 1) {
            if (rowsCleared_ > store().getIntegerForKey(kMostRowsKey, 1)) {
                store().setIntegerForKey(kMostRowsKey, rowsCleared_);
                store().flush();
            }
            leaveTo(0);
        } else {
            leaveTo(1);
        }
        xGetNative();
    });
}

void ElsfkGamesScence::ruleClickBack() {
    if (rulesPanel_ || popup_) return;
    SceneDirector::getInstance().pause();
    g_isSetMusic = store().getIntegerForKey(kMusicKey, 0) >= 1;
    const bool endgame = mode_ == 2;
    rulesPanel_ = setShown(root_, endgame ? "Panel_2" : "Panel_3", true);
    // The preview sits above the layout; the panel covers the screen.
    if (previewBox_) previewBox_->setVisible(!rulesPanel_);
    if (!rulesPanel_) {
        SceneDirector::getInstance().resume();
        return;
    }
    const std::string p = endgame ? "canju" : "manda";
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
    board_->model().flags = ElsfkBackgroundBoard::Flags{};
}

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
    SceneDirector::getInstance().resume();
    stopEffectsIfMusic();
    // Rebuilt on the next frame, once the button that asked has finished its handler.
    scheduleOnce(
        [this](float) {
            for (const char* t : {"updataTime", "updataMandaTime", "sideRepeat", "NumUpdateF1", "stopEffects",
                                  "victorySound", "firstRules"})
                unschedule(t);
            clearSharedFlags();
            scheduler().setTimeScale(1.0f);
            removeAllChildren();
            root_ = bj1_ = previewBox_ = nullptr;
            board_ = nullptr;
            backButton_ = nullptr;
            build();
        },
        0.0f, "restart");
}

void ElsfkGamesScence::resumeBoard() {
    if (ended_) return;
    paused_ = false;
    board_->model().continueDrop();
}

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
    EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(blocker, node.get());
    addChild(node, z);
    return node.get();
}

void ElsfkGamesScence::closePopup(Node*& popup) {
    if (!popup) return;
    popup->removeFromParent();
    popup = nullptr;
}
