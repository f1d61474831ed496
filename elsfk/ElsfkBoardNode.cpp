// The well on screen: draws the board model's rows, the falling piece and its landing marker, runs the
// model's timed steps on the frame clock, and plays the board's sounds.
#include "elsfk/ElsfkBoardNode.h"

#include "elsfk/ElsfkGlobals.h"
#include "engine/Action.h"
#include "engine/AudioPlayer.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

using namespace ph;

// Mirrors the board model as one child node per row, plus a node for the falling piece and one for
// its marker. Each update() first advances the model, which calls back into the listener methods
// during that call, and then sync() redraws what differs. shown_ records the cells each row node
// was last built from, so unchanged rows are left alone. Rows cleared by the model are moved as
// whole nodes, and shown_ must be shifted along with them.
RefPtr<ElsfkBoardNode> ElsfkBoardNode::create(int cellSize, uint64_t seed) {
    return createNode<ElsfkBoardNode>(cellSize, seed);
}

bool ElsfkBoardNode::init(int cellSize, uint64_t seed) {
    cell_ = cellSize;
    board_ = ElsfkBackgroundBoard(seed);
    // Must follow the assignment above, which replaces the whole model, its listener pointer
    // included.
    board_.setListener(this);
    setName("board");
    setContentSize(Size(0, 0));
    // Zero is a valid colour, so without this the empty rows would differ from the model and be
    // rebuilt on the first sync().
    for (auto& row : shown_) row.fill(ElsfkBackgroundBoard::kEmpty);
    for (int r = 0; r < ElsfkTetromino::kRows; ++r) {
        auto n = Node::create();
        n->setName("row" + std::to_string(r));
        n->setPosition(0, static_cast<float>(r * cell_));
        addChild(n);
        // A plain pointer: the node lives on through its parent once the local reference is gone.
        rowNodes_[r] = n.get();
    }
    scheduleUpdate();
    return true;
}

void ElsfkBoardNode::buildRow(int r) {
    Node* row = rowNodes_[r];
    row->removeAllChildren();
    const ElsfkCellRow& cells = board_.cells()[r];
    // Draw from the leftmost column, as the pattern strings read.
    for (int b = ElsfkTetromino::kCols - 1; b >= 0; --b) {
        const signed char c = cells[b];
        if (c == ElsfkBackgroundBoard::kEmpty) continue;
        const bool special = c == ElsfkBackgroundBoard::kSpecial;
        auto s = Sprite::create(special ? kSpecialPicture : ElsfkPieceNode::colourPicture(c));
        // Anchored at the lower right corner, so the row's origin is the right edge of the well.
        // With 20-unit cells, bit 0 spans -20 to 0 and bit 9 spans -200 to -180.
        s->setAnchorPoint({1, 0});
        const Size size = s->getContentSize();
        // Stretches the picture to one cell; a picture without a size is left unscaled to avoid
        // dividing by zero.
        if (size.width > 0 && size.height > 0) s->setScale(cell_ / size.width, cell_ / size.height);
        s->setPosition(static_cast<float>(-b * cell_), 0);
        if (special) s->setTag(kSpecialTag);
        row->addChild(s);
    }
    row->setVisible(true);
    // Recorded last, so sync() skips this row until the model changes it.
    shown_[r] = cells;
}

void ElsfkBoardNode::sync() {
    for (int r = 0; r < ElsfkTetromino::kRows; ++r)
        if (shown_[r] != board_.cells()[r]) buildRow(r);
    const auto& piece = board_.piece();
    if (!piece) {
        if (pieceNode_) pieceNode_->removeFromParent();
        if (markerNode_) markerNode_->removeFromParent();
        pieceNode_ = markerNode_ = nullptr;
        return;
    }
    if (!pieceNode_) {
        // The piece is drawn above the well too, so a new piece shows from its first frame.
        auto p = ElsfkPieceNode::create(*piece, static_cast<float>(cell_));
        addChild(p, 20);
        pieceNode_ = p.get();
        auto m = ElsfkPieceNode::create(*piece, static_cast<float>(cell_), true);
        m->setHideAboveWell(true);
        addChild(m, 10);
        markerNode_ = m.get();
    }
    pieceNode_->show(*piece);
    markerNode_->show(*piece);
}

void ElsfkBoardNode::update(float dt) {
    // The model goes first, so a landing or a new piece shows in the same frame.
    board_.advance(dt);
    sync();
}

void ElsfkBoardNode::onAddScore(int rows) {
    if (reports_.onAddScore) reports_.onAddScore(rows);
}

void ElsfkBoardNode::onNextBlock(const std::array<int, 3>& types) {
    // A new piece replaces the old one: its pictures are made afresh.
    if (pieceNode_) pieceNode_->removeFromParent();
    if (markerNode_) markerNode_->removeFromParent();
    // Cleared so that sync() does not touch the removed nodes and builds new ones for the new
    // piece.
    pieceNode_ = markerNode_ = nullptr;
    if (reports_.onNextBlock) reports_.onNextBlock(types);
}

void ElsfkBoardNode::onGameOver() {
    // Brings the last rows up to date before the screen reacts. The model has already dropped its
    // piece, so both piece nodes go too.
    sync();
    if (reports_.onGameOver) reports_.onGameOver();
}

void ElsfkBoardNode::onSound(ElsfkSound s) {
    if (!elsfk::g_isSetSound) return;
    AudioPlayer::getInstance().playEffect(s == ElsfkSound::Down ? "music/down.mp3" : "music/clean.mp3");
}

void ElsfkBoardNode::onBackStepEvent() {
    // Sent through the global dispatcher, not through reports_.
    EventDispatcher::getInstance().dispatchCustomEvent("backStepL");
}

// The model has already shifted its rows, while shown_ still describes the pictures from before
// the landing. Shifting both arrays alike leaves only the rows the piece changed to be redrawn by
// the next sync().
void ElsfkBoardNode::onCleared(int firstRow, int count) {
    const int rows = ElsfkTetromino::kRows;
    // The cleared row nodes go; the ones above slide down by the run's length.
    for (int r = firstRow; r < firstRow + count && r < rows; ++r) rowNodes_[r]->removeFromParent();
    // With firstRow 2 and count 1, node 3 becomes row 2, node 19 becomes row 18, and a new empty
    // node takes row 19.
    for (int r = firstRow; r < rows; ++r) {
        const int from = r + count;
        if (from < rows) {
            rowNodes_[r] = rowNodes_[from];
            shown_[r] = shown_[from];
            rowNodes_[r]->setName("row" + std::to_string(r));
            // Ends a slide still running from an earlier clear, so two moves do not compete for
            // the position.
            rowNodes_[r]->stopAllActions();
            rowNodes_[r]->runAction(
                MoveTo::create(static_cast<float>(ElsfkBackgroundBoard::kSlideTime), Vec2(0, r * cell_)));
        } else {
            auto n = Node::create();
            n->setName("row" + std::to_string(r));
            n->setPosition(0, static_cast<float>(r * cell_));
            addChild(n);
            rowNodes_[r] = n.get();
            shown_[r].fill(ElsfkBackgroundBoard::kEmpty);
        }
    }
}

void ElsfkBoardNode::onLog(const std::string& line) {
    // Passed as an argument, so a percent sign in the text is not read as a format.
    ph::log("%s", line.c_str());
}
