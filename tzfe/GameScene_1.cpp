// The classic 2048 play screen.
#include "tzfe/GameScene_1.h"

#include <algorithm>
#include <climits>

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

ph::RefPtr<ph::Scene> GameScene_1::createScene() {
    return ph::sceneOf<GameScene_1>();
}

ph::RefPtr<GameScene_1> GameScene_1::create() {
    return ph::createNode<GameScene_1>();
}

bool GameScene_1::init() {
    if (!Layer::init()) return false;
    setName("GameScene_1");
    rng_.seed48(ph::randomInt(0, INT_MAX));
    store().setIntegerForKey(kFreePropsKey, 0);

    auto bg = ph::Sprite::create("tzfe_gameScene/game_bg.jpg");
    bg->setPosition(W() / 2, H() / 2);
    bg->setScale(0.75f);
    addChild(bg, -1);

    mode_ = store().getIntegerForKey(kGameModeKey);
    int n = boardSizeOfMode(mode_);
    if (n == 0) {
        ph::log("2048: \"game_mode\" holds %d, not a classic mode; playing 4 x 4", mode_);
        mode_ = kMode4;
        n = 4;
    }
    index_ = saveIndexOfMode(mode_);
    board_ = SlideBoard(n);
    cell_ = (W() - 50) / static_cast<float>(n);

    auto score = ph::LabelAtlas::create("0", "tzfe_gameScene/score_number.png", 22, 30, '0');
    score->setName("score");
    score->setPosition(W() / 2 + 5, H() - 60);
    scoreLabel_ = score.get();
    addChild(score);
    auto best = ph::LabelAtlas::create(std::to_string(readShown(bestKey(index_), INT_MAX)),
                                       "tzfe_gameScene/score_number.png", 22, 30, '0');
    best->setName("best");
    best->setPosition(W() / 2 + 145, H() - 58);
    bestLabel_ = best.get();
    fitWidth(best.get(), 1.0f, kScoreLabelWidth);
    addChild(best);

    if (store().getBoolForKey(continueKey(index_))) {
        readGrid();
        int saved = store().getIntegerForKey(scoreKey(index_));
        if (saved < 0) {
            ph::log("2048: saved score %d of mode %d is negative; starting from 0", saved, mode_);
            saved = 0;
        }
        board_.setScore(saved);
    } else {
        initGrid();
        board_.setScore(0);
    }
    scoreLabel_->setString(std::to_string(board_.score()));
    fitWidth(scoreLabel_, board_.score() > 9999 ? 0.75f : 1.0f, kScoreLabelWidth);
    randomCreateGridItem();
    board_.disarmBomb();

    makePropButtons();
    updatePropNumber();

    auto touches = ph::EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [this](ph::Touch* t, ph::Event*) { return onTouchBegan(t); };
    touches->onTouchEnded = [this](ph::Touch* t, ph::Event*) { onTouchEnded(t); };
    ph::EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(touches, this);
    auto keys = ph::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](ph::KeyCode code, ph::Event*) { onKeyReleased(code); };
    ph::EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

void GameScene_1::onEnter() {
    Layer::onEnter();
    xGetBanner();
}

void GameScene_1::onExit() {
    xCloseBanner();
    Layer::onExit();
}

void GameScene_1::makeCells() {
    const int n = board_.size();
    for (int x = 0; x < n; ++x) {
        for (int y = 0; y < n; ++y) {
            auto item = GridItem::create(cell_);
            item->setName("grid" + std::to_string(x) + std::to_string(y));
            item->setPosition(25 + cell_ * static_cast<float>(x), 200 + cell_ * static_cast<float>(y));
            items_[x][y] = item.get();
            addChild(item);
        }
    }
}

void GameScene_1::showCells() {
    const int n = board_.size();
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            if (items_[x][y]) items_[x][y]->setNum(board_.at(x, y));
}

