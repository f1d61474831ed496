// The drawing interface a backend fills in (SDL's renderer in the window, the null renderer headless).
#pragma once

#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace ph {

class Node;

class Renderer {
  public:
    virtual ~Renderer() = default;
    // A picture (or the part src of it, in picture pixels from the top-left) drawn into the node
    // rectangle (0, 0, box) under the world transform.
    virtual void drawPicture(const std::string& picture, const Affine& world, Size box, const Rect* src,
                             Color4B tint, bool flipX, bool flipY) = 0;
    virtual void drawRect(const Affine& world, Rect r, Color4B color) = 0;
    virtual void drawGradient(const Affine& world, Rect r, Color4B start, Color4B end, Vec2 direction) = 0;
    // Text laid out in the box (0, 0, box); hAlign 0 left, 1 centre, 2 right.
    virtual void drawText(const std::string& text, const std::string& font, float fontSize,
                          const Affine& world, Size box, Color4B color, int hAlign) = 0;
    virtual void drawPolygon(const Affine& world, const std::vector<Vec2>& points, Color4F fill,
                             float borderWidth, Color4F border) = 0;
    virtual void drawSegment(const Affine& world, Vec2 from, Vec2 to, float radius, Color4F color) = 0;
    virtual void drawDot(const Affine& world, Vec2 at, float radius, Color4F color) = 0;
    // Clips what follows to the world rectangle of r until the matching popClip.
    virtual void pushClip(const Affine& world, Rect r) = 0;
    virtual void popClip() = 0;
    // Pictures drawn while on add their colour to what is below (glowing particles).
    virtual void setAdditive(bool /*on*/) {}

    // An upright square of the whole picture, lower-left corner (x, y) in the local space.
    struct Square {
        float x, y, size;
        Color4B tint;
    };
    // The picture drawn once per square, in order, under one transform (particles).
    virtual void drawSquares(const std::string& picture, const Affine& world,
                             const std::vector<Square>& squares) {
        for (const Square& q : squares) {
            Affine at = world;
            at.tx = world.a * q.x + world.c * q.y + world.tx;
            at.ty = world.b * q.x + world.d * q.y + world.ty;
            drawPicture(picture, at, Size(q.size, q.size), nullptr, q.tint, false, false);
        }
    }
};

}  // namespace ph
