// The level star game.
#include "star/StarLevelGame.h"

#include <algorithm>
#include <cstdio>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "hall/PlatformBridge.h"
#include "star/StarGlobals.h"
#include "star/StarKeys.h"
#include "star/StarLevel.h"
#include "star/StarLevels.h"
#include "star/StarPauseGame.h"
#include "star/StarRules.h"

namespace star {

namespace {
// Plays one fixed board from the first touch to the verdict. init has rules_ read the level, fills
// the board view and installs the touch listener; each removal then goes from the view to rules_
// and on to the score label. When the view reports the board finished, selectUI has rules_ judge
// it and one of three dialogs opens. Every dialog button leaves by replacing the scene, so the
// next game learns its level from the settings and not from this object.
constexpr int kDialogZ = 4;
// The pause layer lies above the score and buttons at 2 and the dialogs at 4; the falling tears
// share its 5.
constexpr int kPauseZ = 5;

ph::RefPtr<ph::Sprite> picture(const std::string& file, ph::Vec2 at, float scale = 0.75f) {
    auto s = ph::Sprite::create(file);
    s->setPosition(at);
    s->setScale(scale);
    return s;
}

ph::RefPtr<ph::LabelAtlas> scoreAtlas(ph::Vec2 at) {
    // The text is taken from grade once, when the dialog is built, so this must run before leave
    // or replayWon sets the score to 0.
    auto label = ph::LabelAtlas::create(std::to_string(grade), "star/game/0-9num.png", 44, 58, '0');
    label->setName("final_score");
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(at);
    label->setScale(0.55f);
    return label;
}

}  // namespace

ph::RefPtr<ph::Scene> StarLevelGame::createScene() {
    return ph::sceneOf<StarLevelGame>();
}

bool StarLevelGame::init() {
    if (!Layer::init()) return false;
    setName("StarLevelGame");
    // selectUI sets this lock at the verdict and onBackKey obeys it, so each new game has to clear
    // it before play.
    starBackLock = false;
    const ph::Size vis = visibleSize();
    const float W = vis.width, H = vis.height;

    storeInt(kPauseSourceKey, 2);
    addChild(picture("star/game/star1_bg.jpg", {W / 2, H / 2}), -1);
    readInt(kMusicOffKey);
    soundOff_ = soundOffSetting();
    playEffectUnlessOff(soundOff_, "star/music/ready_go.mp3");

    // begin comes before the board and the labels: createByTag and the level number need its
    // level, and the score label shows the grade it has just set to 0.
    const StarLevelMode::Start start = rules_.begin(settings());
    if (start.fixed)
        ph::log("star: at_present_level %d is no level; level %d is played", start.storedLevel,
                rules_.level());
    auto view = StarBoardView::create(soundOff_);
    view_ = view.get();
    addChild(view, 1);
    // The change of scene waits for a scheduled call because init runs while createScene's caller
    // is still preparing to show this scene. The rest of init is still built.
    if (!createByTag()) {
        // Nothing to play: back to the level map (the reason is in the log).
        scheduleOnce([](float) { ph::SceneDirector::getInstance().replaceScene(StarLevel::createScene()); },
                     0, "noBoard");
    }

    auto pause = ph::Button::create("star/game/moreclick.png", "star/game/moreclick1.png");
    pause->setName("pause");
    pause->setPosition({W / 4 - 80, H / 2 + 220});
    pause->setScale(0.75f);
    pause->addClickEventListener([this](ph::Ref*) { backClick(); });
    addChild(pause, 2);
    addChild(picture("star/game/level_aim.png", {W / 2, H - 60}), 2);
    addChild(picture("star/game/level.png", {W / 4 - 60, H - 100}), 2);
    auto levelNum =
        ph::LabelAtlas::create(std::to_string(rules_.level()), "star/game/0-9num.png", 44, 58, '0');
    levelNum->setName("level_num");
    levelNum->setAnchorPoint({0.5f, 0.5f});
    levelNum->setPosition({W / 4 - 60, H - 100});
    levelNum->setScale(0.55f);
    addChild(levelNum, 2);
    auto score = ph::LabelAtlas::create(std::to_string(grade), "star/game/0-9num.png", 44, 58, '0');
    score->setName("score");
    score->setAnchorPoint({0.5f, 0.5f});
    score->setPosition({W / 2, H / 2 + 300});
    score->setScale(0.75f);
    scoreLabel_ = score.get();
    addChild(score, 2);
    auto message = ph::Label::createWithSystemFont("", "", 25);
    message->setName("message");
    message->setColor({231, 132, 4});
    message->setPosition(W / 2, H / 2 + 350);
    message_ = message.get();
    addChild(message, 2);

    auto touch = ph::EventListenerTouchOneByOne::create();
    touch->setSwallowTouches(true);
    touch->onTouchBegan = [this](ph::Touch* t, ph::Event*) {
        // Every path returns true, so the touch is claimed even when it is ignored. judged_ is
        // never reset, which keeps a finished board from taking another move.
        if (pauseOpen_ || dialog_ || judged_) return true;
        lastTouch_ = t->getLocation();
        auto cell = view_->pointToStar(lastTouch_);
        if (!cell) return true;
        MoveResult move = view_->touchStar(*cell, StarMode::Level);
        if (!move.removed) return true;
        // onMove returns the running total for the label, while the message below shows this move
        // alone: with 120 so far, a move worth 45 shows 165 above and 45 in the message.
        scoreLabel_->setString(std::to_string(rules_.onMove(move)));
        char text[128];
        std::snprintf(text, sizeof text, "消除%d颗星星,得分:%d ", move.groupSize, move.score);
        message_->setString(text);
        // Only a removal changes the board, so this is the one place that looks for its end.
        if (view_->isFinish(StarMode::Level)) selectUI();
        return true;
    };
    ph::EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(touch, this);
    return true;
}

// An open pause is closed first. Under a verdict dialog the key does nothing, so the player has to
// choose one of the dialog's buttons.
void StarLevelGame::onBackKey() {
    if (pauseOpen_)
        closePause();
    else if (!dialog_ && !starBackLock)
        backClick();
}

// Returns false and leaves the view unfilled when the level has no layout; init then goes back to
// the map.
bool StarLevelGame::createByTag() {
    const StarLayout* layout = levelLayout(rules_.level());
    if (!layout) return false;
    view_->fillFromLayout(*layout);
    return true;
}

void StarLevelGame::selectUI() {
    // Set before judging, so that no touch can start a second verdict and store the win twice.
    judged_ = true;
    starBackLock = true;
    // After a win that is not the last, rules_.level() is already the next level when the dialogs
    // open; the score is still that of the board just played.
    const StarLevelMode::End end = rules_.judge(settings(), view_->totalStarNum(), xGetHallType);
    if (end.lost) {
        gameOver();
        return;
    }
    if (end.win.interstitial) xGetInsert(6);
    if (end.win.allLevelsWon)
        openGame();
    else
        nextLevel();
}

// Opens an empty dialog layer that blocks touches to what lies behind and returns it for the
// caller to fill. dialog_ stays set from here on, since these dialogs end with the scene.
ph::Node* StarLevelGame::modalLayer(const std::string& name) {
    auto layer = ph::Layer::create();
    layer->setName(name);
    ph::blockTouchesBehind(layer.get());
    dialog_ = layer.get();
    addChild(layer, kDialogZ);
    return dialog_;
}

void StarLevelGame::nextLevel() {
    ph::Node* layer = modalLayer("level_won");
    playEffectUnlessOff(soundOff_, "star/music/over_win.mp3");
    const ph::Size vis = visibleSize();
    const float W = vis.width, H = vis.height;
    layer->addChild(picture("star/game/color_bg.png", {W / 2, H / 2}));
    auto light = picture("star/game/level_light.png", {W / 2, H / 2 + 200});
    // 30 degrees in half a second make a full turn every 6 seconds.
    light->runAction(ph::RepeatForever::create(ph::RotateBy::create(0.5f, 30)));
    layer->addChild(light);
    layer->addChild(picture("star/game/animal.png", {W / 2 + 30, H / 2 + 200}));
    auto panel = picture("star/game/level_bg.png", {W / 2, H / 2 - 50});
    layer->addChild(panel);
    auto win = picture("star/game/win.png", {W / 2, H / 2 + 80}, 0.55f);
    win->setName("win");
    layer->addChild(win);
    layer->addChild(scoreAtlas({W / 2 + 40, H / 2 - 65}));
    // The buttons are placed in the panel's own coordinates and shrink with its 0.75 scale, so an
    // offset of 130 is 97.5 on the screen.
    const ph::Size p = panel->getContentSize();
    const float y = p.height / 2 - 150;
    panel->addChild(actionButton("next", "over/next.png", "over/next_1.png", {p.width / 2 + 130, y},
                                 [this] { nextGame(); }));
    panel->addChild(actionButton("back", "over/back.png", "over/back_1.png", {p.width / 2 - 130, y},
                                 [this] { backGame(); }));
    panel->addChild(actionButton("again", "over/again.png", "over/again_1.png", {p.width / 2, y}, [this] {
        // The level in play has already moved on, so the won one must be stored again before the
        // new scene reads it: after winning 12, the rules stand at 13 and store 12.
        rules_.replayWon(settings());
        ph::SceneDirector::getInstance().replaceScene(createScene());
    }));
}

void StarLevelGame::nextGame() {
    // The new scene's begin reads the level and sets the score to 0, so nothing is handed over
    // here.
    ph::SceneDirector::getInstance().replaceScene(createScene());
}

// A lost board leaves the stored level untouched, so the new scene plays the same level again.
void StarLevelGame::againGame() {
    ph::SceneDirector::getInstance().replaceScene(createScene());
}

void StarLevelGame::backGame() {
    rules_.leave();
    ph::SceneDirector::getInstance().replaceScene(StarLevel::createScene());
}

void StarLevelGame::gameOver() {
    // judge stores nothing on a loss, so the setting still holds what it held during play.
    xGetInsert(readInt(kCurrentLevelKey));
    ph::Node* layer = modalLayer("level_lost");
    playEffectUnlessOff(soundOff_, "star/music/defeat.mp3");
    const ph::Size vis = visibleSize();
    const float W = vis.width, H = vis.height;
    layer->addChild(picture("star/game/color_bg.png", {W / 2, H / 2}));
    layer->addChild(picture("star/game/level_unlight.png", {W / 2, H / 2 + 200}));
    layer->addChild(picture("star/game/cry.png", {W / 2, H / 2 + 200}));
    auto panel = picture("star/game/level_bg.png", {W / 2, H / 2 - 50});
    layer->addChild(panel);
    auto defeat = picture("star/game/defeat.png", {W / 2, H / 2 + 80}, 0.55f);
    defeat->setName("defeat");
    layer->addChild(defeat);
    layer->addChild(scoreAtlas({W / 2 + 40, H / 2 - 65}));
    const ph::Size p = panel->getContentSize();
    panel->addChild(actionButton("again", "star/game/again.png", "star/game/again1.png",
                                 {p.width / 2, p.height / 2 - 150}, [this] { againGame(); }));
    // The close button sits on the layer and not on the panel, so it uses screen positions and
    // needs its own 0.75 scale.
    auto cls = actionButton("cls", "over/cls.png", "over/cls1.png", {50, H - 50}, [this] { backGame(); });
    cls->setScale(0.75f);
    layer->addChild(cls);
    // A new pair of tears falls each second until the scene is replaced.
    schedule([this](float) { createTear(); }, 1.0f, "createTear");
}

void StarLevelGame::createTear() {
    const ph::Size vis = visibleSize();
    const float W = vis.width, H = vis.height;
    const struct {
        const char* file;
        float x, dx, turn;
    } tears[] = {{"star/game/tear.png", W / 2 - 60, -20, -15}, {"star/game/tear1.png", W / 2 + 60, 20, 15}};
    for (const auto& t : tears) {
        auto tear = picture(t.file, {t.x, H / 2 + 230});
        tear->setName("tear");
        // The spawn lasts as long as its longest part, 2.5 seconds, and then the tear removes
        // itself; otherwise a pair would pile up every second.
        tear->runAction(ph::Sequence::create(
            ph::Spawn::create(ph::ScaleTo::create(1.5f, 1.2f), ph::MoveBy::create(2.5f, {t.dx, -100}),
                              ph::RotateBy::create(2.0f, t.turn), nullptr),
            ph::RemoveSelf::create()));
        addChild(tear, kDialogZ + 1);
    }
}

// No next level is left to offer, so the single button leads back to the map.
void StarLevelGame::openGame() {
    ph::Node* layer = modalLayer("all_levels_won");
    playEffectUnlessOff(soundOff_, "star/music/over_win.mp3");
    const ph::Size vis = visibleSize();
    const float W = vis.width, H = vis.height;
    auto light = picture("star/game/level_light.png", {W / 2, H / 2 + 250});
    light->runAction(ph::RepeatForever::create(ph::RotateBy::create(0.5f, 30)));
    layer->addChild(light);
    layer->addChild(picture("star/game/animal.png", {W / 2 + 30, H / 2 + 250}));
    auto panel = picture("star/game/level_bg.png", {W / 2, H / 2});
    layer->addChild(panel);
    auto title = picture("star/game/tongguan.png", {W / 2, H / 2 + 130}, 0.55f);
    title->setName("tongguan");
    layer->addChild(title);
    layer->addChild(scoreAtlas({W / 2 + 40, H / 2 - 15}));
    const ph::Size p = panel->getContentSize();
    panel->addChild(
        actionButton("yes", "star/game/yes.png", "star/game/yes1.png", {p.width / 2, p.height / 2 - 150},
                     [] { ph::SceneDirector::getInstance().replaceScene(StarLevel::createScene()); }));
}

// Keeps the level but not the score or the stars, so a game taken up again starts its board from
// 0.
void StarLevelGame::retentionData() {
    rules_.save(settings());
}

void StarLevelGame::backClick() {
    if (pauseOpen_) return;
    // The level is stored before the pause layer opens, so it is kept even if the player leaves
    // from there.
    retentionData();
    openPause();
}

void StarLevelGame::openPause() {
    auto pause = StarPauseGame::create([this] { closePause(); });
    // Without a layer pauseOpen_ stays false; were it set, touches would be ignored with nothing
    // on screen to close.
    if (!pause) return;
    pause_ = pause.get();
    pauseOpen_ = true;
    addChild(pause, kPauseZ);
}

void StarLevelGame::closePause() {
    // Serves both the layer's own callback and the back key. The pointer is cleared right after,
    // since removal may free the layer.
    if (pause_) pause_->removeFromParent();
    pause_ = nullptr;
    pauseOpen_ = false;
}

}  // namespace star
