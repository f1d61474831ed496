// The tap-merge 2048 play screen.
#include "tzfe/GameScene_2.h"

#include <string>

#include "engine/Action.h"
#include "engine/AudioPlayer.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "tzfe/TzfeDialogs.h"

namespace tzfe {
namespace {

constexpr float kCell = 98;

}  // namespace

ph::RefPtr<ph::Scene> GameScene_2::createScene() {
    return ph::sceneOf<GameScene_2>();
}

ph::RefPtr<GameScene_2> GameScene_2::create() {
    return ph::createNode<GameScene_2>();
}

bool GameScene_2::init() {
    if (!Scene::init()) return false;
    startScreen("GameScene_2");
    cell_ = kCell;
    addScoreLabels({W() / 2 + 150, H() - 60});

    if (store().getBoolForKey(continueKey(index_))) {
        readGrid();
        int saved = store().getIntegerForKey(scoreKey(index_));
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
    showScore();

    makePropButtons();
    updatePropNumber();

    auto touches = ph::EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [this](ph::Touch* t, ph::Event*) { return onTouchBegan(t); };
    ph::EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(touches, this);
    return true;
}

void GameScene_2::initGrid() {
    board_.initGrid(rng_);
    showGrid();
}

void GameScene_2::readGrid() {
    const int rejected = readSavedGrid();
    if (rejected > 0) ph::log("2048: %d saved tap-merge cells held no tile value; they start as 2", rejected);
    showGrid();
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
            store().setBoolForKey(continueKey(index_), false);
        } else {
            saveGameScoreData();
        }
        writeBombs();
        if (batch) store().commitBatch();
    }
    return true;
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

void GameScene_2::onBackKey() {
    removeOverlay(this, "AdLayer");
    if (!removeOverlay(this, "ExitLayer")) exitGameLayer();
}

void GameScene_2::backClick(ph::Ref*) {
    if (!refillShown_) return;  // the board is between a merge and its refill
    const TapUndo r = board_.pressBack(undos_ > 0);
    if (r == TapUndo::Restored) {
        --undos_;
        showPropCount(badges_[2], undos_);
        storePropUse(kUndoKey, undos_);
        showCells();
    } else if (r == TapUndo::OfferProp) {
        requestFreeProp(3);
    }
}

}  // namespace tzfe
