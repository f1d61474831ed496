// The play screen: touches become board operations, the board is drawn with pictures per cell.
#include "flow/CFlowGameLayer.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "engine/AudioPlayer.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "engine/Widgets.h"
#include "flow/CFlowLoseLayer.h"
#include "flow/CFlowManagement.h"
#include "flow/CFlowWinLayer.h"
#include "flow/CMydata.h"
#include "flow/FlowGlobals.h"
#include "hall/PlatformBridge.h"

using namespace ph;

namespace {

// Builds the screen once in init, then lets board_ decide what each touch means and only mirrors
// its state in sprites. The level text is read from the settings store, parsed into pairs_ and
// handed to the board; cell centres computed beforehand place the balls, squares and line pieces.
// After each touch step showBoard compares the board with shown_ and swaps only what differs. A
// named one-second timer counts the play time; it stops for a win or a pause and can be resumed. A
// win saves progress and opens the result dialog inside one store batch.
constexpr const char* kClock = "updataTime";
constexpr float kBand = 217.5f;  // half the height of the band of touches that can start a drag

bool soundOn() {
    return SettingsStore::getInstance().getBoolForKey(kFlowSoundKey);
}

const char* signPicture(int section) {
    static const char* const signs[] = {"gamemenulayer/sign1.png", "gamemenulayer/sign2.png",
                                        "gamemenulayer/sign3.png", "gamemenulayer/sign4.png",
                                        "gamemenulayer/sign5.png"};
    // Twenty sections share a sign: 1 to 20 give sign1, 21 gives sign2, and 81 or more gives
    // sign5. The clamp keeps any other number inside the table.
    return signs[std::clamp((section - 1) / 20, 0, 4)];
}

// Builds the name from colour and shape: colour 3 with a corner gives "game_online/line3_1.png".
// Every kind other than Straight and Corner falls to 2, so callers must filter out None first, as
// showBoard does.
std::string piecePicture(int colour, FlowPieceKind kind) {
    const int which = kind == FlowPieceKind::Straight ? 0 : kind == FlowPieceKind::Corner ? 1 : 2;
    return "game_online/line" + std::to_string(colour) + "_" + std::to_string(which) + ".png";
}

}  // namespace

bool CFlowGameLayer::init() {
    if (!Layer::init()) return false;
    const Size vs = SceneDirector::getInstance().getVisibleSize();
    w_ = vs.width;
    h_ = vs.height;
    // An index outside the group counts as section 1 here, for the board size and the sign.
    // Everything after this line relies on n_ being set.
    const int section = sectionIndex >= 1 && sectionIndex <= kFlowTablesPerGroup ? sectionIndex : 1;
    n_ = flowBoardSize(section);
    const FlowGeometry geometry = flowGeometry(n_);

    auto bg = Sprite::create("game_online/bg.jpg");
    bg->setTexture("hallScene/hall_bg.png");
    bg->setName("flow_bg");
    bg->setPosition(w_ / 2, h_ / 2);
    bg->setScale(0.75f);
    addChild(bg, 0);

    auto pause = Button::create("overlayer/zanting.png", "overlayer/zanting_1.png");
    pause->setName("flow_pause");
    pause->setPosition(w_ - 70, 0.75f * h_ + 30);
    pause->addClickEventListener([this](Ref*) { replay(); });
    addChild(pause, 2);

    // The sign and the level number are children of the background, so they are placed in its own
    // unscaled coordinates and shrink with it by 0.75.
    const Size bgs = bg->getContentSize();
    auto signBg = Sprite::create("gamemenulayer/sign_bg.png");
    signBg->setPosition(bgs.width / 2, bgs.height - 150);
    bg->addChild(signBg);
    auto sign = Sprite::create(signPicture(section));
    sign->setName("flow_sign");
    sign->setPosition(bgs.width / 4 + 50, bgs.height - 150);
    bg->addChild(sign);
    auto level = Label::createWithSystemFont(std::to_string(persentLevel), "Arial", 50);
    level->setName("flow_level");
    level->setTextColor(Color4B(255, 255, 255, 255));
    level->setPosition(3 * bgs.width / 4 - 50, bgs.height - 150);
    bg->addChild(level);

    auto logo = Sprite::create("gamemenulayer/fugai_logo.png");
    logo->setPosition(w_ / 4, 0.75f * h_ + 30);
    logo->setScale(0.75f);
    addChild(logo);
    auto fugai = Sprite::create("gamemenulayer/fugailv.png");
    fugai->setPosition(w_ / 4 - 40, 0.75f * h_ + 30);
    fugai->setScale(0.75f);
    addChild(fugai);

    auto coverage = Label::createWithSystemFont("0", "", 30);
    coverage->setName("flow_coverage");
    coverage->setTextColor(Color4B(255, 255, 255, 255));
    coverage->setPosition(w_ / 4 + 50, 0.75f * h_ + 30);
    coverage_ = coverage.get();
    addChild(coverage, 0, 99);

    auto time = Label::createWithSystemFont("00:00", "", 35);
    time->setName("flow_time");
    time->setPosition(w_ / 2 + 50, 0.75f * h_ + 30);
    time_ = time.get();
    addChild(time);

    auto grid = Sprite::create(geometry.gridPicture);
    grid->setName("flow_grid");
    grid->setPosition(w_ / 2, h_ / 2);
    grid->setScale(geometry.gridScale);
    addChild(grid, 0);

    // The order matters: the centres are needed to place balls, reading the level fills pairs_,
    // initPoperty builds board_ from them, and only then can the balls be read from the board. The
    // check for an empty level below also needs the finished board.
    initBallPoint(vs);
    readPestionFromXMLfile();
    initPoperty();
    addBallToLayer();
    schedule([this](float dt) { updataTime(dt); }, 1.0f, kClock);
    clockRunning_ = true;
    if (board_.pairCount() == 0) noLevelNotice();
    return true;
}

