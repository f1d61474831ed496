// The block escape play screen.
#include "blockgo/BlockgoGameLayer.h"

#include <algorithm>
#include <cmath>

#include "blockgo/BlockgoGameover.h"
#include "blockgo/BlockgoHallScene.h"
#include "blockgo/Profile.h"
#include "engine/Action.h"
#include "engine/AudioPlayer.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"

namespace blockgo {

namespace {
// Builds the play screen for the level chosen in the profile and turns touches into slides of one
// cell. The puzzle's state lives in play_, and the sprites in pieces_ follow the order of the
// board's pieces, so one index serves both. A touch selects a piece, each movement of the finger
// may yield a step to animate, and the end of that animation asks whether the puzzle is won. A win
// stops the clock, stores the progress and puts up the result dialog.
const ph::Color3B kCounterColor(189, 127, 46);
}

ph::RefPtr<ph::Scene> BlockgoGameLayer::createScene() {
    auto layer = create();
    if (!layer) return nullptr;
    auto scene = ph::Scene::create();
    scene->addChild(layer);
    return scene;
}

// The new scene is complete before the running one is replaced, so a level refused in init leaves
// the player where they were.
bool BlockgoGameLayer::openLevel() {
    auto scene = createScene();
    if (!scene) return false;
    ph::SceneDirector::getInstance().replaceScene(scene);
    return true;
}

// When the hall cannot be built either, the running scene simply stays.
void BlockgoGameLayer::openLevelOrHall() {
    if (openLevel()) return;
    if (auto hall = BlockgoHallScene::createScene()) ph::SceneDirector::getInstance().replaceScene(hall);
}

bool BlockgoGameLayer::init() {
    if (!Layer::init()) return false;
    const int index = Profile::getInstance()->getSeleLevelID();
    // The profile's index counts from 0 and the shown number from 1, so index 4 is level 5.
    levelNumber_ = index + 1;
    if (index < 0 || static_cast<size_t>(index) >= Level::s_levelVec.size() || !Level::s_levelVec[index]) {
        ph::log("blockgo: level %d refused: only %zu levels are loaded", levelNumber_,
                Level::s_levelVec.size());
        return false;
    }
    level_ = Level::s_levelVec[index];
    std::string why;
    std::optional<BlockgoBoard> board = BlockgoBoard::fromLevel(*level_, Role::s_roleVec, &why);
    if (!board) {
        ph::log("blockgo: level %d refused: %s", levelNumber_, why.c_str());
        return false;
    }
    // play() dereferences this optional, so it may be called only on a layer whose init got past
    // this point.
    play_.emplace(std::move(*board));

    // Has to be set before dealStop, which places its buttons from win_.
    win_ = ph::SceneDirector::getInstance().getVisibleSize();
    const float w = win_.width, h = win_.height;
    auto bg = ph::Sprite::create("hallScene/hall_bg.png");
    bg->setName("blockgo_bg");
    bg->setPosition(w / 2, h / 2);
    const ph::Size bgSize = bg->getContentSize();
    // Width and height are stretched separately to fill the screen; a picture without a size is
    // left unscaled, which avoids dividing by zero.
    if (bgSize.width > 0 && bgSize.height > 0) bg->setScale(w / bgSize.width, h / bgSize.height);
    addChild(bg);
    auto backdrop = ph::Sprite::create("game/blockgo_gameBg.png");
    backdrop->setName("blockgo_backdrop");
    backdrop->setPosition(w / 2, h / 2 - 15);
    backdrop->setScale(0.78f);
    addChild(backdrop);
    auto logo = ph::Sprite::create("game/blockgo_logo.png");
    logo->setPosition(w / 2, h - 80);
    logo->setScale(0.75f);
    addChild(logo);
    addText(std::to_string(levelNumber_), w / 2, h - 115, "blockgo_level", ph::Color3B::WHITE);
    auto stepIcon = ph::Sprite::create("game/blockgo_step.png");
    stepIcon->setPosition(w / 4 - 80, h - 200);
    stepIcon->setScale(0.75f);
    addChild(stepIcon);
    stepsLabel_ = addText("0", w / 4, h - 200, "blockgo_steps", kCounterColor);
    timeLabel_ = addText("00:00", 3 * w / 4 + 50, h - 200, "blockgo_time", kCounterColor);
    dealStop();

    // The name given here is the one win() passes to unschedule; the two have to stay equal or the
    // clock runs on after the win.
    schedule([this](float dt) { updataTime(dt); }, 1.0f, "updataTime");

    // The exit's cell lies beyond the right edge (x 490 to 565); on screen it opens through the backdrop's
    // frame, ending at the frame's outer edge inside the screen.
    const float exitLeft = kLeft + 6 * kCell, exitBottom = kBottom + 3 * kCell;
    // The exit starts at x 40 + 6 * 75 = 490 and y 240 + 3 * 75 = 465. On a screen 640 wide it
    // ends at min(640, 320 + 240) = 560, which makes it 70 wide.
    const float exitRight = std::min(w, w / 2 + kBackdropHalfWidth);
    auto exit = ph::DrawNode::create();
    exit->setName("blockgo_exit");
    exit->setPosition(exitLeft, exitBottom);
    exit->setContentSize(ph::Size(exitRight - exitLeft, kCell));
    exit->drawSolidRect({0, 0}, {exitRight - exitLeft, kCell}, ph::Color4F(0.91f, 0.78f, 0.6f, 1));
    exit->drawPolygon({{4, kCell / 2 + 12}, {16, kCell / 2}, {4, kCell / 2 - 12}},
                      ph::Color4F(1, 0.85f, 0.1f, 1), 1, ph::Color4F(0.78f, 0.47f, 0.18f, 1));
    addChild(exit);
    auto outline = ph::DrawNode::create();
    outline->setName("blockgo_board");
    // The corners are kLeft, kBottom and kCell worked out by hand: 40 to 490 across and 240 to 690
    // up, with the opening between 465 and 540. A change to those constants has to be repeated
    // here.
    outline->drawPolygon({{490, 540},
                          {490, 690},
                          {40, 690},
                          {40, 240},
                          {490, 240},
                          {490, 465},
                          {exitRight, 465},
                          {exitRight, 540}},
                         ph::Color4F(0, 0, 0, 0), 1, ph::Color4F(1, 1, 0, 1));
    addChild(outline);

    const std::vector<BlockgoPiece>& pieces = play_->board().pieces();
    for (size_t i = 0; i < pieces.size(); ++i) {
        const BlockgoPiece& p = pieces[i];
        // The index needs no test here, because fromLevel has already refused role IDs outside
        // this table and empty entries in it.
        const RolePtr& role = Role::s_roleVec[p.roleID];
        // Without its picture a piece still answers on the cells it covers, so the level stays playable.
        const std::optional<ph::Size> picture =
            ph::FileUtils::getInstance().pictureSize(role->getImageName());
        // The fallback size is divided by kPieceScale because the node is scaled by it below: a
        // piece 2 cells wide gets 150 / 0.7, about 214, and is shown 150 wide again.
        const ph::Size size =
            picture ? *picture : ph::Size(kCell * p.width / kPieceScale, kCell * p.height / kPieceScale);
        if (role->getImageName().empty())  // a named missing picture is reported by the sprite itself
            ph::logOnce("blockgo: role %d has no picture; its pieces take their cells' size", p.roleID);
        // The rectangle starts at the piece's lower-left cell: column 2, row 3 gives x 40 + 150 =
        // 190 and y 240 + 225 = 465.
        auto node = RoleSprite::create(
            role, p.row, p.col,
            ph::Rect(kLeft + kCell * p.col, kBottom + kCell * p.row, size.width, size.height), this,
            getLocalZOrder());
        if (!node) {
            ph::log("blockgo: level %d refused: piece %zu cannot be shown", levelNumber_, i + 1);
            return false;
        }
        node->setName("piece_" + std::to_string(i));
        if (!picture) {
            // A plain block in its place, the boss in red, so the player still sees what to move.
            auto block = ph::DrawNode::create();
            block->setName("piece_block");
            const ph::Color4F color = p.type == Role::kBoss ? ph::Color4F(0.9f, 0.2f, 0.16f, 1)
                                                            : ph::Color4F(0.55f, 0.45f, 0.35f, 1);
            // The inset of 6 on each side leaves a gap between neighbouring blocks, so they can be
            // told apart.
            block->drawSolidRect({6, 6}, {size.width - 6, size.height - 6}, color);
            node->addChild(block);
        }
        node->setScale(kPieceScale);
        // pieces_ holds plain pointers for quick access, while owned_ keeps the references that
        // hold the sprites alive. Both are filled in board order, and a skipped piece would shift
        // every later index.
        pieces_.push_back(node.get());
        owned_.push_back(node);
    }

    auto touch = ph::EventListenerTouchOneByOne::create();
    touch->setSwallowTouches(true);
    touch->onTouchBegan = [this](ph::Touch* t, ph::Event*) { return onTouchBegan(t); };
    touch->onTouchMoved = [this](ph::Touch* t, ph::Event*) { onTouchMoved(t); };
    touch->onTouchEnded = [this](ph::Touch*, ph::Event*) { onTouchEnded(); };
    // A cancelled touch ends like a lifted one, so the selection and the step count are settled in
    // both cases.
    touch->onTouchCancelled = [this](ph::Touch*, ph::Event*) { onTouchEnded(); };
    ph::EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(touch, this);
    return true;
}

void BlockgoGameLayer::onBackKey() {
    if (auto hall = BlockgoHallScene::createScene()) ph::SceneDirector::getInstance().replaceScene(hall);
}

ph::Label* BlockgoGameLayer::addText(const std::string& text, float x, float y, const char* name,
                                     ph::Color3B color) {
    auto label = ph::Label::createWithSystemFont(text, "", 30);
    label->setName(name);
    label->setPosition(x, y);
    label->setColor(color);
    // The layer has to take the label before this method returns, since the local reference goes
    // away and the caller keeps only a plain pointer.
    addChild(label);
    return label.get();
}

void BlockgoGameLayer::dealStop() {
    const float w = win_.width, h = win_.height;
    // Each button is added one level above the default order and handed back as a plain pointer,
    // which stays good as long as the layer keeps the child.
    auto make = [this](const char* normal, const char* pressed, float x, float y, const char* name) {
        auto button = ph::Button::create(normal, pressed);
        button->setName(name);
        button->setPosition(x, y);
        button->setScale(0.75f);
        addChild(button, 1);
        return button.get();
    };
    backButton_ =
        make("game/blockgo_back.png", "game/blockgo_back_1.png", w / 2 - 80, 0.2f * h, "blockgo_back");
    againButton_ =
        make("game/blockgo_again.png", "game/blockgo_again_1.png", w / 2 + 80, 0.2f * h, "blockgo_again");
    ph::Button* pause =
        make("game/blockgo_zanting.png", "game/blockgo_zanting_1.png", w / 4 - 80, 0.2f * h, "blockgo_pause");
    backButton_->setVisible(false);
    againButton_->setVisible(false);
    pause->addClickEventListener([this](ph::Ref*) {
        // The same button opens and closes the pause: each click flips the flag, and the other two
        // buttons are visible exactly while it is set.
        paused_ = !paused_;
        backButton_->setVisible(paused_);
        againButton_->setVisible(paused_);
    });
    backButton_->addClickEventListener([](ph::Ref*) {
        if (auto hall = BlockgoHallScene::createScene()) ph::SceneDirector::getInstance().replaceScene(hall);
    });
    againButton_->addClickEventListener([](ph::Ref*) { openLevelOrHall(); });
}

bool BlockgoGameLayer::isCanMove(bool horizontal, bool forward, int distance) const {
    // With no piece selected the index is negative, and the board answers false for that.
    return play_->board().isCanMove(play_->selected(), horizontal, forward, distance);
}

bool BlockgoGameLayer::onTouchBegan(ph::Touch* touch) {
    const ph::Vec2 at = convertToNodeSpace(touch->getLocation());
    // The first piece whose box holds the point wins, so if pictures overlap the lower index is
    // taken. A miss passes -1 on to play_, so a touch beside the pieces is reported too.
    int hit = -1;
    for (size_t i = 0; i < pieces_.size() && hit < 0; ++i)
        if (pieces_[i]->getBoundingBox().containsPoint(at)) hit = static_cast<int>(i);
    touchStart_ = at;
    touchCurrent_ = at;
    play_->touchBegan(hit, at.x, at.y);
    return true;  // claimed even off the pieces
}

void BlockgoGameLayer::onTouchMoved(ph::Touch* touch) {
    const int selected = play_->selected();
    if (selected < 0) return;
    RoleSprite* node = pieces_[selected];
    const bool sliding = node->getNumberOfRunningActions() > 0;
    // While the sprite is still sliding, the last finger position is kept, and play_ is told of
    // the slide. The first movement after the slide picks up where the finger really is.
    if (!sliding) touchCurrent_ = convertToNodeSpace(touch->getLocation());
    const std::optional<BlockgoPlay::Step> step =
        play_->touchMoved(touchCurrent_.x, touchCurrent_.y, sliding);
    if (!step) return;
    const BlockgoPiece& p = play_->board().pieces()[step->piece];
    // The sprite's row and column are copied from the board after touchMoved has answered, so they
    // already name the target cell while the picture is still on its way.
    node->setRow(p.row);
    node->setCol(p.col);
    // The callback stands after the move in the sequence, so moveEndCallback runs once the sprite
    // has arrived. The shift is relative: dCol of -1 moves it 75 to the left.
    node->runAction(
        ph::Sequence::create(ph::MoveBy::create(kSlideSeconds, {kCell * step->dCol, kCell * step->dRow}),
                             ph::CallFunc::create([this] { moveEndCallback(); }), nullptr));
}

void BlockgoGameLayer::onTouchEnded() {
    touchStart_ = touchCurrent_ = ph::Vec2();
    // Only a touch that play_ reports as a move makes the sound and refreshes the counter; a plain
    // tap or a blocked drag must return false there to stay silent.
    if (!play_->touchEnded()) return;
    ph::AudioPlayer::getInstance().playEffect("sound/move.wav");
    stepsLabel_->setString(std::to_string(play_->steps()));
}

void BlockgoGameLayer::moveEndCallback() {
    // The win is asked for here and not in onTouchMoved, so the boss is seen to reach its cell
    // before it leaves the board.
    if (play_->moveEnd()) win();
}

void BlockgoGameLayer::win() {
    // The index is used untested because fromLevel refuses a level without a boss.
    const int boss = play_->board().bossIndex();
    pieces_[boss]->runAction(ph::MoveBy::create(0.5f, {200, 0}));
    ph::log("You Win!!");
    unschedule("updataTime");
    auto& store = ph::SettingsStore::getInstance();
    // The win's counts and what the dialog pays land together.
    const bool batch = store.beginBatch();
    const BlockgoProgress before{store.getIntegerForKey(BlockgoProgress::kMaxLevelKey),
                                 store.getIntegerForKey(BlockgoProgress::kGameCountKey),
                                 store.getIntegerForKey(BlockgoProgress::kParentLevelKey)};
    // The new counts are worked out from one snapshot, and just those that differ are written.
    const BlockgoProgress after = before.afterWin(levelNumber_);
    if (after.maxLevel != before.maxLevel)
        store.setIntegerForKey(BlockgoProgress::kMaxLevelKey, after.maxLevel);
    if (after.gameCount != before.gameCount)
        store.setIntegerForKey(BlockgoProgress::kGameCountKey, after.gameCount);
    if (after.parentLevel != before.parentLevel)
        store.setIntegerForKey(BlockgoProgress::kParentLevelKey, after.parentLevel);
    store.flush();
    // Created after the counts are stored, because the dialog's init works with the game count
    // key.
    auto dialog = BlockgoGameover::create();
    if (dialog) dialog->getData(play_->seconds(), levelNumber_);
    // Committed only if beginBatch returned true above, and before the test for a missing dialog,
    // so the win is kept even when the dialog cannot be shown.
    if (batch) store.commitBatch();
    if (!dialog) {
        ph::log("blockgo: the result dialog of level %d cannot be shown", levelNumber_);
        return;
    }
    addChild(dialog, kDialogZ);
}

void BlockgoGameLayer::updataTime(float) {
    // The elapsed time passed in is ignored: one call is one tick, which ties the clock to the
    // interval of 1 second set in init.
    play_->tick();
    timeLabel_->setString(BlockgoPlay::timeText(play_->seconds()));
}

}  // namespace blockgo
