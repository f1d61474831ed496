// Draws one piece (or its landing marker) as four cell pictures, laid out for its rotation.
#pragma once

#include <string>

#include "elsfk/ElsfkTetromino.h"
#include "engine/Node.h"

class ElsfkPieceNode : public ph::Node {
  public:
    // The colour pictures of the five piece colours.
    static const char* colourPicture(int colour);
    static constexpr const char* kMarkerPicture = "gray.png";

    // A piece drawn in its colour, or with the marker picture.
    static ph::RefPtr<ElsfkPieceNode> create(const ElsfkTetromino& piece, float cellSize,
                                             bool marker = false);
    const char* typeName() const override { return "ElsfkPieceNode"; }
    bool init(const ElsfkTetromino& piece, float cellSize, bool marker);

    // Lays the cells out anew when the shape or colour changed; places the node for the piece's row (or the
    // landing row for a marker).
    void show(const ElsfkTetromino& piece);
    const ElsfkTetromino& piece() const { return piece_; }
    // In the well, cells above its top row are not drawn (they would cover the screen above the well).
    void setHideAboveWell(bool hide) { hideAboveWell_ = hide; }

    ElsfkPieceNode() = default;

  private:
    void layout();

    ElsfkTetromino piece_;
    float cell_ = 20;
    bool marker_ = false;
    bool hideAboveWell_ = false;
};
