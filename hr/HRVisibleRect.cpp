// The visible area from the director's view.
#include "hr/HRVisibleRect.h"

#include "engine/Director.h"

using ph::Rect;
using ph::Vec2;

// Builds a rectangle from the director's visible origin and size, and derives the edge midpoints,
// corners and centre from it. The view is asked again at each call, so a new call follows a change
// of the view while a point kept by the caller does not. The top points use the rectangle's
// largest y, so y grows upwards.
Rect HRVisibleRect::getVisibleRect() {
    auto& d = ph::SceneDirector::getInstance();
    const Vec2 o = d.getVisibleOrigin();
    const ph::Size s = d.getVisibleSize();
    return Rect(o.x, o.y, s.width, s.height);
}

Vec2 HRVisibleRect::left() {
    const Rect r = getVisibleRect();
    return {r.minX(), r.midY()};
}
Vec2 HRVisibleRect::right() {
    const Rect r = getVisibleRect();
    return {r.maxX(), r.midY()};
}
Vec2 HRVisibleRect::top() {
    const Rect r = getVisibleRect();
    return {r.midX(), r.maxY()};
}
Vec2 HRVisibleRect::bottom() {
    const Rect r = getVisibleRect();
    return {r.midX(), r.minY()};
}
Vec2 HRVisibleRect::center() {
    const Rect r = getVisibleRect();
    return {r.midX(), r.midY()};
}
Vec2 HRVisibleRect::leftTop() {
    const Rect r = getVisibleRect();
    return {r.minX(), r.maxY()};
}
Vec2 HRVisibleRect::rightTop() {
    const Rect r = getVisibleRect();
    return {r.maxX(), r.maxY()};
}
Vec2 HRVisibleRect::leftBottom() {
    const Rect r = getVisibleRect();
    return {r.minX(), r.minY()};
}
Vec2 HRVisibleRect::rightBottom() {
    const Rect r = getVisibleRect();
    return {r.maxX(), r.minY()};
}
