// The endless star game.
#include "star/StarGameLayer.h"

#include <cstdio>

#include "engine/Action.h"
#include "engine/AudioPlayer.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "hall/PlatformBridge.h"
#include "hall/UIUtils.h"
#include "star/StarGlobals.h"
#include "star/StarHallScene.h"
#include "star/StarKeys.h"
#include "star/StarPauseGame.h"
#include "star/StarRules.h"

namespace star {

namespace {

// Runs one board of the endless game, from its first frame to the dialog that follows it; the next
// board is a new scene with a new layer. A touch goes to the board view as a move or a prop, the
// rules object works out what it means, and the score label is redrawn from the global grade.
// Changes that leave the board playable are saved at once. When the board is over, finishBoard
// shuts out further touches, a timer clears the remaining stars in steps, and selectUI picks the
// overlay or dialog. The settings store carries the game from one layer to the next.
constexpr int kDialogZ = 4;
// Stacking order of the layer's children: background -1, board 1, buttons and labels 2, prop
// counts, colour bar and flying pictures 3, dialogs 4. Pause has to stay the highest so that it
// covers them.
constexpr int kPauseZ = 5;
// Indexed by the same prop number that the rules, countLabels_ and wh_property - 1 use, so the
// order here is fixed by them.
constexpr const char* kCountKeys[3] = {kBombPropKey, kColourChangePropKey, kRecolourPropKey};
const ph::Color3B kMessageColour{231, 132, 4};

// fmt must hold exactly two int conversions. Text beyond 127 bytes is cut off; the two messages
// built here stay far below that even with the longest ints.
std::string format(const char* fmt, int a, int b) {
    char text[128];
    std::snprintf(text, sizeof text, fmt, a, b);
    return text;
}

// A new board in place of the running one: the old save goes and the new board's lands in one transaction.
void replaceWithNewBoard() {
    // The order matters: the save is dropped before createScene, because the new layer's init
    // restores from this same store and would otherwise take up the board just left. That init
    // also stores its fresh board, which is why the scene is built inside the batch.
    ph::KeyValue& store = settings();
    const bool batch = store.beginBatch();
    StarEndless::dropSave(store);
    ph::SceneDirector::getInstance().replaceScene(StarGameLayer::createScene());
    // Commit only what was really begun here: when beginBatch returned false there is no batch of
    // this function's to close.
    if (batch) store.commitBatch();
}

// Sets a number shown by a label of a layout, whatever kind of text widget it is.
void setNumber(ph::Node* root, const std::string& name, int value) {
    // A missing node needs no check of its own: dynamic_cast of null gives null, so it falls
    // through the three casts to the log line, just like a node of another type.
    ph::Node* n = ph::UIUtils::seekNodeByName(root, name);
    std::string text = std::to_string(value);
    if (auto* atlas = dynamic_cast<ph::TextAtlas*>(n))
        atlas->setString(text);
    else if (auto* t = dynamic_cast<ph::Text*>(n))
        t->setString(text);
    else if (auto* label = dynamic_cast<ph::LabelAtlas*>(n))
        label->setString(text);
    else
        ph::logOnce("star: no number label \"%s\" in the dialog", name.c_str());
}

}  // namespace

ph::RefPtr<ph::Scene> StarGameLayer::createScene() {
    return ph::sceneOf<StarGameLayer>();
}

// Restores the game first and builds the screen from it afterwards, since the board, the level
// label, the target and the score all read level and grade. Every later change of state goes
// through the touch listener, the buttons or the timers set up here.
bool StarGameLayer::init() {
    if (!Layer::init()) return false;
    setName("StarGameLayer");
    // selectUI sets this lock when a board is judged. It is global and outlives that layer, so
    // without this line the back key would stay dead on the next board.
    starBackLock = false;
    const ph::Size vis = visibleSize();
    const float W = vis.width, H = vis.height;

    readInt(kMusicOffKey);
    // Read once and handed to the board view as well; this layer keeps using the value until it is
    // replaced.
    soundOff_ = soundOffSetting();
    playEffectUnlessOff(soundOff_, "star/music/ready_go.mp3");
    storeInt(kPauseSourceKey, 1);
    ph::AudioPlayer::getInstance().preloadEffect("star/music/pop_star.mp3");
    // Pictures a move may show: their sizes are read now rather than from the file in that move's frame.
    for (const char* picture : {"star/game/win_logo.png", "star/game/bonus_time.png"})
        ph::FileUtils::getInstance().pictureSize(picture);

    auto bg = ph::Sprite::create("star/game/star1_bg.jpg");
    bg->setName("star_bg");
    bg->setPosition(W / 2, H / 2);
    bg->setScale(0.75f);
    addChild(bg, -1);

    auto view = StarBoardView::create(soundOff_);
    view_ = view.get();
    addChild(view, 1);
    ph::KeyValue& store = settings();
    // Has to run before createStar and before the labels are made: the fallback values logged
    // below are already the ones in level and grade.
    const StarEndless::Restore saved = rules_.restore(store);
    if (saved.levelFixed)
        ph::log("star: the saved level %d is out of range; the game goes on at level %d", saved.storedLevel,
                level);
    if (saved.gradeFixed)
        ph::log("star: the saved score %d is out of range; it goes on at %d", saved.storedGrade, grade);
    // Only a stored board is read back. In the other cases a random one is made for the restored
    // level, so level and score can go on without a saved board.
    if (saved.board == StarEndless::Board::Saved)
        view_->readStarArray(store);
    else
        view_->createStar(level, platformDraw());

    addChild(actionButton(
                 "pause", "star/game/moreclick.png", "star/game/moreclick1.png", {W / 4 - 80, H / 2 + 220},
                 [this] { backClick(); }, 0.75f),
             2);
    auto title = ph::Sprite::create("star/game/level.png");
    title->setPosition(W / 4 - 60, H - 100);
    title->setScale(0.75f);
    addChild(title, 2);
    // The atlas picture is cut into cells of 44 by 58 starting at the character '0', so this label
    // can show digits only.
    auto levelNum = ph::LabelAtlas::create(std::to_string(level), "star/game/0-9num.png", 44, 58, '0');
    levelNum->setName("level_num");
    levelNum->setAnchorPoint({0.5f, 0.5f});
    levelNum->setPosition({W / 4 - 60, H - 100});
    levelNum->setScale(0.55f);
    levelLabel_ = levelNum.get();
    addChild(levelNum, 2);
    auto aim = ph::Sprite::create("star/game/mubiao.png");
    aim->setPosition(W / 2 - 30, H - 60);
    aim->setScale(0.75f);
    addChild(aim, 2);
    auto target =
        ph::LabelAtlas::create(std::to_string(getScoreByLevel(level)), "star/game/0-9num.png", 44, 58, '0');
    target->setName("target_num");
    target->setAnchorPoint({0.5f, 0.5f});
    target->setPosition({W / 2 + 60, H - 60});
    target->setScale(0.45f);
    targetLabel_ = target.get();
    addChild(target, 2);
    auto score = ph::LabelAtlas::create(std::to_string(grade), "star/game/0-9num.png", 44, 58, '0');
    score->setName("score");
    score->setAnchorPoint({0.5f, 0.5f});
    score->setPosition({W / 2, H / 2 + 300});
    score->setScale(0.75f);
    scoreLabel_ = score.get();
    addChild(score, 2);
    auto message = ph::Label::createWithSystemFont("", "", 25);
    message->setName("message");
    message->setColor(kMessageColour);
    message->setPosition(W / 2, H / 2 + 350);
    message_ = message.get();
    addChild(message, 2);

    addChild(actionButton(
                 "props_boom", "star/game/props_boom.png", "star/game/props_boom1.png", {W - 60, H / 2 + 380},
                 [this] { props_boom(); }, 0.75f),
             2);
    // Names cross over on this button and the next. The one called props_stick starts the colour
    // change through props_trans(), and the one called props_trans recolours through
    // props_stick(). The counts beside them follow the methods, so swapping the callbacks would
    // put the wrong count next to each button.
    addChild(actionButton(
                 "props_stick", "star/game/props_stick.png", "star/game/props_stick1.png",
                 {W - 60, H / 2 + 300}, [this] { props_trans(); }, 0.75f),
             2);
    addChild(actionButton(
                 "props_trans", "star/game/props_trans.png", "star/game/props_trans1.png",
                 {W - 60, H / 2 + 220}, [this] { props_stick(); }, 0.75f),
             2);
    for (float y : {H / 2 + 250, H / 2 + 330, H / 2 + 410}) {
        auto dot = ph::Sprite::create("star/game/red_dot.png");
        dot->setPosition(W - 30, y);
        dot->setScale(0.75f);
        addChild(dot, 2);
    }
    // In prop number order, top to bottom: each count sits 2 above the centre of its red dot (412
    // over 410) and 32 above the centre of its button (412 and 380 for the bomb).
    const float countY[3] = {H / 2 + 412, H / 2 + 332, H / 2 + 252};
    const char* countNames[3] = {"boom_count", "trans_count", "stick_count"};
    for (int i = 0; i < 3; ++i) {
        // Must come before count(i) is shown, as this call loads the stored number into the rules.
        // A stored -2, for example, is logged and counts as 0.
        const StarEndless::PropCount stored = rules_.readProp(store, i);
        if (stored.fixed)
            ph::log("star: the stored count %s = %d is below 0; it counts as 0", kCountKeys[i],
                    stored.stored);
        auto label = ph::Label::createWithSystemFont(std::to_string(rules_.count(i)), "", 20);
        label->setName(countNames[i]);
        label->setPosition(W - 30, countY[i]);
        label->setScale(0.75f);
        countLabels_[i] = label.get();
        addChild(label, 3);
    }

    auto touch = ph::EventListenerTouchOneByOne::create();
    // onTouchBegan returns true on every path, so together with swallowing, a touch that reaches
    // this layer is not passed on to listeners behind it.
    touch->setSwallowTouches(true);
    touch->onTouchBegan = [this](ph::Touch* t, ph::Event*) { return onTouchBegan(t->getLocation()); };
    ph::EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(touch, this);
    // Runs every frame for the layer's whole life, but does nothing until startClearing sets
    // clearing_.
    schedule([this](float dt) { updateClearing(dt); }, 0, "updata");
    // The board is kept from its first frame on, so leaving or a kill at any moment can continue it.
    if (view_->totalStarNum() > 0) retentionData();
    return true;
}

// An open pause is closed first. Otherwise the key opens the pause, unless a dialog or the colour
// bar is up or the board has already been judged.
void StarGameLayer::onBackKey() {
    if (pauseOpen_)
        closePause();
    else if (!dialog_ && !barOpen_ && !starBackLock)
        backClick();
}

void StarGameLayer::showScore() {
    scoreLabel_->setString(std::to_string(grade));
}

bool StarGameLayer::onTouchBegan(ph::Vec2 p) {
    // Still claims the touch while something covers the board or the board is over, so that
    // nothing behind reacts. lastTouch_ is left alone here, which colorButton depends on.
    if (barOpen_ || pauseOpen_ || dialog_ || finished_) return true;
    lastTouch_ = p;
    auto cell = view_->pointToStar(p);
    // Checked before the bomb: should both be armed, this touch serves the colour change and the
    // bomb waits for the next one.
    if (transArmed_) {
        // A touch on no star spends the prop.
        if (!runTrans(p)) rules_.used(StarEndless::ColourChange);
        // Cleared even when the bar has just opened. From then on barOpen_ holds off touches, and
        // the prop is settled by colorButton or given back by backClickCallBack.
        transArmed_ = false;
        return true;
    }
    if (!boomArmed_) {
        if (cell) makeMove(*cell);
        return true;
    }
    // The bomb is spent wherever the touch lands; unlike a move, it does not ask for a star under
    // p.
    view_->runBoom(p);
    boomArmed_ = false;
    rules_.used(StarEndless::Bomb);
    // A bomb that takes the last stars leaves nothing any prop could change: the board is over, as after a
    // move that empties it (a board with stars left waits for the next move, as ever).
    if (view_->totalStarNum() == 0) {
        finishBoard();
    } else {
        retentionData();
    }
    return true;
}

// Plays one tap in a fixed order: the view removes the group, the rules take in the result, and
// only then is the score shown, because showScore reads the grade the rules have updated. A tap
// that removes nothing ends at once, without a message or a save.
void StarGameLayer::makeMove(CellRef cell) {
    MoveResult move = view_->touchStar(cell, StarMode::Endless);
    if (!move.removed) return;
    const StarEndless::Move m = rules_.onMove(move);
    showScore();
    message_->setString(format("消除%d颗星星,得分:%d", move.groupSize, move.score));
    const ph::Size vis = visibleSize();
    // Reaching the target does not end the board. The logo flies up and play goes on until the
    // view reports the board finished.
    if (m.targetReached) {
        auto win = ph::Sprite::create("star/game/win_logo.png");
        win->setName("win_logo");
        win->setPosition(vis.width / 2, vis.height / 2);
        win->runAction(
            ph::Spawn::create(ph::MoveBy::create(1.0f, {0, 230}), ph::ScaleTo::create(1.0f, 0.55f), nullptr));
        addChild(win, 3);
        playEffectUnlessOff(soundOff_, "star/music/grade_win.mp3");
    }
    if (!view_->isFinish(StarMode::Endless)) {
        step_ = 10;
        retentionData();
        return;
    }
    // A finished board is not stored: leaving or a kill now continues the board before this move.
    finishBoard();
}

// Ends play on this layer for good, since nothing sets finished_ back to false. The plan from the
// rules decides whether the bonus picture delays the clearing and from which step the clearing
// counts down.
void StarGameLayer::finishBoard() {
    finished_ = true;
    boomArmed_ = transArmed_ = false;
    // Kept now because the clearing is about to empty the board, while rewardMove still needs this
    // number afterwards.
    starsLeft_ = view_->totalStarNum();
    const FinishPlan plan = rules_.finish(starsLeft_);
    const ph::Size vis = visibleSize();
    if (plan.bonusTime) {
        auto bonus = ph::Sprite::create("star/game/bonus_time.png");
        bonus->setName("bonus_time");
        bonus->setPosition(vis.width / 2, vis.height / 2);
        bonus->setScale(0.75f);
        bonus->setOpacity(0);
        bonus->runAction(ph::Sequence::create(
            ph::Spawn::create(ph::FadeIn::create(1.5f), ph::ScaleTo::create(1.5f, 1.2f), nullptr),
            ph::RemoveSelf::create()));
        addChild(bonus, 3);
        playEffectUnlessOff(soundOff_, "star/music/bonus_time.mp3");
        schedule(
            [this](float) {
                // bonusTicks_ starts at 1, so the calls see 1, 2 and 3, and the third starts the
                // clearing. At 0.5 s apart that is about 1.5 s, as long as the picture takes to
                // fade in and grow.
                if (bonusTicks_ == 3) {
                    unschedule("updataBonusNum");
                    bonusTicks_ = 0;
                    startClearing();
                } else {
                    ++bonusTicks_;
                }
            },
            0.5f, "updataBonusNum");
    } else {
        startClearing();
    }
    // Setting this after startClearing is fine: that call only raises a flag, and the first pop
    // comes from a later frame of updateClearing.
    step_ = plan.step;
    if (plan.bonus > 0) showScore();
    message_->setString(format("剩余%d颗星星,奖励:%d", starsLeft_, plan.bonus));
}

// The clock starts at zero so that the first stars go after the same pause as the later ones.
void StarGameLayer::startClearing() {
    clearing_ = true;
    clearClock_ = 0;
}

// Takes the remaining stars off in steps. Each step hands popFinishStar the current step_ and then
// lowers it by one, until the view reports that it has finished; the verdict follows 2 s later.
void StarGameLayer::updateClearing(float dt) {
    if (!clearing_) return;
    clearClock_ += dt;
    // Strictly more than 0.2 s must pass, and the clock restarts from 0 instead of keeping the
    // rest. With frames of 0.03 s a step comes on every seventh frame, 0.21 s apart.
    if (clearClock_ <= 0.2f) return;
    PopResult pop = view_->popFinishStar(step_);
    --step_;
    clearClock_ = 0;
    if (!pop.finished) return;
    // Must be cleared here, or the next frames would go on popping and schedule the verdict again.
    clearing_ = false;
    // One flying number for each star in the last step's result; stars removed in earlier steps
    // get none.
    for (size_t i = 0; i < pop.removed.size(); ++i) rewardMove();
    scheduleOnce([this](float) { selectUI(); }, 2.0f, "nextLevel");
}

// Shows the bonus only and leaves grade alone, as the rules settled the score in finishBoard. The
// count is capped at 10: with 14 stars left the number shown is endBonus(10).
void StarGameLayer::rewardMove() {
    const ph::Size vis = visibleSize();
    int bonus = endBonus(std::min(starsLeft_, 10));
    auto label = ph::LabelAtlas::create(std::to_string(bonus), "star/game/0-9num.png", 44, 58, '0');
    label->setName("bonus_num");
    label->setAnchorPoint({0.5f, 0.5f});
    label->setScale(0.5f);
    label->setPosition({vis.width / 2, vis.height / 2});
    label->runAction(ph::Sequence::create(ph::MoveTo::create(1.0f, {vis.width / 2, vis.height / 2 + 300}),
                                          ph::RemoveSelf::create()));
    addChild(label, 3);
}

void StarGameLayer::selectUI() {
    // From here the back key may not open the pause. The lock stays on until the init of the next
    // board clears it.
    starBackLock = true;
    // judge() comes before any dialog is built, because the dialogs print level and grade as it
    // leaves them.
    switch (rules_.judge()) {
        case EndlessVerdict::ContinueDialog:
            gameOver();
            return;
        case EndlessVerdict::LostDialog:
            losePopup();
            return;
        case EndlessVerdict::NextLevelOverlay:
            nextLevel();
            return;
        case EndlessVerdict::LevelPassedDialog:
            nextPopup();
            xGetInsert(6);
            return;
    }
}

// Makes an empty layer that holds back touches meant for the board and records it in dialog_,
// which also blocks moves, props and the back key. The scene tree keeps it alive, so the returned
// pointer is good only while the layer stays attached.
ph::Node* StarGameLayer::modalLayer(const std::string& name) {
    auto layer = ph::Layer::create();
    layer->setName(name);
    ph::blockTouchesBehind(layer.get());
    dialog_ = layer.get();
    addChild(layer, kDialogZ);
    return dialog_;
}

void StarGameLayer::nextLevel() {
    ph::Node* layer = modalLayer("next_level");
    playEffectUnlessOff(soundOff_, "star/music/over_win.mp3");
    const ph::Size vis = visibleSize();
    auto bg = ph::Sprite::create("star/game/color_bg.png");
    bg->setPosition(vis.width / 2, vis.height / 2);
    bg->setScale(0.75f);
    layer->addChild(bg);
    const ph::Size s = bg->getContentSize();
    auto logo = ph::Sprite::create("over/next_logo.png");
    logo->setName("next_logo");
    logo->setPosition(s.width / 2, s.height / 2 + 80);
    bg->addChild(logo);
    auto aim = ph::Sprite::create("over/aim.png");
    aim->setPosition(s.width / 2 - 50, s.height / 2);
    bg->addChild(aim);
    // level already stands for the coming board here, so this is the target to reach next.
    // nextPopup uses level - 1 for the one just met.
    auto num =
        ph::LabelAtlas::create(std::to_string(getScoreByLevel(level)), "over/aim_num.png", 44, 58, '0');
    num->setName("next_target");
    num->setAnchorPoint({0.5f, 0.5f});
    num->setScale(0.65f);
    num->setPosition({s.width / 2 + 70, s.height / 2});
    bg->addChild(num);
    // The overlay has no button; this timer alone leads on to the next board.
    scheduleOnce([this](float) { nextGame(); }, 2.5f, "nextGame");
}

// The rules write to the store before the scene is replaced, since the new layer learns its level
// and score from there.
void StarGameLayer::nextGame() {
    rules_.nextBoard(settings());
    replaceWithNewBoard();
}

void StarGameLayer::nextPopup() {
    auto over = ph::LayoutLoader::createNode("over/overNode.csb");
    if (!over) {
        // Without the dialog the game goes straight on to the next level.
        nextGame();
        return;
    }
    over->setName("level_passed");
    over->setScale(0.75f);
    dialog_ = over.get();
    addChild(over, kDialogZ);
    // One layout serves both outcomes: Panel_1 is for a passed level and Panel_2 for a lost game.
    // Each popup hides the other's panel, so a change to the layout affects both methods.
    ph::Node* panel1 = ph::UIUtils::seekNodeByName(dialog_, "Panel_1");
    ph::Node* panel2 = ph::UIUtils::seekNodeByName(dialog_, "Panel_2");
    if (panel2) panel2->setVisible(false);
    if (!panel1) {
        ph::log("star: over/overNode.csb has no Panel_1");
        return;
    }
    panel1->setVisible(true);
    // Leaving for the hall keeps the passed level in the store, so that the game can be taken up
    // again later.
    ph::UIUtils::initButtonClick(panel1, "over_back", [this](ph::Ref*) {
        rules_.keepForLater(settings());
        ph::SceneDirector::getInstance().replaceScene(StarHallScene::createScene());
    });
    ph::UIUtils::initButtonClick(panel1, "over_next", [this](ph::Ref*) { nextGame(); });
    // The numbers are looked up inside this box, not in the whole layout, because the two panels
    // use the same names.
    if (ph::Node* box = ph::UIUtils::seekNodeByName(panel1, "aim_grade_2")) {
        setNumber(box, "aim_grade", getScoreByLevel(level - 1));
        setNumber(box, "grade", grade);
    }
}

// Offers to go on after a failed level: the continue button leads to againGame, the close button
// to losePopup.
void StarGameLayer::gameOver() {
    xGetInsert(level);
    ph::Node* layer = modalLayer("continue_dialog");
    playEffectUnlessOff(soundOff_, "star/music/defeat.mp3");
    const ph::Size vis = visibleSize();
    auto shade = ph::Sprite::create("star/game/color_bg.png");
    shade->setPosition(vis.width / 2, vis.height / 2);
    shade->setScale(0.75f);
    layer->addChild(shade);
    auto box = ph::Sprite::create("over/c_bg.png");
    box->setPosition(vis.width / 2, vis.height / 2);
    box->setScale(0.75f);
    layer->addChild(box);
    const ph::Size s = box->getContentSize();
    auto logo = ph::Sprite::create("over/c_logo.png");
    logo->setPosition(s.width / 2, s.height - 50);
    box->addChild(logo);
    auto text = ph::Sprite::create("over/c_label.png");
    text->setPosition(s.width / 2, s.height / 2 + 30);
    box->addChild(text);
    auto cont = ph::Button::create("over/continue.png", "over/continue_1.png");
    cont->setName("continue");
    cont->setPosition({s.width / 2, s.height / 2 - 100});
    cont->addClickEventListener([this](ph::Ref*) { againGame(); });
    box->addChild(cont);
    auto close = ph::Button::create("over/close.png", "over/close_1.png");
    close->setName("close");
    close->setPosition({s.width - 50, s.height - 50});
    close->addClickEventListener([this](ph::Ref*) {
        // losePopup puts its own dialog into dialog_, so the old pointer is kept aside first. The
        // old layer goes last because it holds the button whose click is running.
        ph::Node* d = dialog_;
        dialog_ = nullptr;
        losePopup();
        if (d) d->removeFromParent();
    });
    box->addChild(close);
}

void StarGameLayer::againGame() {
    xGetNative();
    // Changes the stored game before the new scene reads it. A stored start score out of range is
    // replaced, and the log shows both numbers.
    const StarEndless::Again again = rules_.again(settings());
    if (again.gradeFixed)
        ph::log("star: the stored level start score %d is out of range; the level starts again at %d",
                again.storedGrade, grade);
    replaceWithNewBoard();
}

void StarGameLayer::losePopup() {
    xGetInsert(6);
    auto over = ph::LayoutLoader::createNode("over/overNode.csb");
    // Shared by the "over_again" button and the case without a layout, so a missing file starts a
    // new game instead of leaving the player stuck on a finished board.
    auto restart = [this] {
        rules_.restart(settings());
        replaceWithNewBoard();
    };
    if (!over) {
        restart();
        return;
    }
    over->setName("game_lost");
    over->setScale(0.75f);
    dialog_ = over.get();
    addChild(over, kDialogZ);
    ph::Node* panel1 = ph::UIUtils::seekNodeByName(dialog_, "Panel_1");
    ph::Node* panel2 = ph::UIUtils::seekNodeByName(dialog_, "Panel_2");
    if (panel1) panel1->setVisible(false);
    if (!panel2) {
        ph::log("star: over/overNode.csb has no Panel_2");
        return;
    }
    panel2->setVisible(true);
    ph::UIUtils::initButtonClick(panel2, "over_back", [this](ph::Ref*) {
        // Goes through abandon, not restart: the player returns to the hall, and no new board is
        // made.
        rules_.abandon(settings());
        ph::SceneDirector::getInstance().replaceScene(StarHallScene::createScene());
    });
    ph::UIUtils::initButtonClick(panel2, "over_again", [restart](ph::Ref*) { restart(); });
    if (ph::Node* box = ph::UIUtils::seekNodeByName(panel2, "aim_grade_2")) {
        setNumber(box, "aim_grade", getScoreByLevel(level));
        setNumber(box, "grade", grade);
    }
}

// The label shows count() but the store gets owned(); the two are separate numbers of the rules
// and must not be swapped. The flush writes the new number at once instead of with the next save.
void StarGameLayer::showCount(int which) {
    countLabels_[which]->setString(std::to_string(rules_.count(which)));
    ph::KeyValue& store = settings();
    store.setInt(kCountKeys[which], rules_.owned(which));
    store.flush();
}

// A prop's button: the refill dialog when none is left, else armed for the next touch.
void StarGameLayer::pressProp(int which) {
    // Props are refused while anything covers the board and after its end, when a changed board
    // would upset the clearing.
    if (finished_ || dialog_ || pauseOpen_ || barOpen_) return;
    switch (rules_.press(which)) {
        case StarEndless::Press::Refill:
            // wh_property counts from 1 and prop numbers from 0: the recolour prop, number 2, is
            // passed on as 3. It has to be set before propLayer, whose button reads it.
            wh_property = which + 1;
            propLayer();
            return;
        case StarEndless::Press::AlreadyArmed:
            return;
        case StarEndless::Press::Armed:
            // Arming changes nothing on the board yet; onTouchBegan applies the prop at the next
            // touch.
            if (which == StarEndless::Bomb) boomArmed_ = true;
            if (which == StarEndless::ColourChange) transArmed_ = true;
            showCount(which);
            return;
        case StarEndless::Press::UsedNow:
            countLabels_[which]->setString(std::to_string(rules_.count(which)));
            // Recolouring needs no target, so it acts on the whole view right away and the changed
            // board is saved.
            view_->runStick(platformDraw());
            retentionData();
            return;
    }
}

void StarGameLayer::props_boom() {
    pressProp(StarEndless::Bomb);
}

void StarGameLayer::props_trans() {
    pressProp(StarEndless::ColourChange);
}

void StarGameLayer::props_stick() {
    pressProp(StarEndless::Recolour);
}

bool StarGameLayer::runTrans(ph::Vec2 p) {
    auto cell = view_->pointToStar(p);
    if (!cell) return false;
    StarSprite* star = view_->spriteAt(cell->column, cell->row);
    if (!star) return false;
    auto bar = ph::Sprite::create("star/game/menu_Text1.png");
    bar->setName("colour_bar");
    ph::Vec2 at = star->getPosition();
    // The bar's centre lies 82 above the star, so the star being changed is not hidden behind it.
    bar->setPosition(colourBarX(at.x), at.y + 82);
    colourBar_ = bar.get();
    barOpen_ = true;
    const float h = bar->getContentSize().height;
    // Button centres 54 apart; the back button below takes the sixth place at 6 * 54 = 324. The
    // index is the colour number given to starPicture and colorButton, so xs and names must keep
    // the same order.
    const float xs[kColourCount] = {54, 108, 162, 216, 270};
    const char* names[kColourCount] = {"colour_blue", "colour_green", "colour_purple", "colour_red",
                                       "colour_yellow"};
    for (int c = 0; c < kColourCount; ++c) {
        auto b = ph::Button::create(starPicture(c), starPicture(c));
        b->setName(names[c]);
        b->setScale(0.75f);
        b->setPosition({xs[c], h / 2});
        b->addClickEventListener([this, c](ph::Ref*) { colorButton(c); });
        bar->addChild(b);
    }
    auto back = ph::Button::create("star/game/back_click.png", "star/game/back_click1.png");
    back->setName("colour_back");
    back->setPosition({324, h / 2});
    back->addClickEventListener([this](ph::Ref*) { backClickCallBack(); });
    bar->addChild(back);
    addChild(bar, 3);
    return true;
}

// Finds the star again from lastTouch_. This works because onTouchBegan returns before storing a
// new point while the bar is open, so the point is still the one that opened it.
void StarGameLayer::colorButton(int colour) {
    if (auto cell = view_->pointToStar(lastTouch_)) view_->setStarColor(*cell, colour);
    if (colourBar_) colourBar_->removeFromParent();
    colourBar_ = nullptr;
    barOpen_ = false;
    transArmed_ = false;
    rules_.used(StarEndless::ColourChange);
    retentionData();
}

// Closes the bar without a choice. The prop is given back through cancel, not used, and its count
// is shown and stored again.
void StarGameLayer::backClickCallBack() {
    if (colourBar_) colourBar_->removeFromParent();
    colourBar_ = nullptr;
    barOpen_ = false;
    transArmed_ = false;
    rules_.cancel(StarEndless::ColourChange);
    showCount(StarEndless::ColourChange);
}

void StarGameLayer::propLayer() {
    auto popup = ph::LayoutLoader::createNode("star/popup/propNode.csb");
    if (!popup) return;
    popup->setName("prop_dialog");
    popup->setScale(0.75f);
    dialog_ = popup.get();
    addChild(popup, kDialogZ);
    ph::Node* panel = ph::UIUtils::seekNodeByName(dialog_, "Panel_1");
    if (!panel) {
        ph::log("star: star/popup/propNode.csb has no Panel_1");
        return;
    }
    // Captures only this and is copied into both click handlers, so it stays usable after
    // propLayer has returned.
    auto close = [this] {
        if (dialog_) dialog_->removeFromParent();
        dialog_ = nullptr;
    };
    ph::UIUtils::initButtonClick(panel, "Button_1", [this, close](ph::Ref*) {
        xGetNative();
        // Guards the array index: 1 to 3 become 0 to 2, while the start value 0 would give -1.
        if (wh_property >= 1 && wh_property <= 3) {
            rules_.refill(wh_property - 1);
            showCount(wh_property - 1);
        }
        close();
    });
    ph::UIUtils::initButtonClick(panel, "Button_2", [close](ph::Ref*) { close(); });
}

void StarGameLayer::retentionData() {
    // The board and its level go in one transaction: a save is whole or not there.
    rules_.save(settings(), view_->board());
}

void StarGameLayer::backClick() {
    // A finished board is being cleared and judged: saving it now would resume a board that can never end.
    if (pauseOpen_ || finished_) return;
    // Saved before the pause opens, so leaving from there loses nothing.
    retentionData();
    openPause();
}

void StarGameLayer::openPause() {
    auto pause = StarPauseGame::create([this] { closePause(); });
    // pauseOpen_ is set only once the pause exists; otherwise the board would refuse touches with
    // nothing on screen to close.
    if (!pause) return;
    pause_ = pause.get();
    pauseOpen_ = true;
    addChild(pause, kPauseZ);
}

// Called by the back key and by the pause layer's own callback.
void StarGameLayer::closePause() {
    if (pause_) pause_->removeFromParent();
    pause_ = nullptr;
    pauseOpen_ = false;
}

}  // namespace star
