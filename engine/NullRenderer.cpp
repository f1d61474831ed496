// The headless renderer.
#include "engine/NullRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace ph {
namespace {
// The overlap of two rectangles; empty (zero size) when they do not meet.
Rect overlap(const Rect& a, const Rect& b) {
    // The corner is the larger of the minima and the smaller of the maxima: the screen (0, 0, 540,
    // 960) and (500, 0, 100, 100) give (500, 0, 40, 100).
    float x0 = std::max(a.minX(), b.minX()), y0 = std::max(a.minY(), b.minY());
    float x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
    // Rectangles that only share an edge have x1 == x0 and count as empty too.
    if (!(x1 > x0) || !(y1 > y0)) return {x0, y0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

// Bounding box of the points, grown by pad on each side: (0, 0) and (10, 0) with pad 2 give (-2,
// -2, 14, 4).
Rect around(const std::vector<Vec2>& points, float pad) {
    if (points.empty()) return {};
    float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
    for (const Vec2& p : points) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0 - pad, y0 - pad, x1 - x0 + 2 * pad, y1 - y0 + 2 * pad};
}
}  // namespace

// The screen is the bottom entry and is never popped, so stack_.back() is always valid and size()
// - 1 is the number of open clips.
NullRenderer::NullRenderer(Size screen) {
    stack_.push_back(Rect(0, 0, screen.width, screen.height));
}

void NullRenderer::beginFrame() {
    // Only the clip stack starts afresh; the counters run on from frame to frame.
    stack_.resize(1);
}

void NullRenderer::endFrame() {
    if (stack_.size() > 1) {
        // Each clip left open counts once, so this must be read before the stack is cut back.
        unbalanced_ += static_cast<long>(stack_.size() - 1);
        logOnce("renderer: %zu clip(s) left open at the end of a frame", stack_.size() - 1);
        stack_.resize(1);
    }
}

void NullRenderer::take(const Affine& world, Rect r) {
    takeBounds(world.applyRect(r));
}

void NullRenderer::takeBounds(const Rect& w) {
    ++draws_;
    // The edge tests below are inclusive: on a 540 wide screen a draw starting at x = 540 still
    // meets it. A zero-size clip could be touched that way, so its size is tested separately.
    const Rect& c = stack_.back();
    // NaN bounds count as hidden: they cover nothing.
    bool meets = w.maxX() >= c.minX() && c.maxX() >= w.minX() && w.maxY() >= c.minY() && c.maxY() >= w.minY();
    if (!meets || c.size.width <= 0 || c.size.height <= 0) ++hidden_;
}

void NullRenderer::drawPicture(const std::string&, const Affine& world, Size box, const Rect*, Color4B, bool,
                               bool) {
    take(world, Rect(0, 0, box.width, box.height));
}
void NullRenderer::drawRect(const Affine& world, Rect r, Color4B) {
    take(world, r);
}
void NullRenderer::drawGradient(const Affine& world, Rect r, Color4B, Color4B, Vec2) {
    take(world, r);
}
void NullRenderer::drawText(const std::string&, const std::string&, float, const Affine& world, Size box,
                            Color4B, int) {
    take(world, Rect(0, 0, box.width, box.height));
}
void NullRenderer::drawPolygon(const Affine& world, const std::vector<Vec2>& points, Color4F,
                               float borderWidth, Color4F) {
    // The padding is in local units, added before the transform, so it scales with the node.
    take(world, around(points, borderWidth));
}
void NullRenderer::drawSegment(const Affine& world, Vec2 from, Vec2 to, float radius, Color4F) {
    take(world, around({from, to}, radius));
}
void NullRenderer::drawDot(const Affine& world, Vec2 at, float radius, Color4F) {
    take(world, around({at}, radius));
}

void NullRenderer::drawSquares(const std::string&, const Affine& world, const std::vector<Square>& squares) {
    // A square (x, y, s) maps to the box of the unit square's image scaled by s and moved to world(x, y).
    const float loX = std::min(0.0f, world.a) + std::min(0.0f, world.c);
    const float loY = std::min(0.0f, world.b) + std::min(0.0f, world.d);
    const float spanX = std::abs(world.a) + std::abs(world.c), spanY = std::abs(world.b) + std::abs(world.d);
    // The bounds test of takeBounds, with the clip read once for the batch.
    const Rect& c = stack_.back();
    const bool shut = c.size.width <= 0 || c.size.height <= 0;
    const float cx0 = c.minX(), cx1 = c.maxX(), cy0 = c.minY(), cy1 = c.maxY();
    long hidden = 0;
    for (const Square& q : squares) {
        const float x = world.a * q.x + world.c * q.y + world.tx,
                    y = world.b * q.x + world.d * q.y + world.ty;
        // With a = -2, c = 0, tx = 0, a square at x = 10 of size 5 has loX = -2 and spanX = 2: x =
        // -20, and the box runs from -30 to -20.
        const Rect w(x + loX * q.size, y + loY * q.size, spanX * q.size, spanY * q.size);
        const bool meets = w.maxX() >= cx0 && cx1 >= w.minX() && w.maxY() >= cy0 && cy1 >= w.minY();
        hidden += !meets || shut;
    }
    draws_ += static_cast<long>(squares.size());
    hidden_ += hidden;
}

void NullRenderer::pushClip(const Affine& world, Rect r) {
    ++clips_;
    // Each entry is already cut by those below it, so a draw need only test the top one. An empty
    // overlap is pushed as well, to keep pushes and pops paired.
    stack_.push_back(overlap(stack_.back(), world.applyRect(r)));
    deepest_ = std::max(deepest_, stack_.size() - 1);
}

void NullRenderer::popClip() {
    // A surplus pop is counted but leaves the screen entry, which every later draw reads.
    if (stack_.size() <= 1) {
        ++unbalanced_;
        logOnce("renderer: a clip was closed that was never opened");
        return;
    }
    stack_.pop_back();
}

}  // namespace ph