void GameScene_1::initGrid() {
    board_.initGrid();
    if (!items_[0][0]) makeCells();
    showCells();
}

const std::string& GameScene_1::savedCellKey(int x, int y) {
    const int n = board_.size();
    if (keysSize_ != n) {
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                cellKeys_[static_cast<size_t>(i * kMaxSlideSize + j)] = cellKey(n, i, j);
        keysSize_ = n;
    }
    return cellKeys_[static_cast<size_t>(x * kMaxSlideSize + y)];
}

void GameScene_1::readGrid() {
    const int n = board_.size();
    const int rejected =
        board_.readGrid([this](int x, int y) { return store().getIntegerForKey(savedCellKey(x, y)); });
    if (rejected > 0)
        ph::log("2048: %d saved cells of the %d x %d board held no tile value; left empty", rejected, n, n);
    if (!items_[0][0]) makeCells();
    showCells();
}

void GameScene_1::writeGrid() {
    const int n = board_.size();
    const bool batch = store().beginBatch();
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) store().setIntegerForKey(savedCellKey(x, y), board_.at(x, y));
    if (batch) store().commitBatch();
    store().flush();
}

void GameScene_1::randomCreateGridItem() {
    if (auto c = board_.randomCreateGridItem(rng_)) items_[c->x][c->y]->setNum(board_.at(c->x, c->y));
}

void GameScene_1::updateScore(int gain) {
    (void)gain;  // the board has added it already
    const int score = board_.score();
    scoreLabel_->setString(std::to_string(score));
    fitWidth(scoreLabel_, score > 9999 ? 0.75f : 1.0f, kScoreLabelWidth);
    const int best = readShown(bestKey(saveIndexOfMode(store().getIntegerForKey(kGameModeKey))), INT_MAX);
    if (score >= best) {
        bestLabel_->setString(std::to_string(score));
        fitWidth(bestLabel_, best > 9999 ? 0.75f : 1.0f, kScoreLabelWidth);
    }
}

void GameScene_1::saveGameScoreData() {
    const bool batch = store().beginBatch();
    store().setIntegerForKey(scoreKey(index_), board_.score());
    const int best = store().getIntegerForKey(bestKey(index_));
    store().setIntegerForKey(bestKey(index_), std::max(best, board_.score()));
    store().setBoolForKey(continueKey(index_), true);
    if (batch) store().commitBatch();
    store().flush();
}

void GameScene_1::makePropButtons() {
    badges_ = addPropButtons(this, W(), H(), [this](ph::Ref* s) { exitGameLayerCallBack(s); },
                             {[this](ph::Ref* s) { boomClick(s); }, [this](ph::Ref* s) { reorderClick(s); },
                              [this](ph::Ref* s) { backClick(s); }});
}

void GameScene_1::updatePropNumber() {
    // The stored count still holds an armed bomb (see writeBombs).
    const std::array<int, 3> counts = readShownProps(board_.bombArmed());
    bombs_ = counts[0];
    reorders_ = counts[1];
    undos_ = counts[2];
    for (size_t i = 0; i < counts.size(); ++i) showPropCount(badges_[i], counts[i]);
}

bool GameScene_1::overlayOpen() const {
    return gameOver_ || getChildByName("ExitLayer") || getChildByName("AdLayer");
}

bool GameScene_1::onTouchBegan(ph::Touch* touch) {
    const ph::Vec2 p = convertToNodeSpace(touch->getLocation());
    touchStart_ = {p.x, p.y};
    if (gameOver_) return false;
    return SlideBoard::inBoard(touchStart_, W());
}

void GameScene_1::onTouchEnded(ph::Touch* touch) {
    const ph::Vec2 p = convertToNodeSpace(touch->getLocation());
    playTurn(board_.touchTurn(touchStart_, {p.x, p.y}, W(), rng_));
}

