// A node that draws polygons, segments and dots in its own space.
#pragma once

#include <vector>

#include "engine/Node.h"

namespace ph {

// Keeps a list of shapes and paints it whenever the node is drawn. A shape is added once and stays
// until clear(), so a caller whose picture changes clears and adds again.
class DrawNode : public Node {
  public:
    static RefPtr<DrawNode> create();
    const char* typeName() const override { return "DrawNode"; }
    void drawPolygon(const std::vector<Vec2>& points, Color4F fill, float borderWidth, Color4F border);
    void drawSolidRect(Vec2 origin, Vec2 dest, Color4F color);
    void drawRect(Vec2 origin, Vec2 dest, Color4F color);
    void drawSegment(Vec2 from, Vec2 to, float radius, Color4F color);
    void drawDot(Vec2 at, float radius, Color4F color);
    void clear() { shapes_.clear(); }

    void draw(Renderer& r, const Affine& world) override;
    void describe(Json& out) const override;

  private:
    DrawNode() = default;
    // Shared by all kinds: a segment stores two points and a dot one, which draw() reads by index.
    struct Shape {
        enum class Kind { Polygon, Segment, Dot } kind;
        std::vector<Vec2> points;
        Color4F fill, border;
        // Border width for a polygon, radius for a segment or dot.
        float width;
    };
    std::vector<Shape> shapes_;
};

}  // namespace ph
