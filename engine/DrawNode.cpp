// Polygon drawing.
#include "engine/DrawNode.h"

#include "engine/Renderer.h"

namespace ph {

// Records shapes as they are asked for and replays them at every draw. The drawing calls only
// append to shapes_, so shapes pile up until clear() and later ones are painted over earlier ones.
// draw() passes the stored points on in the node's own space together with the world transform.
RefPtr<DrawNode> DrawNode::create() {
    return RefPtr<DrawNode>(new DrawNode());
}

void DrawNode::drawPolygon(const std::vector<Vec2>& pts, Color4F fill, float bw, Color4F border) {
    shapes_.push_back({Shape::Kind::Polygon, pts, fill, border, bw});
}
// d is the opposite corner, not a size: (0, 0) and (10, 5) give the corners (0, 0), (10, 0), (10,
// 5), (0, 5).
void DrawNode::drawSolidRect(Vec2 o, Vec2 d, Color4F c) {
    drawPolygon({o, {d.x, o.y}, d, {o.x, d.y}}, c, 0, c);
}
// The outline only: a fill of zero alpha and a border 1 wide.
void DrawNode::drawRect(Vec2 o, Vec2 d, Color4F c) {
    drawPolygon({o, {d.x, o.y}, d, {o.x, d.y}}, Color4F(0, 0, 0, 0), 1, c);
}
void DrawNode::drawSegment(Vec2 from, Vec2 to, float radius, Color4F c) {
    shapes_.push_back({Shape::Kind::Segment, {from, to}, c, c, radius});
}
void DrawNode::drawDot(Vec2 at, float radius, Color4F c) {
    shapes_.push_back({Shape::Kind::Dot, {at}, c, c, radius});
}

void DrawNode::draw(Renderer& r, const Affine& world) {
    float o = static_cast<float>(getDisplayedOpacity()) / 255.0f;
    // Opacity scales alpha alone, at draw time, so the stored colours stay as given and a later
    // opacity change applies to old shapes too.
    auto fade = [o](Color4F c) { return Color4F(c.r, c.g, c.b, c.a * o); };
    for (auto& s : shapes_) {
        switch (s.kind) {
            case Shape::Kind::Polygon:
                r.drawPolygon(world, s.points, fade(s.fill), s.width, fade(s.border));
                break;
            case Shape::Kind::Segment:
                r.drawSegment(world, s.points[0], s.points[1], s.width, fade(s.fill));
                break;
            case Shape::Kind::Dot:
                r.drawDot(world, s.points[0], s.width, fade(s.fill));
                break;
        }
    }
}

void DrawNode::describe(Json& out) const {
    out.set("shapes", static_cast<int>(shapes_.size()));
    out.set("opacity", getOpacity());
}

}  // namespace ph
