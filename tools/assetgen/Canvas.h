// A floating-point RGBA canvas with anti-aliased fills of signed-distance shapes.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

struct RGBA {
    float r = 0, g = 0, b = 0, a = 0;  // 0..1, straight alpha
};

// "#rrggbb" or "#rrggbbaa"; ok is cleared on a malformed text and the fallback returned.
RGBA parseColor(const std::string& text, RGBA fallback, bool* ok = nullptr);
RGBA mix(RGBA a, RGBA b, float t);
// f below 1 darkens towards black, above 1 lightens towards white.
RGBA shade(RGBA c, float f);
RGBA withAlpha(RGBA c, float a);

struct Pt {
    float x, y;
};

// Faster than std::hypot; the values here are never near overflow.
inline float len2d(float x, float y) {
    return std::sqrt(x * x + y * y);
}

// Signed distances in pixels, negative inside; image coordinates (y down).
inline float sdCircle(float px, float py, float cx, float cy, float r) {
    return std::hypot(px - cx, py - cy) - r;
}
inline float sdRoundRect(float px, float py, float cx, float cy, float hw, float hh, float r) {
    r = std::min({r, hw, hh});
    float qx = std::fabs(px - cx) - hw + r, qy = std::fabs(py - cy) - hh + r;
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return len2d(ox, oy) + std::min(std::max(qx, qy), 0.0f) - r;
}
inline float sdSegment(float px, float py, Pt a, Pt b, float r) {
    float bax = b.x - a.x, bay = b.y - a.y, pax = px - a.x, pay = py - a.y;
    float len2 = bax * bax + bay * bay;
    float h = len2 > 0 ? std::clamp((pax * bax + pay * bay) / len2, 0.0f, 1.0f) : 0.0f;
    return len2d(pax - bax * h, pay - bay * h) - r;
}
float sdPolygon(float px, float py, const std::vector<Pt>& poly);
// An arc of a circle of radius r about (cx, cy) from angle a0 to a1 (radians, clockwise on screen), thickness
// 2w.
float sdArc(float px, float py, float cx, float cy, float r, float a0, float a1, float w);
std::vector<Pt> starPoints(float cx, float cy, float outer, float inner, int points, float rotation = 0);

class Canvas {
  public:
    Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h) {}
    int width() const { return w_; }
    int height() const { return h_; }
    RGBA at(int x, int y) const { return px_[static_cast<size_t>(y) * w_ + x]; }

    // Source-over blend of colour c with coverage cover at pixel (x, y).
    void blend(int x, int y, RGBA c, float cover) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
        float sa = c.a * std::clamp(cover, 0.0f, 1.0f);
        if (sa <= 0) return;
        RGBA& d = px_[static_cast<size_t>(y) * w_ + x];
        float oa = sa + d.a * (1 - sa);
        if (oa <= 0) return;
        d.r = (c.r * sa + d.r * d.a * (1 - sa)) / oa;
        d.g = (c.g * sa + d.g * d.a * (1 - sa)) / oa;
        d.b = (c.b * sa + d.b * d.a * (1 - sa)) / oa;
        d.a = oa;
    }

    // Fills the shape sdf(x, y) with paint(x, y) inside the box [x0, x1) × [y0, y1).
    template <class Sdf, class Paint>
    void fill(float x0, float y0, float x1, float y1, Sdf sdf, Paint paint) {
        int ix0 = std::max(0, static_cast<int>(std::floor(x0)) - 1);
        int iy0 = std::max(0, static_cast<int>(std::floor(y0)) - 1);
        int ix1 = std::min(w_, static_cast<int>(std::ceil(x1)) + 1);
        int iy1 = std::min(h_, static_cast<int>(std::ceil(y1)) + 1);
        for (int y = iy0; y < iy1; ++y)
            for (int x = ix0; x < ix1; ++x) {
                float fx = x + 0.5f, fy = y + 0.5f;
                float cover = std::clamp(0.5f - sdf(fx, fy), 0.0f, 1.0f);
                if (cover > 0) blend(x, y, paint(fx, fy), cover);
            }
    }
    template <class Sdf>
    void fillSolid(float x0, float y0, float x1, float y1, Sdf sdf, RGBA c) {
        fill(x0, y0, x1, y1, sdf, [c](float, float) { return c; });
    }
    template <class Sdf>
    void fillAll(Sdf sdf, RGBA c) {
        fillSolid(0, 0, static_cast<float>(w_), static_cast<float>(h_), sdf, c);
    }

    std::vector<uint8_t> toRGBA8() const;

  private:
    int w_, h_;
    std::vector<RGBA> px_;
};

}  // namespace assetgen
