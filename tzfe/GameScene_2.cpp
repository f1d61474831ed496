// The tap-merge 2048 play screen.
#include "tzfe/GameScene_2.h"

#include <algorithm>
#include <climits>

#include "engine/Action.h"
#include "engine/AudioPlayer.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "hall/HallScene.h"
#include "hall/PlatformBridge.h"
#include "tzfe/TzfeDialogs.h"
#include "tzfe/TzfeKeys.h"

namespace tzfe {
namespace {

constexpr int kIndex = 4;
constexpr float kCell = 98;

ph::SettingsStore& store() {
    return ph::SettingsStore::getInstance();
}
float W() {
    return ph::SceneDirector::getInstance().getVisibleSize().width;
}
float H() {
    return ph::SceneDirector::getInstance().getVisibleSize().height;
}

}  // namespace

ph::RefPtr<ph::Scene> GameScene_2::createScene() {
    return ph::sceneOf<GameScene_2>();
}

ph::RefPtr<GameScene_2> GameScene_2::create() {
    return ph::createNode<GameScene_2>();
}

bool GameScene_2::init() {
    if (!Scene::init()) return false;
    setName("GameScene_2");
    rng_.seed48(ph::randomInt(0, INT_MAX));
    store().setIntegerForKey(kFreePropsKey, 0);

    auto bg = ph::Sprite::create("tzfe_gameScene/game_bg.jpg");
    bg->setPosition(W() / 2, H() / 2);
    bg->setScale(0.75f);
    addChild(bg, -1);

    auto score = ph::LabelAtlas::create("0", "tzfe_gameScene/score_number.png", 22, 30, '0');
    score->setName("score");
    score->setPosition(W() / 2 + 5, H() - 60);
    scoreLabel_ = score.get();
    addChild(score);
    auto best = ph::LabelAtlas::create(std::to_string(readShown(bestKey(kIndex), INT_MAX)),
                                       "tzfe_gameScene/score_number.png", 22, 30, '0');
    best->setName("best");
    best->setPosition(W() / 2 + 150, H() - 60);
    bestLabel_ = best.get();
    fitWidth(best.get(), 1.0f, kScoreLabelWidth);
    addChild(best);

    if (store().getBoolForKey(continueKey(kIndex))) {
        readGrid();
        int saved = store().getIntegerForKey(scoreKey(kIndex));
        if (saved < 0) {
            ph::log("2048: saved tap-merge score %d is negative; starting from 0", saved);
            saved = 0;
        }
        board_.setScore(saved);
    } else {
        initGrid();
        // The keys otherwise change only at a refill; a touch before the first one already marks the game
        // as one to continue, which must not bring back the board an earlier game left in them.
        writeGrid();
        board_.setScore(0);
    }
    scoreLabel_->setString(std::to_string(board_.score()));
    fitWidth(scoreLabel_, 1.0f, kScoreLabelWidth);

    makePropButtons();
    updatePropNumber();

    auto touches = ph::EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [this](ph::Touch* t, ph::Event*) { return onTouchBegan(t); };
    ph::EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(touches, this);
    auto keys = ph::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](ph::KeyCode code, ph::Event*) { onKeyReleased(code); };
    ph::EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

void GameScene_2::onEnter() {
    Scene::onEnter();
    xGetBanner();
}

void GameScene_2::onExit() {
    xCloseBanner();
    Scene::onExit();
}

void GameScene_2::makeCells() {
    for (int x = 0; x < kTapSize; ++x) {
        for (int y = 0; y < kTapSize; ++y) {
            auto item = GridItem::create(kCell);
            item->setName("grid" + std::to_string(x) + std::to_string(y));
            item->setPosition(25 + kCell * static_cast<float>(x), 200 + kCell * static_cast<float>(y));
            items_[x][y] = item.get();
            addChild(item);
        }
    }
}

void GameScene_2::showCells() {
    for (int x = 0; x < kTapSize; ++x)
        for (int y = 0; y < kTapSize; ++y) items_[x][y]->setNum(board_.at(x, y));
}

void GameScene_2::initGrid() {
    board_.initGrid(rng_);
    if (!items_[0][0]) makeCells();
    showCells();
}

void GameScene_2::readGrid() {
    const int rejected =
        board_.readGrid([](int x, int y) { return store().getIntegerForKey(tapCellKey(x, y)); });
    if (rejected > 0) ph::log("2048: %d saved tap-merge cells held no tile value; they start as 2", rejected);
    if (!items_[0][0]) makeCells();
    showCells();
}

void GameScene_2::writeGrid() {
    const bool batch = store().beginBatch();
    for (int x = 0; x < kTapSize; ++x)
        for (int y = 0; y < kTapSize; ++y) store().setIntegerForKey(tapCellKey(x, y), board_.at(x, y));
    if (batch) store().commitBatch();
    store().flush();
}

void GameScene_2::updateScore(int gain) {
    (void)gain;  // the board has added it already
    const int score = board_.score();
    scoreLabel_->setString(std::to_string(score));
    fitWidth(scoreLabel_, 1.0f, kScoreLabelWidth);
    if (score >= readShown(bestKey(kIndex), INT_MAX)) {
        bestLabel_->setString(std::to_string(score));
        fitWidth(bestLabel_, 1.0f, kScoreLabelWidth);
    }
}

void GameScene_2::saveScoreData() {
    const bool batch = store().beginBatch();
    store().setIntegerForKey(scoreKey(kIndex), board_.score());
    const int best = store().getIntegerForKey(bestKey(kIndex));
    store().setIntegerForKey(bestKey(kIndex), std::max(best, board_.score()));
    store().setBoolForKey(continueKey(kIndex), true);
    if (batch) store().commitBatch();
    store().flush();
}

void GameScene_2::makePropButtons() {
    badges_ = addPropButtons(this, W(), H(), [this](ph::Ref*) { exitGameLayer(); },
                             {[this](ph::Ref* s) { boomClick(s); }, [this](ph::Ref* s) { reorderClick(s); },
                              [this](ph::Ref* s) { backClick(s); }});
}

void GameScene_2::updatePropNumber() {
    // The stored count still holds an armed bomb (see writeBombs).
    const std::array<int, 3> counts = readShownProps(board_.bombArmed());
    bombs_ = counts[0];
    reorders_ = counts[1];
    undos_ = counts[2];
    for (size_t i = 0; i < counts.size(); ++i) showPropCount(badges_[i], counts[i]);
}

bool GameScene_2::onTouchBegan(ph::Touch* touch) {
    if (gameOver_) return false;
    if (!refillShown_) return true;  // the merge's refill is still to be shown: not taken
    const ph::Vec2 p = convertToNodeSpace(touch->getLocation());
    const TapTouchResult r = board_.touchBegan({p.x, p.y}, W());
    switch (r.kind) {
        case TapTouch::Ignored:
        case TapTouch::Lone:
            return true;
        case TapTouch::Merged:
            ph::AudioPlayer::getInstance().playEffect("tzfe_sound/move.wav");
            delSameStar(r.merge);
            showCells();
            updateScore(r.merge.gain);
            // The refill is drawn now and shown in 0.3 s, so the merge is stored whole at the tap.
            refill_ = board_.addGridNum(rng_);
            refillShown_ = false;
            scheduleOnce([this](float) { addGridNum(); }, TapMergeBoard::kRefillDelay / 1000.0f,
                         "addGridNum");
            break;
        case TapTouch::Bomb:
            showCells();
            break;
        case TapTouch::NoCell:
            break;
    }
    if (r.saveScore) {
        const bool batch = store().beginBatch();
        writeGrid();
        if (r.kind == TapTouch::Merged && refill_.finished) {
            // The board the refill leaves is over: nothing to continue.
            store().setIntegerForKey(kFreePropsKey, 0);
            store().setBoolForKey(continueKey(kIndex), false);
        } else {
            saveScoreData();
        }
        writeBombs();
        if (batch) store().commitBatch();
    }
    return true;
}

void GameScene_2::writeBombs() {
    // An armed bomb is still owned until it is used: a game left or killed meanwhile keeps it.
    store().setIntegerForKey(kBombKey, bombs_ + (board_.bombArmed() ? 1 : 0));
}

void GameScene_2::delSameStar(const TapMerge& merge) {
    for (const Cell& c : merge.emptied) {
        auto fly = ph::LabelAtlas::create(std::to_string(merge.value), "tzfe_gameScene/score_fly_number.png",
                                          29, 40, '0');
        fly->setName("fly_number");
        fly->setScale(0.55f);
        fly->setPosition(items_[c.x][c.y]->getPosition() + ph::Vec2(27, 27));
        fly->runAction(ph::Sequence::create(ph::MoveTo::create(1.0f, {W() / 2 - 10, H() / 2 + 200}),
                                            ph::RemoveSelf::create()));
        addChild(fly, 4);
    }
}

void GameScene_2::addGridNum() {
    refillShown_ = true;
    showCells();
    if (refill_.finished) showGameOverLayer();
}

void GameScene_2::onKeyReleased(ph::KeyCode code) {
    if (code != ph::KeyCode::Back && code != ph::KeyCode::Escape) return;
    removeOverlay(this, "AdLayer");
    if (!removeOverlay(this, "ExitLayer")) exitGameLayer();
}

void GameScene_2::boomClick(ph::Ref*) {
    if (bombs_ < 1) {
        requestedProp_ = 1;
        if (store().getIntegerForKey(kFreePropsKey) != kMaxFreeProps) showAdLayer();
        return;
    }
    if (!board_.bombArmed()) {
        --bombs_;
        showPropCount(badges_[0], bombs_);
    }
    board_.armBomb();
}

void GameScene_2::reorderClick(ph::Ref*) {
    if (reorders_ < 1) {
        requestedProp_ = 2;
        if (store().getIntegerForKey(kFreePropsKey) != kMaxFreeProps) showAdLayer();
        return;
    }
    if (!refillShown_) return;  // the board is between a merge and its refill
    --reorders_;
    showPropCount(badges_[1], reorders_);
    board_.reorder(rng_, static_cast<long>(ph::wallSeconds()));
    showCells();
    // The prop and the board it dealt land together.
    const bool batch = store().beginBatch();
    store().setIntegerForKey(kReorderKey, reorders_);
    if (!gameOver_) writeGrid();
    if (batch) store().commitBatch();
}

void GameScene_2::backClick(ph::Ref*) {
    if (!refillShown_) return;  // the board is between a merge and its refill
    const TapUndo r = board_.pressBack(undos_ > 0);
    if (r == TapUndo::Restored) {
        --undos_;
        showPropCount(badges_[2], undos_);
        const bool batch = store().beginBatch();
        store().setIntegerForKey(kUndoKey, undos_);
        if (!gameOver_) writeGrid();
        if (batch) store().commitBatch();
        showCells();
    } else if (r == TapUndo::OfferProp) {
        requestedProp_ = 3;
        if (store().getIntegerForKey(kFreePropsKey) != kMaxFreeProps) showAdLayer();
    }
}

void GameScene_2::showAdLayer() {
    showFreePropOffer(this, "我是提示君，\n你需不需要一个提示呀?", [this] {
        const int taken = store().getIntegerForKey(kFreePropsKey);
        if (taken >= kMaxFreeProps) return;
        const bool batch = store().beginBatch();
        store().setIntegerForKey(kFreePropsKey, taken + 1);
        const char* key = requestedProp_ == 1 ? kBombKey : (requestedProp_ == 2 ? kReorderKey : kUndoKey);
        store().setIntegerForKey(key, 1);
        if (batch) store().commitBatch();
        removeOverlay(this, "AdLayer");
        updatePropNumber();
        xGetNative();
    });
}

void GameScene_2::exitGameLayer() {
    showExitDialog(this, [] { ph::SceneDirector::getInstance().replaceScene(ph::HallScene::createScene()); });
}

void GameScene_2::showGameOverLayer() {
    gameOver_ = true;
    ph::AudioPlayer::getInstance().playEffect("tzfe_sound/gameover.mp3");
    xGetInsert(6);
    store().setIntegerForKey(kFreePropsKey, 0);
    showGameOverPanel(this, readShown(bestKey(kIndex), INT_MAX), board_.score(),
                      [this](const std::string& name) { gameOverBtnCallBack(name); });
    store().setBoolForKey(continueKey(kIndex), false);
    store().flush();
}

void GameScene_2::gameOverBtnCallBack(const std::string& name) {
    if (name == "back") {
        ph::SceneDirector::getInstance().replaceScene(ph::HallScene::createScene());
    } else if (name == "again") {
        ph::SceneDirector::getInstance().replaceScene(GameScene_2::createScene());
    }
}

}  // namespace tzfe
