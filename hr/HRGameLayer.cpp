// The play layer: building the board screen, swipes into slides, the clock and the solve.
#include "hr/HRGameLayer.h"

#include <cstdio>
#include <string>

#include "engine/AudioPlayer.h"
#include "engine/DrawNode.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "hall/PlatformBridge.h"
#include "hr/HRGameScene.h"
#include "hr/HRGameover.h"
#include "hr/HRGlobals.h"
#include "hr/HRLevelSet.h"
#include "hr/HRRecords.h"
#include "hr/HRSettings.h"
#include "hr/HRVisibleRect.h"

using namespace ph;

namespace {

// Runs one level of the sliding-number puzzle. init reads the size and level from the settings and
// builds labels, tiles, touch listener and clock; createGrid then fills the tiles from the level
// file, so it must follow init. A touch on the board goes from onTouchBegan to onTouchEnded to
// onSwipe, which lets board_ make the move and copies the outcome to the tiles. The solving swipe
// sets solved_, stops the clock, stores the results and schedules gameOver, which shows the result
// dialog a second later.
std::string clockText(int seconds) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d", seconds / 60, seconds % 60);
    return buf;
}

RefPtr<Label> textLabel(const std::string& text, float size, Vec2 at, const char* name) {
    auto l = Label::createWithSystemFont(text, "", size);
    l->setPosition(at);
    l->setName(name);
    return l;
}

}  // namespace

bool HRGameLayer::init() {
    if (!Layer::init()) return false;
    ph::KeyValue& store = hrSettings();
    n_ = hrCurrentSize();
    level_ = store.getInt(kHRPresentLevelKey, 1);
    board_ = HRBoard(n_);
    moves_ = 0;
    seconds_ = 0;
    const Size vs = HRVisibleRect::getVisibleRect().size;
    const float w = vs.width, h = vs.height;
    // HRGameScene places this layer at x = 25, so taking 50 off the width leaves 25 on either side
    // of the board.
    boardSide_ = w - 50;
    cellSize_ = boardSide_ / float(n_);

    auto logo = Sprite::create("hrGame/hrgame_logo.png");
    // Positions here are relative to the layer, not the screen: the -25 undoes the layer's x
    // offset, so the logo stands at the screen's middle.
    logo->setPosition(w / 2 - 25, h - 320);
    logo->setScale(0.75f);
    logo->setName("hr_logo");
    addChild(logo);

    addChild(textLabel(std::to_string(level_), 30, Vec2(w / 2 + 65, h - 355), "hr_level"));
    const std::string side = std::to_string(n_);
    addChild(textLabel(side + "*" + side + "玩法", 27, Vec2(w / 2 - 100, h - 355), "hr_size"));

    auto clock = textLabel("00:00", 35, Vec2(0.75f * w + 30, 0.75f * h - 180), "hr_clock");
    clock->setColor(kTextColor);
    timeLabel_ = clock.get();
    addChild(clock);

    // Read once, before any solve can change it; udMintime later compares the finished time with
    // this value.
    bestTime_ = hrReadBestTime(store, n_, level_);

    auto movesTitle = textLabel("步数:", 30, Vec2(w / 2 - 210, 0.75f * h - 180), "hr_moves_title");
    movesTitle->setColor(kTextColor);
    addChild(movesTitle);
    auto moves = textLabel("0", 30, Vec2(w / 2 - 140, 0.75f * h - 180), "hr_moves");
    moves->setColor(kTextColor);
    moveLabel_ = moves.get();
    addChild(moves);

    // Needs n_, boardSide_ and cellSize_ from above, and must run before createGrid, which writes
    // through items_.
    initBG();

    auto touch = EventListenerTouchOneByOne::create();
    touch->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    touch->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(touch, this);
    // The string is the timer's key: onSwipe stops the clock by passing the same "updataTime" to
    // unschedule.
    schedule([this](float dt) { updataTime(dt); }, 1.0f, "updataTime");
    return true;
}

void HRGameLayer::onBackKey() {
    // Within the second after the solve: open the next level before the level choice reads it.
    if (solved_) openNextLevel();
    HRGameScene::clear();
    HRGameScene::showSelectLevel();
}

void HRGameLayer::onExit() {
    // Left before the result dialog (the program ending): the solve still opens the next level.
    if (solved_) openNextLevel();
    // A new play screen may already have put its own layer in hrgameLayer before this one exits,
    // so the pointer is reset only if it still refers to this layer.
    if (hrgameLayer == this) hrgameLayer = nullptr;
    PlayLayer::onExit();
}

void HRGameLayer::initBG() {
    const Color4F board(HRGridItem::kBoardColor.r / 255.0f, HRGridItem::kBoardColor.g / 255.0f,
                        HRGridItem::kBoardColor.b / 255.0f, 1.0f);
    auto bg = DrawNode::create();
    bg->setName("hr_board");
    bg->setContentSize(Size(boardSide_, boardSide_));
    bg->drawPolygon({Vec2(0, 0), Vec2(boardSide_, 0), Vec2(boardSide_, boardSide_), Vec2(0, boardSide_)},
                    board, 1, board);
    addChild(bg, 0);
    for (int c = 0; c < n_; ++c) {
        for (int r = 0; r < n_; ++r) {
            auto item = HRGridItem::createItem(cellSize_);
            item->setPosition(float(c) * cellSize_, float(r) * cellSize_);
            item->setName("tile_" + std::to_string(c) + "_" + std::to_string(r));
            // items_ is indexed by column from the left, then row from the bottom, like board_. It
            // holds plain pointers; the tiles live on as children of this layer.
            items_[c][r] = item.get();
            addChild(item, 1);
        }
    }
}

