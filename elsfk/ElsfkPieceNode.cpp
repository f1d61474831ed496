// Draws one piece (or its landing marker) as four cell pictures, laid out for its rotation.
#include "elsfk/ElsfkPieceNode.h"

#include "engine/Sprite.h"

using namespace ph;

// Builds one sprite for each filled cell of the piece's shape rows, then moves the whole node as
// the piece falls. init() lays the cells out once; show() rebuilds them only when type, rotation
// or colour changed, and otherwise just places the node anew. Colours outside 0..4 get the blue
// picture.
const char* ElsfkPieceNode::colourPicture(int colour) {
    static const char* const kPictures[5] = {"gameScene/red.png", "gameScene/blue.png",
                                             "gameScene/yellow.png", "gameScene/green.png",
                                             "gameScene/purple.png"};
    return kPictures[colour < 0 || colour > 4 ? 1 : colour];
}

RefPtr<ElsfkPieceNode> ElsfkPieceNode::create(const ElsfkTetromino& piece, float cellSize, bool marker) {
    return createNode<ElsfkPieceNode>(piece, cellSize, marker);
}

bool ElsfkPieceNode::init(const ElsfkTetromino& piece, float cellSize, bool marker) {
    piece_ = piece;
    cell_ = cellSize;
    marker_ = marker;
    setAnchorPoint({0.5f, 0.5f});
    setName(marker ? "landingMarker" : "piece");
    setTag(piece.type());  // the type, for the driver's tree dump
    // Needed here because piece_ already equals the piece, so show() sees no change and would not
    // build the cells.
    layout();
    show(piece);
    return true;
}

void ElsfkPieceNode::layout() {
    removeAllChildren();
    const std::string picture = marker_ ? kMarkerPicture : colourPicture(piece_.colour());
    for (int i = 0; i < 4; ++i) {
        const int m = piece_.shapeRow(i);
        for (int k = 0; k < 4; ++k) {
            if (!(m & (1 << k))) continue;
            auto s = Sprite::create(picture);
            s->setAnchorPoint({1, 0});
            const Size size = s->getContentSize();
            if (size.width > 0 && size.height > 0) s->setScale(cell_ / size.width, cell_ / size.height);
            // Bit k lies k columns left of the node's origin, and the anchor is the cell's bottom
            // right corner: with cells of 20, bit 2 of row 1 spans x -60 to -40 and y 20 to 40.
            s->setPosition(-k * cell_, i * cell_);
            s->setTag(i);  // the shape row, to tell which cells are above the well
            addChild(s);
        }
    }
}

void ElsfkPieceNode::show(const ElsfkTetromino& piece) {
    const bool relayout = piece.type() != piece_.type() || piece.rotation() != piece_.rotation() ||
                          piece.colour() != piece_.colour();
    piece_ = piece;
    setTag(piece.type());
    if (relayout) layout();
    const int row = marker_ ? piece.landingRow() : piece.row();
    setPosition(-piece.columnOffset() * cell_, row * cell_);
    // Checked on every call, since a falling piece brings its upper cells into the well without a
    // new layout.
    for (const auto& cell : getChildren())
        cell->setVisible(!hideAboveWell_ || row + cell->getTag() < ElsfkTetromino::kRows);
}
