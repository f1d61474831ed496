// Colour helpers, polygon and arc distances, and the 8-bit export of the canvas.
#include "tools/assetgen/Canvas.h"

#include <cstdlib>

namespace assetgen {

namespace {
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

// Needs "#" plus 6 or 8 hex digits. A bad digit rejects the whole text, never just one channel,
// and without an alpha pair alpha stays 255. Success leaves ok untouched, so a caller can set one
// flag to true and check it after several calls.
RGBA parseColor(const std::string& text, RGBA fallback, bool* ok) {
    if ((text.size() == 7 || text.size() == 9) && text[0] == '#') {
        int v[4] = {0, 0, 0, 255};
        bool good = true;
        for (size_t i = 0; i + 1 < text.size(); i += 2) {
            int hi = hexDigit(text[i + 1]), lo = hexDigit(text[i + 2]);
            if (hi < 0 || lo < 0) good = false;
            v[i / 2] = hi * 16 + lo;
        }
        if (good) return RGBA{v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    }
    if (ok) *ok = false;
    return fallback;
}

RGBA mix(RGBA a, RGBA b, float t) {
    return RGBA{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

RGBA shade(RGBA c, float f) {
    // Alpha is kept either way. Above 1 the excess is the share of the way to white: f 1.25 takes
    // a channel of 0.4 to 0.4 + 0.6 * 0.25 = 0.55, and 2 or more gives white.
    if (f <= 1) return RGBA{c.r * f, c.g * f, c.b * f, c.a};
    float t = std::min(f - 1, 1.0f);
    return RGBA{c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

RGBA withAlpha(RGBA c, float a) {
    c.a = a;
    return c;
}

float sdPolygon(float px, float py, const std::vector<Pt>& v) {
    // Too few points enclose nothing; the huge distance gives zero coverage in Canvas::fill.
    if (v.size() < 3) return 1e9f;
    float d = 1e30f;
    bool inside = false;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
        float wx = px - v[i].x, wy = py - v[i].y;
        float len2 = ex * ex + ey * ey;
        // Two equal neighbouring points make an edge of length zero, so h is set to 0 instead of
        // dividing by it.
        float h = len2 > 0 ? std::clamp((wx * ex + wy * ey) / len2, 0.0f, 1.0f) : 0.0f;
        float bx = wx - ex * h, by = wy - ey * h;
        d = std::min(d, bx * bx + by * by);
        // Even-odd test with a ray to the right. Comparing both ends with the same strict > counts
        // a shared corner once and skips level edges, which would divide by zero below.
        if (((v[i].y > py) != (v[j].y > py)) &&
            (px < (v[j].x - v[i].x) * (py - v[i].y) / (v[j].y - v[i].y) + v[i].x))
            inside = !inside;
    }
    float dist = std::sqrt(d);
    return inside ? -dist : dist;
}

float sdArc(float px, float py, float cx, float cy, float r, float a0, float a1, float w) {
    float dx = px - cx, dy = py - cy;
    float ang = std::atan2(dy, dx);
    const float twoPi = 6.2831853f;
    float span = a1 - a0;
    // fmod keeps the sign of its argument, so whole turns are added first. With a0 = 3 and ang =
    // -3 this gives 0.283, just past the start.
    float rel = std::fmod(ang - a0 + 4 * twoPi, twoPi);
    if (rel <= span) return std::fabs(len2d(dx, dy) - r) - w;
    Pt e0{cx + r * std::cos(a0), cy + r * std::sin(a0)}, e1{cx + r * std::cos(a1), cy + r * std::sin(a1)};
    return std::min(len2d(px - e0.x, py - e0.y), len2d(px - e1.x, py - e1.y)) - w;
}

std::vector<Pt> starPoints(float cx, float cy, float outer, float inner, int points, float rotation) {
    std::vector<Pt> p;
    for (int i = 0; i < points * 2; ++i) {
        float a = rotation - 1.5707963f + i * 3.14159265f / points;
        float r = (i % 2 == 0) ? outer : inner;
        p.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return p;
}

std::vector<uint8_t> Canvas::toRGBA8() const {
    std::vector<uint8_t> out(px_.size() * 4);
    auto q = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (size_t i = 0; i < px_.size(); ++i) {
        const RGBA& p = px_[i];
        // Alpha that would round to 0 also gets zero colour, so invisible pixels all export the
        // same bytes.
        bool clear = p.a < 0.5f / 255.0f;
        out[i * 4 + 0] = clear ? 0 : q(p.r);
        out[i * 4 + 1] = clear ? 0 : q(p.g);
        out[i * 4 + 2] = clear ? 0 : q(p.b);
        out[i * 4 + 3] = q(p.a);
    }
    return out;
}

}  // namespace assetgen
