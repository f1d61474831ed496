// The classic 2048 play screen.
#include "tzfe/GameScene_1.h"

#include <string>

#include "engine/AudioPlayer.h"
#include "engine/Log.h"
#include "tzfe/TzfeDialogs.h"

namespace tzfe {

// Runs a classic 2048 game around a SlideBoard, which works out the moves. init() takes the board
// size from the stored mode, restores or sets up the grid and registers the listeners. A swipe or
// a key press then becomes a SlideTurn, and playTurn() is the single path that shows, sounds,
// scores and stores it. Undo goes through backClick() instead and spends a prop only when the
// board really stepped back.
ph::RefPtr<ph::Scene> GameScene_1::createScene() {
    return ph::sceneOf<GameScene_1>();
}

ph::RefPtr<GameScene_1> GameScene_1::create() {
    return ph::createNode<GameScene_1>();
}

bool GameScene_1::init() {
    if (!Layer::init()) return false;
    startScreen("GameScene_1");

    mode_ = store().getIntegerForKey(kGameModeKey);
    int n = boardSizeOfMode(mode_);
    // An unknown mode falls back to 4 x 4. mode_ is corrected before index_ is derived from it, so
    // the save keys match the board in play; the stored "game_mode" itself is not rewritten.
    if (n == 0) {
        ph::log("2048: \"game_mode\" holds %d, not a classic mode; playing 4 x 4", mode_);
        mode_ = kMode4;
        n = 4;
    }
    index_ = saveIndexOfMode(mode_);
    board_ = SlideBoard(n);
    // The board's side is the width less 50, shared by n cells: a width of 640 gives 147.5 for 4 x
    // 4.
    cell_ = (W() - 50) / static_cast<float>(n);
    addScoreLabels({W() / 2 + 145, H() - 58});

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
    showScore();
    // Runs for a resumed game as well as a new one, and only after the grid is shown, because it
    // updates an entry of items_.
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

int GameScene_1::shownBestIndex() const {
    return saveIndexOfMode(store().getIntegerForKey(kGameModeKey));
}

void GameScene_1::initGrid() {
    board_.initGrid();
    showGrid();
}

void GameScene_1::readGrid() {
    const int n = board_.size();
    const int rejected = readSavedGrid();
    if (rejected > 0)
        ph::log("2048: %d saved cells of the %d x %d board held no tile value; left empty", rejected, n, n);
    showGrid();
}

void GameScene_1::randomCreateGridItem() {
    // When the board returns no cell, nothing is touched.
    if (auto c = board_.randomCreateGridItem(rng_)) items_[c->x][c->y]->setNum(board_.at(c->x, c->y));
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
    // Both ends are in this node's space, as onTouchBegan() stored the start that way; mixing
    // spaces would distort the swipe.
    playTurn(board_.touchTurn(touchStart_, {p.x, p.y}, W(), rng_));
}

void GameScene_1::playTurn(const SlideTurn& turn) {
    // An ignored turn leaves the screen and the store untouched.
    if (turn.ignored) return;
    showCells();
    if (!turn.sound.empty()) ph::AudioPlayer::getInstance().playEffect(std::string(turn.sound));
    if (turn.gain > 0) updateScore(turn.gain);
    // The move lands whole: board, score, best, continue flag and a used bomb in one transaction.
    const bool batch = store().beginBatch();
    // Comes before the gameOver_ test below, which skips the score save once the game has ended,
    // and inside the batch, so that anything it stores lands together with the board.
    if (turn.gameOver) showGameOverLayer();
    writeGrid();
    if (!gameOver_) saveGameScoreData();
    writeBombs();
    if (batch) store().commitBatch();
}

void GameScene_1::onBackKey() {
    // One press closes at most one overlay, ExitLayer first; the exit dialog is asked for only
    // when neither was there.
    if (removeOverlay(this, "ExitLayer")) return;
    if (removeOverlay(this, "AdLayer")) return;
    exitGameLayer();
}

void GameScene_1::onKeyReleased(ph::KeyCode code) {
    using ph::KeyCode;
    // Keys must not move the board behind an open overlay.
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
        // Any other key returns here, so dir is set whenever playTurn() is reached.
        default:
            return;
    }
    playTurn(board_.keyTurn(dir, rng_));
}

void GameScene_1::backClick(ph::Ref*) {
    // Read once up front, so the board and the branches below go by the same answer. With a prop
    // in hand but a step of 0, nothing is spent; with none, the press asks for a free one.
    const bool owns = undos_ > 0;
    const int step = board_.pressBack(owns);
    if (owns) {
        if (step > 0) {
            storePropUse(kUndoKey, undos_ - 1);
            showCells();
        }
    } else {
        requestFreeProp(3);
    }
    updatePropNumber();
}

}  // namespace tzfe