void CFlowGameLayer::onEnter() {
    PlayLayer::onEnter();
    auto touches = EventListenerTouchOneByOne::create();
    // Swallowing means that a touch this layer accepts in touchBegan does not go on to listeners
    // after it.
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](Touch* t, Event*) { return touchBegan(t->getLocation()); };
    touches->onTouchMoved = [this](Touch* t, Event*) { touchMoved(t->getLocation()); };
    touches->onTouchEnded = [this](Touch* t, Event*) { touchEnded(t->getLocation()); };
    EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(touches, this);
}

// Fills the centres for every board size from 5 to 9, with size n stored at index n - 5. Lookups
// elsewhere use centres_[n_ - 5], so another board size needs this range and the array extended
// together.
void CFlowGameLayer::initBallPoint(Size visible) {
    for (int n = 5; n <= 9; ++n) {
        std::vector<Vec2>& centres = centres_[n - 5];
        centres.assign(n * n, Vec2());
        for (int i = 0; i < n * n; ++i)
            flowCellCentre(n, visible.width, visible.height, i, centres[i].x, centres[i].y);
    }
}

// Loads the level's text and falls back to the shipped one when the stored text is damaged. The
// leading :: picks the free parser, since the member of the same name stores its result in pairs_.
void CFlowGameLayer::readPestionFromXMLfile() {
    const std::string key = flowLevelKey(kindIndex, sectionIndex);
    std::string value = SettingsStore::getInstance().getStringForKey(key);
    FlowPairList parsed = ::stringToIntarry(value);
    // Writing the parsed pairs back must reproduce the stored text exactly, which catches
    // leftovers the parser might skip over. The pairs must also suit a board of n_ by n_. An empty
    // value is not treated as damage and goes through as it is.
    if (!value.empty() &&
        (parsed.empty() || flowPairsToString(parsed) != value || !checkFlowPairs(parsed, n_).empty())) {
        // A damaged stored value: the data file still has the level.
        std::string shipped = CMydata::tableValue(key);
        log("line-connecting: \"%s\" holds \"%s\", not a level of %d by %d; %s", key.c_str(), value.c_str(),
            n_, n_, shipped.empty() ? "the board stays empty" : "the shipped value is used");
        value = shipped;
    }
    stringToIntarry(value);
}

void CFlowGameLayer::stringToIntarry(const std::string& value) {
    pairs_ = ::stringToIntarry(value);
}

void CFlowGameLayer::initPoperty() {
    board_ = FlowBoard(n_, pairs_);
    if (!board_.problem().empty())
        log("line-connecting: level %s: %s; the board stays empty",
            flowLevelKey(kindIndex, sectionIndex).c_str(), board_.problem().c_str());
    // One record per cell, matching the board just built. showBoard indexes shown_ by cell, so the
    // two must be renewed together.
    shown_.assign(n_ * n_, Shown());
}

