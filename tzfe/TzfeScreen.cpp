// What the two 2048 play screens share.
#include "tzfe/TzfeScreen.h"

#include <algorithm>
#include <climits>

#include "engine/AudioPlayer.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "hall/HallScene.h"
#include "hall/PlatformBridge.h"
#include "tzfe/TapMergeBoard.h"
#include "tzfe/TzfeDialogs.h"
#include "tzfe/TzfeKeys.h"

namespace tzfe {

// Connects a board, which holds cells and score, with the labels, the badges and the settings
// store, for both play screens. A prop click changes the count and the board, while a prop at zero
// leads to the free-prop offer, whose acceptance writes the store and rereads the counts. The
// derived screen must set index_, cell_ and the board's size before making the labels and cells
// that read them, and call makePropButtons before anything touches badges_. The assertion holds
// because items_ and cellKeys_ are sized for the largest classic board and serve the tap-merge
// board too.
static_assert(kTapSize <= kMaxSlideSize);

template <class Base, class Board>
void TzfeScreen<Base, Board>::startScreen(const char* name) {
    this->setName(name);
    rng_.seed48(ph::randomInt(0, INT_MAX));
    store().setIntegerForKey(kFreePropsKey, 0);

    auto bg = ph::Sprite::create("tzfe_gameScene/game_bg.jpg");
    bg->setPosition(W() / 2, H() / 2);
    bg->setScale(0.75f);
    this->addChild(bg, -1);
}

template <class Base, class Board>
void TzfeScreen<Base, Board>::addScoreLabels(ph::Vec2 bestAt) {
    auto score = ph::LabelAtlas::create("0", "tzfe_gameScene/score_number.png", 22, 30, '0');
    score->setName("score");
    score->setPosition(W() / 2 + 5, H() - 60);
    scoreLabel_ = score.get();
    this->addChild(score);
    auto best = ph::LabelAtlas::create(std::to_string(readShown(bestKey(index_), INT_MAX)),
                                       "tzfe_gameScene/score_number.png", 22, 30, '0');
    best->setName("best");
    best->setPosition(bestAt);
    bestLabel_ = best.get();
    fitWidth(best.get(), 1.0f, kScoreLabelWidth);
    this->addChild(best);
}

template <class Base, class Board>
void TzfeScreen<Base, Board>::showScore() {
    scoreLabel_->setString(std::to_string(board_.score()));
    fitWidth(scoreLabel_, labelScale(board_.score()), kScoreLabelWidth);
}

// The items_ pointers own nothing; the screen's child list does. With cell_ = 100, cell [2][1]
// stands at (225, 300).
template <class Base, class Board>
void TzfeScreen<Base, Board>::makeCells() {
    const int n = board_.size();
    for (int x = 0; x < n; ++x) {
        for (int y = 0; y < n; ++y) {
            auto item = GridItem::create(cell_);
            item->setName("grid" + std::to_string(x) + std::to_string(y));
            item->setPosition(25 + cell_ * static_cast<float>(x), 200 + cell_ * static_cast<float>(y));
            items_[x][y] = item.get();
            this->addChild(item);
        }
    }
}

template <class Base, class Board>
void TzfeScreen<Base, Board>::showCells() {
    const int n = board_.size();
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            if (items_[x][y]) items_[x][y]->setNum(board_.at(x, y));
}

template <class Base, class Board>
void TzfeScreen<Base, Board>::showGrid() {
    // A null first item means the cells were not made yet, so repeated calls reuse the same items.
    if (!items_[0][0]) makeCells();
    showCells();
}

// Formats the keys once per board size instead of on each save. The row stride is kMaxSlideSize
// whatever the size, so [1][2] is slot 8 on a 4 x 4 board as well. keysSize_ starts at 0, which
// makes the first call build them.
template <class Base, class Board>
const std::string& TzfeScreen<Base, Board>::savedCellKey(int x, int y) {
    const int n = board_.size();
    if (keysSize_ != n) {
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                cellKeys_[static_cast<size_t>(i * kMaxSlideSize + j)] = cellKeyOf(i, j);
        keysSize_ = n;
    }
    return cellKeys_[static_cast<size_t>(x * kMaxSlideSize + y)];
}

template <class Base, class Board>
int TzfeScreen<Base, Board>::readSavedGrid() {
    return board_.readGrid([this](int x, int y) { return store().getIntegerForKey(savedCellKey(x, y)); });
}

template <class Base, class Board>
void TzfeScreen<Base, Board>::writeGrid() {
    const int n = board_.size();
    const bool batch = store().beginBatch();
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) store().setIntegerForKey(savedCellKey(x, y), board_.at(x, y));
    // Commits only when beginBatch returned true here; inside storePropUse's batch the commit is
    // left to that caller, so the count and the cells go together.
    if (batch) store().commitBatch();
    store().flush();
}

template <class Base, class Board>
void TzfeScreen<Base, Board>::updateScore(int gain) {
    (void)gain;  // the board has added it already
    const int score = board_.score();
    scoreLabel_->setString(std::to_string(score));
    fitWidth(scoreLabel_, labelScale(score), kScoreLabelWidth);
    const int best = readShown(bestKey(shownBestIndex()), INT_MAX);
    // Only the label follows a new best during play; the stored best changes in saveGameScoreData.
    if (score >= best) {
        bestLabel_->setString(std::to_string(score));
        fitWidth(bestLabel_, labelScale(best), kScoreLabelWidth);
    }
}

