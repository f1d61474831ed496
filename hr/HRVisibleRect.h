// The visible area of the screen and its edge midpoints and corners, read from the view at each call.
#pragma once

#include "engine/Geometry.h"

class HRVisibleRect {
  public:
    static ph::Rect getVisibleRect();
    static ph::Vec2 left();
    static ph::Vec2 right();
    static ph::Vec2 top();
    static ph::Vec2 bottom();
    static ph::Vec2 center();
    static ph::Vec2 leftTop();
    static ph::Vec2 rightTop();
    static ph::Vec2 leftBottom();
    static ph::Vec2 rightBottom();
};