void CFlowGameLayer::addBallToLayer() {
    const float scale = flowGeometry(n_).pictureScale;
    for (int i = 0; i < n_ * n_; ++i) {
        const FlowCell& c = board_.cell(i);
        if (!c.isBall) continue;
        auto ball = Sprite::create("game_online/ball" + std::to_string(c.ballColour) + ".png");
        ball->setName("flow_ball_" + std::to_string(i));
        ball->setPosition(centres_[n_ - 5][i]);
        ball->setScale(scale);
        // Balls sit at z 4, above the squares and line pieces at 0, so a line ends under its ball.
        // Dialogs at 8 cover both.
        addChild(ball, 4);
    }
}

// Tells the player why a level without pairs cannot be played, and opens the next level so the
// size's later levels are not locked behind it.
void CFlowGameLayer::noLevelNotice() {
    auto notice = Label::createWithSystemFont("本关暂无内容，已为你开放下一关", "", 30);
    notice->setName("flow_no_level");
    notice->setTextColor(Color4B(255, 255, 255, 255));
    notice->setPosition(w_ / 2, h_ / 2);
    addChild(notice, 5);
    log("line-connecting: level %d of size %d (%s) has no pairs", persentLevel, whichGame,
        flowLevelKey(kindIndex, sectionIndex).c_str());
    const char* key = flowMaxLevelKey(whichGame);
    SettingsStore& store = SettingsStore::getInstance();
    // The stored level is only ever raised: on level 7 a stored 7 becomes 8, while a stored 12
    // stays. An empty key means the size has no record to update, and the last level has no
    // successor to open.
    if (*key && persentLevel >= 1 && persentLevel < kFlowLevelsPerSize &&
        store.getIntegerForKey(key) < persentLevel + 1) {
        store.setIntegerForKey(key, persentLevel + 1);
        store.flush();
    }
}

// Uses the same board size and screen size as initBallPoint, so that touches and drawn cells
// agree.
int CFlowGameLayer::movingPestion(Vec2 at) const {
    return flowCellAt(n_, w_, h_, at.x, at.y);
}

bool CFlowGameLayer::touchBegan(Vec2 at) {
    if (board_.locked()) return false;
    // On a screen 960 high the band runs from 262.5 to 697.5, both ends excluded. A touch outside
    // it reaches the board as cell -1 but is still claimed by this layer. Moves and ends are not
    // limited to the band.
    const bool inBand = at.y > h_ / 2 - kBand && at.y < h_ / 2 + kBand;
    board_.touchBegan(inBand ? movingPestion(at) : -1);
    showBoard();
    return true;
}

void CFlowGameLayer::touchMoved(Vec2 at) {
    FlowTouchResult result = board_.touchMoved(movingPestion(at));
    if (result.connected) playSound();
    showBoard();
    showCoverage();
}

// The board and coverage are redrawn before the win is handled, so the finished lines are already
// in place beneath the dialog.
void CFlowGameLayer::touchEnded(Vec2 at) {
    FlowTouchResult result = board_.touchEnded(movingPestion(at));
    showBoard();
    showCoverage();
    if (result.won) {
        goWinLayer();
        xGetInsert(6);
    }
}