// Stores the score, the best and the continue flag as one batch. The cells are not part of it;
// writeGrid saves them.
template <class Base, class Board>
void TzfeScreen<Base, Board>::saveGameScoreData() {
    const bool batch = store().beginBatch();
    store().setIntegerForKey(scoreKey(index_), board_.score());
    const int best = store().getIntegerForKey(bestKey(index_));
    store().setIntegerForKey(bestKey(index_), std::max(best, board_.score()));
    store().setBoolForKey(continueKey(index_), true);
    if (batch) store().commitBatch();
    store().flush();
}

template <class Base, class Board>
void TzfeScreen<Base, Board>::makePropButtons() {
    badges_ = addPropButtons(this, W(), H(), [this](ph::Ref* s) { exitGameLayerCallBack(s); },
                             {[this](ph::Ref* s) { boomClick(s); }, [this](ph::Ref* s) { reorderClick(s); },
                              [this](ph::Ref* s) { backClick(s); }});
}

// With 3 bombs stored and one armed, bombs_ becomes 2, and writeBombs adds the armed one back to
// store 3.
template <class Base, class Board>
void TzfeScreen<Base, Board>::updatePropNumber() {
    // The stored count still holds an armed bomb (see writeBombs).
    const std::array<int, 3> counts = readShownProps(board_.bombArmed());
    bombs_ = counts[0];
    reorders_ = counts[1];
    undos_ = counts[2];
    for (size_t i = 0; i < counts.size(); ++i) showPropCount(badges_[i], counts[i]);
}

template <class Base, class Board>
void TzfeScreen<Base, Board>::writeBombs() {
    // An armed bomb is still owned until it is used: a game left or killed meanwhile keeps it.
    store().setIntegerForKey(kBombKey, bombs_ + (board_.bombArmed() ? 1 : 0));
}

template <class Base, class Board>
void TzfeScreen<Base, Board>::boomClick(ph::Ref*) {
    if (bombs_ < 1) {
        requestFreeProp(1);
        return;
    }
    // Clicking again while a bomb is armed costs nothing more.
    if (!board_.bombArmed()) {
        --bombs_;
        showPropCount(badges_[0], bombs_);
    }
    board_.armBomb();
}

template <class Base, class Board>
void TzfeScreen<Base, Board>::reorderClick(ph::Ref*) {
    if (reorders_ < 1) {
        requestFreeProp(2);
        return;
    }
    // Checked before the count drops, so a click between a merge and its refill loses no prop.
    if (!boardSettled()) return;
    --reorders_;
    showPropCount(badges_[1], reorders_);
    board_.reorder(rng_, static_cast<long>(ph::wallSeconds()));
    showCells();
    storePropUse(kReorderKey, reorders_);
}

template <class Base, class Board>
void TzfeScreen<Base, Board>::storePropUse(const char* key, int count) {
    // The prop and the board it left land together.
    const bool batch = store().beginBatch();
    store().setIntegerForKey(key, count);
    // After game over the count is still stored, but the finished board is not.
    if (!gameOver_) writeGrid();
    if (batch) store().commitBatch();
}

template <class Base, class Board>
void TzfeScreen<Base, Board>::requestFreeProp(int prop) {
    // Remembered here because the offer's accept callback reads it to pick the key to credit.
    requestedProp_ = prop;
    if (store().getIntegerForKey(kFreePropsKey) != kMaxFreeProps) showAdLayer();
}

template <class Base, class Board>
void TzfeScreen<Base, Board>::exitGameLayerCallBack(ph::Ref*) {
    exitGameLayer();
}

template <class Base, class Board>
void TzfeScreen<Base, Board>::showAdLayer() {
    showFreePropOffer(this, offerText(), [this] {
        // Read again on acceptance, so the limit holds at the moment of granting, not just when
        // the offer opened.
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

template <class Base, class Board>
void TzfeScreen<Base, Board>::exitGameLayer() {
    showExitDialog(this, [] { ph::SceneDirector::getInstance().replaceScene(ph::HallScene::createScene()); });
}

// Call saveGameScoreData first: the panel takes the best from the store, so a new record would
// otherwise be missing. Calling it afterwards would set the continue flag to true again. gameOver_
// is raised at the start so that storePropUse stops saving the board.
template <class Base, class Board>
void TzfeScreen<Base, Board>::showGameOverLayer() {
    gameOver_ = true;
    ph::AudioPlayer::getInstance().playEffect("tzfe_sound/gameover.mp3");
    xGetInsert(6);
    store().setIntegerForKey(kFreePropsKey, 0);
    showGameOverPanel(this, readShown(bestKey(index_), INT_MAX), board_.score(),
                      [this](const std::string& name) { gameOverBtnCallBack(name); });
    store().setBoolForKey(continueKey(index_), false);
    store().flush();
}

template <class Base, class Board>
void TzfeScreen<Base, Board>::gameOverBtnCallBack(const std::string& name) {
    if (name == "back") {
        ph::SceneDirector::getInstance().replaceScene(ph::HallScene::createScene());
    } else if (name == "again") {
        ph::SceneDirector::getInstance().replaceScene(newGame());
    }
}

// The member bodies live in this source file, so other files can link only against the pairs
// instantiated here; a new Base and Board pair needs its own line.
template class TzfeScreen<ph::Layer, SlideBoard>;
template class TzfeScreen<ph::Scene, TapMergeBoard>;

}  // namespace tzfe