// Loads into a local board first, so a failure leaves board_, level_ and the tiles as they were.
// An empty error string means success: hrLoadLevel fills it on each path that returns false.
bool HRGameLayer::createGrid(int level) {
    const std::string file = hrLevelSetFile(n_);
    auto& files = FileUtils::getInstance();
    std::string error;
    HRBoard loaded(n_);
    if (!files.isFileExist(file)) {
        error = "the file is missing";
    } else if (auto text = files.getStringFromFile(file)) {
        hrLoadLevel(*text, n_, level, loaded, error);
    } else {
        error = "the file cannot be read";
    }
    if (!error.empty()) {
        log("number puzzle: cannot load level %d from %s: %s", level, file.c_str(), error.c_str());
        return false;
    }
    board_ = loaded;
    level_ = level;
    showBoard();
    // Numbers shrink with the cells. On a 490 board a size 6 cell is about 82 wide and takes
    // full-size digits, while a size 10 cell is 49 wide and gets them at 0.45.
    float scale = 1;
    if (n_ == 7) scale = 0.65f;
    if (n_ == 8) scale = 0.55f;
    if (n_ >= 9) scale = 0.45f;
    for (int c = 0; c < n_; ++c) {
        for (int r = 0; r < n_; ++r) items_[c][r]->getLabel()->setScale(scale);
    }
    return true;
}

void HRGameLayer::showBoard() {
    for (int c = 0; c < n_; ++c) {
        for (int r = 0; r < n_; ++r) items_[c][r]->setNum(board_.num(c, r));
    }
}

// setNum leaves a tile's colour alone, so after a move the gold and white marks have to be set
// again for the whole board.
void HRGameLayer::checkOut() {
    board_.checkOut();
    for (int c = 0; c < n_; ++c) {
        for (int r = 0; r < n_; ++r) items_[c][r]->setAtHome(board_.atHome(c, r));
    }
}

void HRGameLayer::udMintime() {
    ph::KeyValue& store = hrSettings();
    bestTime_ = hrRecordSolve(store, n_, level_, seconds_, bestTime_);
}

// Counts timer calls and ignores the elapsed time passed in, so seconds_ is the number of ticks
// since init.
void HRGameLayer::updataTime(float) {
    ++seconds_;
    timeLabel_->setString(clockText(seconds_));
}

// The touch arrives in world coordinates, so the board's lower left corner, the layer's origin, is
// converted to match. Returning false refuses touches beside the board or after the solve.
bool HRGameLayer::onTouchBegan(Touch* t, Event*) {
    touchStart_ = t->getLocation();
    const Vec2 origin = convertToWorldSpace(Vec2(0, 0));
    return !solved_ && Rect(origin.x, origin.y, boardSide_, boardSide_).containsPoint(touchStart_);
}

void HRGameLayer::onTouchEnded(Touch* t, Event*) {
    touchEnd_ = t->getLocation();
    onSwipe(touchStart_, touchEnd_);
}

void HRGameLayer::onSwipe(Vec2 start, Vec2 end) {
    // Swipes after the solve would change a board whose time is already recorded.
    if (solved_) return;
    // In layer space the board starts at (0, 0), so board_ can find the cells from cellSize_
    // alone.
    const Vec2 s = convertToNodeSpace(start);
    const Vec2 e = convertToNodeSpace(end);
    const HRSwipeOutcome out = board_.swipe(s.x, s.y, e.x, e.y, cellSize_);
    // The move counter follows counted and the redraw follows result; the two are tested
    // separately.
    if (out.counted) {
        ++moves_;
        moveLabel_->setString(std::to_string(moves_));
    }
    if (out.result != kHRNothingMoved) showBoard();
    if (out.result == kHRMoved) AudioPlayer::getInstance().playEffect("sound/move.wav");
    if (out.result == kHRMovedHome) AudioPlayer::getInstance().playEffect("sound/true.mp3");
    if (board_.hadOver()) {
        solved_ = true;
        // Freezes seconds_, so the time stored now is also the time gameOver hands to the dialog.
        unschedule("updataTime");
        // The time and the opened level land together at the solve: a kill before the dialog keeps both.
        auto& settings = SettingsStore::getInstance();
        const bool batch = settings.beginBatch();
        udMintime();
        openNextLevel();
        if (batch) settings.commitBatch();
        // For this second the solved board stays in view. The player can still leave, which is why
        // onBackKey and onExit look at solved_.
        scheduleOnce([this](float dt) { gameOver(dt); }, 1.0f, "gameOver");
    }
    checkOut();
}

// Called from the solve, the dialog, the back key and onExit. Without opened_, a second call could
// count the same solve twice, or overwrite the level that the dialog's "again" has just stored.
void HRGameLayer::openNextLevel() {
    if (opened_) return;
    opened_ = true;
    ph::KeyValue& store = hrSettings();
    hrOpenNextLevel(store, n_, level_);
}

void HRGameLayer::gameOver(float) {
    openNextLevel();
    xGetInsert(level_ + 1);
    auto dialog = HRGameover::create();
    if (!dialog) {
        log("number puzzle: the result dialog cannot be built; back to the level choice");
        HRGameScene::clear();
        HRGameScene::showSelectLevel();
        return;
    }
    dialog->getData(seconds_, true, level_);
    auto holder = Layer::create();
    // Cancels the layer's own offset: with the layer at (25, 220) the holder sits at (-25, -220),
    // so the dialog is laid out from the screen's corner.
    holder->setPosition(-getPositionX(), -getPositionY());
    holder->setName("hr_over_holder");
    holder->addChild(dialog, 5);
    addChild(holder, 5);
}