void GameScene_1::playTurn(const SlideTurn& turn) {
    if (turn.ignored) return;
    showCells();
    if (!turn.sound.empty()) ph::AudioPlayer::getInstance().playEffect(std::string(turn.sound));
    if (turn.gain > 0) updateScore(turn.gain);
    // The move lands whole: board, score, best, continue flag and a used bomb in one transaction.
    const bool batch = store().beginBatch();
    if (turn.gameOver) {
        showGameOverLayer();
        gameOver_ = true;
    }
    writeGrid();
    if (!gameOver_) saveGameScoreData();
    writeBombs();
    if (batch) store().commitBatch();
}

void GameScene_1::writeBombs() {
    // An armed bomb is still owned until it is used: a game left or killed meanwhile keeps it.
    store().setIntegerForKey(kBombKey, bombs_ + (board_.bombArmed() ? 1 : 0));
}

void GameScene_1::onKeyReleased(ph::KeyCode code) {
    using ph::KeyCode;
    if (code == KeyCode::Back || code == KeyCode::Escape) {
        if (removeOverlay(this, "ExitLayer")) return;
        if (removeOverlay(this, "AdLayer")) return;
        exitGameLayer();
        return;
    }
    if (overlayOpen()) return;
    SlideDir dir;
    switch (code) {
        case KeyCode::Left:
        case KeyCode::A:
            dir = SlideDir::Left;
            break;
        case KeyCode::Right:
        case KeyCode::D:
            dir = SlideDir::Right;
            break;
        case KeyCode::Up:
        case KeyCode::W:
            dir = SlideDir::Up;
            break;
        case KeyCode::Down:
        case KeyCode::S:
            dir = SlideDir::Down;
            break;
        default:
            return;
    }
    playTurn(board_.keyTurn(dir, rng_));
}

void GameScene_1::boomClick(ph::Ref*) {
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

void GameScene_1::reorderClick(ph::Ref*) {
    if (reorders_ < 1) {
        requestedProp_ = 2;
        if (store().getIntegerForKey(kFreePropsKey) != kMaxFreeProps) showAdLayer();
        return;
    }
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

void GameScene_1::backClick(ph::Ref*) {
    const bool owns = undos_ > 0;
    const int step = board_.pressBack(owns);
    if (owns) {
        if (step > 0) {
            const bool batch = store().beginBatch();
            store().setIntegerForKey(kUndoKey, undos_ - 1);
            if (!gameOver_) writeGrid();
            if (batch) store().commitBatch();
            showCells();
        }
    } else {
        requestedProp_ = 3;
        if (store().getIntegerForKey(kFreePropsKey) != kMaxFreeProps) showAdLayer();
    }
    updatePropNumber();
}

void GameScene_1::exitGameLayerCallBack(ph::Ref*) {
    exitGameLayer();
}

void GameScene_1::showAdLayer() {
    showFreePropOffer(this, "我是道具君，\n您需要一个免费道具吗?", [this] {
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

void GameScene_1::exitGameLayer() {
    showExitDialog(this, [] { ph::SceneDirector::getInstance().replaceScene(ph::HallScene::createScene()); });
}

void GameScene_1::showGameOverLayer() {
    ph::AudioPlayer::getInstance().playEffect("tzfe_sound/gameover.mp3");
    xGetInsert(6);
    store().setIntegerForKey(kFreePropsKey, 0);
    showGameOverPanel(this, readShown(bestKey(index_), INT_MAX), board_.score(),
                      [this](const std::string& name) { gameOverBtnCallBack(name); });
    store().setBoolForKey(continueKey(index_), false);
    store().flush();
}

void GameScene_1::gameOverBtnCallBack(const std::string& name) {
    if (name == "back") {
        ph::SceneDirector::getInstance().replaceScene(ph::HallScene::createScene());
    } else if (name == "again") {
        ph::SceneDirector::getInstance().replaceScene(GameScene_1::createScene());
    }
}

}  // namespace tzfe
