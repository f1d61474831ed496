// Letterboxing of the 540 × 960 design screen in a window of any shape, both ways.
#pragma once

#include <algorithm>

#include "engine/Geometry.h"

namespace ph {

struct Viewport {
    float scale = 1;    // output pixels per design pixel
    float offsetX = 0;  // left edge of the design area, output pixels
    float offsetY = 0;  // top edge of the design area, output pixels
    Size design{540, 960};
    int outW = 540, outH = 960;

    // The largest design area that fits an output of w × h pixels, centred (bars where the shape differs).
    static Viewport fit(int w, int h, Size design = Size(540, 960)) {
        Viewport v;
        v.design = design;
        v.outW = std::max(1, w);
        v.outH = std::max(1, h);
        v.scale = std::min(v.outW / design.width, v.outH / design.height);
        v.offsetX = (v.outW - design.width * v.scale) / 2;
        v.offsetY = (v.outH - design.height * v.scale) / 2;
        return v;
    }
    // Design point (origin lower left, y up) to output pixel (origin top left, y down), and back.
    Vec2 toOutput(Vec2 p) const { return {offsetX + p.x * scale, offsetY + (design.height - p.y) * scale}; }
    Vec2 toDesign(float px, float py) const {
        return {(px - offsetX) / scale, design.height - (py - offsetY) / scale};
    }
};

}  // namespace ph