// Brings the sprites in line with the board, cell by cell. shown_ remembers what each cell last
// displayed, so a drag that alters two cells replaces sprites in those two only. A colour of -1
// stands for no sprite.
void CFlowGameLayer::showBoard() {
    const float scale = flowGeometry(n_).pictureScale;
    for (int i = 0; i < n_ * n_; ++i) {
        Shown& s = shown_[i];
        const FlowCell& c = board_.cell(i);
        const int colour = board_.showsSquare(i) ? c.lineColour : -1;
        if (colour != s.squareColour) {
            if (s.square) s.square->removeFromParent();
            // Cleared right after the removal, so that no pointer to a removed sprite stays behind
            // when the cell remains empty.
            s.square = nullptr;
            if (colour >= 0) {
                auto square = Sprite::create("game_online/rect" + std::to_string(colour) + ".png");
                square->setName("flow_rect_" + std::to_string(i));
                square->setPosition(centres_[n_ - 5][i]);
                square->setScale(scale);
                s.square = square.get();
                addChild(square, 0, i);
            }
            s.squareColour = colour;
        }
        const FlowPiece piece = board_.piece(i);
        const int pieceColour = piece.kind == FlowPieceKind::None ? -1 : c.lineColour;
        // The whole piece is compared as well as its colour, because a line can bend or change
        // colour without leaving the cell.
        if (piece != s.pieceShape || pieceColour != s.pieceColour) {
            if (s.piece) s.piece->removeFromParent();
            s.piece = nullptr;
            if (pieceColour >= 0) {
                auto sprite = Sprite::create(piecePicture(pieceColour, piece.kind));
                sprite->setName("flow_line_" + std::to_string(i));
                sprite->setPosition(centres_[n_ - 5][i]);
                sprite->setScale(scale);
                sprite->setRotation(static_cast<float>(piece.angle));
                s.piece = sprite.get();
                // Squares are tagged with the cell index and pieces with the index plus 100. The
                // largest board has cells 0 to 80, so the ranges stay apart, and both miss the
                // coverage label's 99.
                addChild(sprite, 0, i + 100);
            }
            s.pieceShape = piece;
            s.pieceColour = pieceColour;
        }
    }
}

void CFlowGameLayer::showCoverage() {
    if (coverage_) coverage_->setString(std::to_string(converNum()));
}

void CFlowGameLayer::showTime() {
    char text[32];
    // 75 seconds show as 01:15. Minutes are not wrapped into hours, so 6000 seconds show as
    // 100:00.
    std::snprintf(text, sizeof text, "%02d:%02d", seconds_ / 60, seconds_ % 60);
    if (time_) time_->setString(text);
}

void CFlowGameLayer::playSound() {
    if (soundOn()) AudioPlayer::getInstance().playEffect("music/connect.wav");
}

void CFlowGameLayer::updataTime(float) {
    ++seconds_;
    showTime();
}

void CFlowGameLayer::goWinLayer() {
    unschedule(kClock);
    clockRunning_ = false;
    SettingsStore& store = SettingsStore::getInstance();
    // The opened level, the win count and what the dialog pays land together.
    const bool batch = store.beginBatch();
    const char* key = flowMaxLevelKey(whichGame);
    if (*key) {
        const int max = store.getIntegerForKey(key);
        // Only a win that opens a new level counts. Winning level 5 with a stored 5 stores 6 and
        // raises the win count; winning it again finds 6 and leaves the count alone.
        if (max < persentLevel + 1) {
            store.setIntegerForKey(key, persentLevel + 1);
            // A counter damaged up to the top of int stays there; the dialog then pays and resets it.
            const int count = store.getIntegerForKey(kFlowWinCountKey);
            store.setIntegerForKey(kFlowWinCountKey,
                                   count < std::numeric_limits<int>::max() ? count + 1 : count);
        } else {
            store.setIntegerForKey(key, max);
        }
        store.flush();
    }
    if (soundOn()) AudioPlayer::getInstance().playEffect("music/victory.mp3");
    // Created and given its data before the commit, so that what the dialog writes to the store
    // meanwhile joins the same batch.
    if (auto dialog = CFlowWinLayer::create()) {
        dialog->getData(seconds_, true, persentLevel);
        dialog->setPosition(0, 0);
        addChild(dialog, 8);
    }
    if (batch) store.commitBatch();
}

// Also serves as the pause: replay, the pause button's handler, comes here. Stopping the clock
// leaves seconds_ untouched, so resumeClock continues from the same time.
void CFlowGameLayer::goLoseLayer() {
    unschedule(kClock);
    clockRunning_ = false;
    if (soundOn()) AudioPlayer::getInstance().playEffect("music/failure.mp3");
    if (auto dialog = CFlowLoseLayer::create(this)) {
        dialog->setPosition(0, 0);
        addChild(dialog, 8);
    }
}

void CFlowGameLayer::replay() {
    if (board_.locked() || getChildByName("flow_pause_dialog")) return;  // won already, or paused
    goLoseLayer();
}

// The running flag prevents a second timer, and a locked board keeps the clock stopped after a
// win.
void CFlowGameLayer::resumeClock() {
    if (clockRunning_ || board_.locked()) return;
    schedule([this](float dt) { updataTime(dt); }, 1.0f, kClock);
    clockRunning_ = true;
}

void CFlowGameLayer::onkeyBackClicked() {
    CFlowManagement().goSectionSelectLayer();
}
