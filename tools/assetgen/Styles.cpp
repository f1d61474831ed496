// The drawing styles: backgrounds, panels, buttons, tiles, stars, icons and the rest of the game's look.
#include "tools/assetgen/Styles.h"

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>

namespace assetgen {

namespace {

constexpr float kPi = 3.14159265f;

using StyleFn = std::function<void(const Entry&, Canvas&, TextPainter&)>;

// 32-bit FNV-1a: each byte is mixed in with xor before the multiplication, and the product wraps
// on purpose. Changing it reseeds the decorations of every gradient picture.
uint32_t hashText(const std::string& s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

// A small deterministic generator for decorations, seeded from the picture's path.
struct Lcg {
    uint32_t s;
    // Uses the upper 24 bits of the state, which a float holds exactly, so the result is at least
    // 0 and below 1. Each call moves the state on, so an added call changes all the values drawn
    // after it.
    float next() {
        s = s * 1664525u + 1013904223u;
        return (s >> 8) / 16777216.0f;
    }
};

RGBA color(const Entry& e, const std::string& key, RGBA fallback) {
    return parseColor(e.option(key), fallback);
}

// Applies the state flags to the main colour. Pressed darkens first, then locked pulls the result
// three quarters of the way to its own average grey, so both can be set together. The default blue
// {0.25, 0.6, 0.95} averages 0.6 and becomes about {0.51, 0.6, 0.69} when locked. Alpha takes no
// part in the average and is handed on unchanged to the grey.
RGBA mainColor(const Entry& e, RGBA fallback = {0.25f, 0.6f, 0.95f, 1}) {
    RGBA c = color(e, "color", fallback);
    if (e.flag("pressed")) c = shade(c, 0.78f);
    if (e.flag("locked")) {
        float g = (c.r + c.g + c.b) / 3;
        c = mix(c, RGBA{g, g, g, c.a}, 0.75f);
    }
    return c;
}

// The caption of a picture, centred on (cx, cy) inside maxW × maxH.
void caption(const Entry& e, Canvas& c, TextPainter& text, float cx, float cy, float maxW, float maxH,
             RGBA base) {
    std::string t = e.option("text");
    // Pictures without text stop here, so the styles can call this without testing for a caption
    // first.
    if (t.empty()) return;
    TextStyle st;
    st.size = static_cast<float>(e.number("textsize", maxH * 0.8));
    st.color = color(e, "textcolor", RGBA{1, 1, 1, 1});
    st.outline = color(e, "outline", shade(base, 0.45f));
    // The outline grows with the text but keeps at least 1.5 pixels: size 42 gives 3, and anything
    // below 21 stays at 1.5.
    st.outlineWidth = std::max(1.5f, st.size / 14.0f);
    st.bold = true;
    text.draw(c, t, cx, cy, maxW, maxH, st);
}

// ---- icons -------------------------------------------------------------------------------------

void arrowHead(Canvas& c, Pt tip, float dirX, float dirY, float s, RGBA col) {
    // (nx, ny) is the direction turned by a quarter. The two rear corners lie s behind the tip and
    // 0.8 s to either side; for direction (1, 0) they are (tip.x - s, tip.y ± 0.8 s). The
    // direction should have length 1, or the head changes size with it.
    float nx = -dirY, ny = dirX;
    std::vector<Pt> tri = {tip,
                           {tip.x - dirX * s + nx * s * 0.8f, tip.y - dirY * s + ny * s * 0.8f},
                           {tip.x - dirX * s - nx * s * 0.8f, tip.y - dirY * s - ny * s * 0.8f}};
    // The rear corners are about 1.28 s away from the tip, so a square reaching 2 s each way holds
    // the head whichever way it points.
    c.fillSolid(
        tip.x - 2 * s, tip.y - 2 * s, tip.x + 2 * s, tip.y + 2 * s,
        [&](float x, float y) { return sdPolygon(x, y, tri); }, col);
}

// The painted area is widened by r on all sides, because the stroke reaches that far beyond the
// line between a and b.
void seg(Canvas& c, Pt a, Pt b, float r, RGBA col) {
    c.fillSolid(
        std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r, std::max(a.y, b.y) + r,
        [&](float x, float y) { return sdSegment(x, y, a, b, r); }, col);
}

void disc(Canvas& c, float cx, float cy, float r, RGBA col) {
    c.fillSolid(
        cx - r, cy - r, cx + r, cy + r, [&](float x, float y) { return sdCircle(x, y, cx, cy, r); }, col);
}

// hw and hh are half sizes measured from the centre: a box 20 wide takes hw = 10. Mixing them up
// with full sizes doubles the shape.
void box(Canvas& c, float cx, float cy, float hw, float hh, float r, RGBA col) {
    c.fillSolid(
        cx - hw, cy - hh, cx + hw, cy + hh,
        [&](float x, float y) { return sdRoundRect(x, y, cx, cy, hw, hh, r); }, col);
}

// Angles are in radians and y grows downwards, so 0 to pi is the lower half of the ring and pi to
// 2 pi the upper half. The stroke reaches w to both sides of radius r, hence the r + w bounds.
void arc(Canvas& c, float cx, float cy, float r, float a0, float a1, float w, RGBA col) {
    c.fillSolid(
        cx - r - w, cy - r - w, cx + r + w, cy + r + w,
        [&](float x, float y) { return sdArc(x, y, cx, cy, r, a0, a1, w); }, col);
}

void poly(Canvas& c, const std::vector<Pt>& p, RGBA col) {
    // The bounds start inside out, so the first point sets all four. Callers need not work out the
    // area of a polygon themselves.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (auto q : p) {
        x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
    }
    c.fillSolid(
        x0, y0, x1, y1, [&](float x, float y) { return sdPolygon(x, y, p); }, col);
}

using IconFn = std::function<void(Canvas&, float, float, float, RGBA)>;

// Maps each icon name to a function that draws it around (x, y), with all measures as fractions of
// the size s and y growing downwards. Shapes are painted in the order written, so highlights and
// marks must come after the body they lie on. Parts with a literal colour ignore the tint k. The
// table is built on the first call and kept; a new icon needs just an entry here to be found by
// drawIcon and isKnownIcon.
const std::map<std::string, IconFn>& icons() {
    static const std::map<std::string, IconFn> table = {
        {"music",
         [](Canvas& c, float x, float y, float s, RGBA k) {
             disc(c, x - 0.2f * s, y + 0.24f * s, 0.13f * s, k);
             disc(c, x + 0.24f * s, y + 0.16f * s, 0.13f * s, k);
             // The stems stand at the right edge of the note heads: the left head ends at -0.2 +
             // 0.13 = -0.07, the stem is centred on -0.08. The thicker beam then joins the two
             // stem tops.
             seg(c, {x - 0.08f * s, y + 0.24f * s}, {x - 0.08f * s, y - 0.28f * s}, 0.04f * s, k);
             seg(c, {x + 0.36f * s, y + 0.16f * s}, {x + 0.36f * s, y - 0.36f * s}, 0.04f * s, k);
             seg(c, {x - 0.08f * s, y - 0.28f * s}, {x + 0.36f * s, y - 0.36f * s}, 0.07f * s, k);
         }},
        {"mute",
         [](Canvas& c, float x, float y, float s, RGBA k) {
             // Looks up the music icon when it is drawn, not while the table is being built, so
             // the table is complete by then. The faded note keeps the red stroke dominant.
             icons().at("music")(c, x, y, s, withAlpha(k, k.a * 0.55f));
             seg(c, {x - 0.38f * s, y - 0.38f * s}, {x + 0.38f * s, y + 0.38f * s}, 0.06f * s,
                 RGBA{0.9f, 0.15f, 0.15f, 1});
         }},
        {"pause",
         [](Canvas& c, float x, float y, float s, RGBA k) {
             box(c, x - 0.14f * s, y, 0.07f * s, 0.26f * s, 0.04f * s, k);
             box(c, x + 0.14f * s, y, 0.07f * s, 0.26f * s, 0.04f * s, k);
         }},
        {"play",
         [](Canvas& c, float x, float y, float s, RGBA k) {
             // The corners average to x - 0.03 s, so the triangle looks centred although its box
             // reaches further to the right.
             poly(c, {{x - 0.2f * s, y - 0.3f * s}, {x + 0.3f * s, y}, {x - 0.2f * s, y + 0.3f * s}}, k);
         }},
        {"back",
         [](Canvas& c, float x, float y, float s, RGBA k) {
             // The shaft ends inside the head, which spans -0.35 to -0.1, so no gap shows between
             // the two.
             seg(c, {x - 0.15f * s, y}, {x + 0.3f * s, y}, 0.07f * s, k);
             arrowHead(c, {x - 0.35f * s, y}, -1, 0, 0.25f * s, k);
         }},
        {"close",
         [](Canvas& c, float x, float y, float s, RGBA k) {
             seg(c, {x - 0.25f * s, y - 0.25f * s}, {x + 0.25f * s, y + 0.25f * s}, 0.075f * s, k);
             seg(c, {x + 0.25f * s, y - 0.25f * s}, {x - 0.25f * s, y + 0.25f * s}, 0.075f * s, k);
         }},
        {"check",
         [](Canvas& c, float x, float y, float s, RGBA k) {
             seg(c, {x - 0.28f * s, y}, {x - 0.08f * s, y + 0.22f * s}, 0.075f * s, k);
             seg(c, {x - 0.08f * s, y + 0.22f * s}, {x + 0.3f * s, y - 0.24f * s}, 0.075f * s, k);
         }},
        {"bomb",
         [](Canvas& c, float x, float y, float s, RGBA k) {
             disc(c, x - 0.06f * s, y + 0.08f * s, 0.28f * s, k);
             disc(c, x - 0.14f * s, y - 0.02f * s, 0.07f * s, RGBA{1, 1, 1, 0.6f});
             seg(c, {x + 0.12f * s, y - 0.14f * s}, {x + 0.24f * s, y - 0.28f * s}, 0.05f * s, k);
             poly(c, starPoints(x + 0.3f * s, y - 0.34f * s, 0.13f * s, 0.05f * s, 5),
                  RGBA{1, 0.8f, 0.1f, 1});
         }},
        {"undo",
         [](Canvas& c, float x, float y, float s, RGBA k) {
             // The arc starts at the left, passes over the top and ends a little below the right
             // side. The head continues its left end downwards, so moving the arc's centre or
             // radius means moving the head too.
             arc(c, x, y + 0.05f * s, 0.24f * s, kPi, 2 * kPi + 0.35f, 0.065f * s, k);
             arrowHead(c, {x - 0.24f * s, y + 0.3f * s}, 0, 1, 0.18f * s, k);
         }},
        {"cycle",
         [](Canvas& c, float x, float y, float s, RGBA k) {
             // The second arc and head are the first pair turned by half a circle: the angles
             // differ by pi and the offsets and directions have opposite signs. Change both pairs
             // together.
             arc(c, x, y, 0.26f * s, kPi + 0.3f, 2 * kPi - 0.2f, 0.06f * s, k);
             arrowHead(c, {x + 0.27f * s, y + 0.14f * s}, 0.2f, 0.98f, 0.17f * s, k);
             arc(c, x, y, 0.26f * s, 0.3f, kPi - 0.2f, 0.06f * s, k);
             arrowHead(c, {x - 0.27f * s, y - 0.14f * s}, -0.2f, -0.98f, 0.17f * s, k);
         }},
        {"bulb",
         [](Canvas& c, float x, float y, float s, RGBA k) {
             disc(c, x, y - 0.08f * s, 0.25f * s, k);
             box(c, x, y + 0.22f * s, 0.12f * s, 0.1f * s, 0.03f * s, k);
             seg(c, {x - 0.08f * s, y + 0.36f * s}, {x + 0.08f * s, y + 0.36f * s}, 0.035f * s, k);
             disc(c, x - 0.09f * s, y - 0.16f * s, 0.07f * s, RGBA{1, 1, 1, 0.7f});
         }},
        {"flag",
         [](Canvas& c, float x, float y, float s, RGBA k) {
             seg(c, {x - 0.22f * s, y - 0.36f * s}, {x - 0.22f * s, y + 0.38f * s}, 0.045f * s, k);
             poly(c, {{x - 0.2f * s, y - 0.36f * s}, {x + 0.32f * s, y - 0.18f * s}, {x - 0.2f * s, y}}, k);
         }},
        {"lock",
         [](Canvas& c, float x, float y, float s, RGBA k) {
             // The legs stand at ±0.16, the radius of the shackle's arc, and continue its ends
             // downwards. They stop at +0.02 while the body begins at 0.14 - 0.2 = -0.06, so they
             // run into it.
             arc(c, x, y - 0.08f * s, 0.16f * s, kPi, 2 * kPi, 0.05f * s, k);
             seg(c, {x - 0.16f * s, y - 0.08f * s}, {x - 0.16f * s, y + 0.02f * s}, 0.05f * s, k);
             seg(c, {x + 0.16f * s, y - 0.08f * s}, {x + 0.16f * s, y + 0.02f * s}, 0.05f * s, k);
             box(c, x, y + 0.14f * s, 0.26f * s, 0.2f * s, 0.05f * s, k);
             disc(c, x, y + 0.12f * s, 0.05f * s, RGBA{0, 0, 0, 0.45f});
         }},
        {"home",
         [](Canvas& c, float x, float y, float s, RGBA k) {
             poly(c, {{x, y - 0.36f * s}, {x + 0.36f * s, y - 0.02f * s}, {x - 0.36f * s, y - 0.02f * s}}, k);
             box(c, x, y + 0.16f * s, 0.25f * s, 0.2f * s, 0.02f * s, k);
         }},
        {"star", [](Canvas& c, float x, float y, float s,
                    RGBA k) { poly(c, starPoints(x, y, 0.4f * s, 0.17f * s, 5), k); }},
        {"clock",
         [](Canvas& c, float x, float y, float s, RGBA k) {
             arc(c, x, y, 0.3f * s, 0, 2 * kPi, 0.055f * s, k);
             seg(c, {x, y}, {x, y - 0.2f * s}, 0.045f * s, k);
             seg(c, {x, y}, {x + 0.14f * s, y + 0.06f * s}, 0.045f * s, k);
         }},
        {"foot",
         [](Canvas& c, float x, float y, float s, RGBA k) {
             // two footprints, left one lower: a sole and a heel each
             for (int side = -1; side <= 1; side += 2) {
                 float fx = x + side * 0.17f * s, fy = y + (side < 0 ? 0.08f : -0.08f) * s;
                 box(c, fx, fy - 0.1f * s, 0.12f * s, 0.18f * s, 0.12f * s, k);
                 box(c, fx, fy + 0.2f * s, 0.09f * s, 0.08f * s, 0.08f * s, k);
             }
         }},
        {"wand",
         [](Canvas& c, float x, float y, float s, RGBA k) {
             seg(c, {x - 0.28f * s, y + 0.3f * s}, {x + 0.1f * s, y - 0.08f * s}, 0.06f * s, k);
             poly(c, starPoints(x + 0.18f * s, y - 0.18f * s, 0.2f * s, 0.08f * s, 5),
                  RGBA{1, 0.85f, 0.2f, 1});
         }},
        {"palette",
         [](Canvas& c, float x, float y, float s, RGBA k) {
             disc(c, x, y, 0.34f * s, k);
             const RGBA dots[4] = {
                 {0.9f, 0.25f, 0.3f, 1}, {0.3f, 0.75f, 0.3f, 1}, {0.3f, 0.5f, 0.95f, 1}, {1, 0.8f, 0.2f, 1}};
             for (int i = 0; i < 4; ++i) {
                 // Places the dots at about -162, -86, -11 and 65 degrees on a ring of 0.19 s. The
                 // steps of about 76 degrees leave a wider gap at the lower left of the disc.
                 float a = -kPi * 0.9f + i * kPi * 0.42f;
                 disc(c, x + 0.19f * s * std::cos(a), y + 0.19f * s * std::sin(a), 0.075f * s, dots[i]);
             }
         }},
        {"plus",
         [](Canvas& c, float x, float y, float s, RGBA k) {
             seg(c, {x - 0.28f * s, y}, {x + 0.28f * s, y}, 0.08f * s, k);
             seg(c, {x, y - 0.28f * s}, {x, y + 0.28f * s}, 0.08f * s, k);
         }},
        {"grid",
         [](Canvas& c, float x, float y, float s, RGBA k) {
             for (int i = -1; i <= 1; ++i)
                 for (int j = -1; j <= 1; ++j)
                     box(c, x + i * 0.22f * s, y + j * 0.22f * s, 0.09f * s, 0.09f * s, 0.03f * s, k);
         }},
        {"eraser",
         [](Canvas& c, float x, float y, float s, RGBA k) {
             // a tilted block: the rubber end in a lighter tint, with a line it leaves behind
             auto corner = [&](float u, float v) {
                 // Turns block coordinates (u along, v across) by -0.6 radians, about 34 degrees.
                 // With y growing downwards this raises the right end: (0.34, 0) lands near (0.28,
                 // -0.19).
                 const float a = -0.6f;
                 return Pt{x + (u * std::cos(a) - v * std::sin(a)) * s,
                           y + (u * std::sin(a) + v * std::cos(a)) * s};
             };
             poly(
                 c,
                 {corner(-0.34f, -0.14f), corner(0.34f, -0.14f), corner(0.34f, 0.14f), corner(-0.34f, 0.14f)},
                 k);
             // Painted over the lower left end of the full block, from -0.34 to -0.06, so the two
             // parts share their outer edge. It covers 0.28 of the 0.68 length.
             poly(c,
                  {corner(-0.34f, -0.14f), corner(-0.06f, -0.14f), corner(-0.06f, 0.14f),
                   corner(-0.34f, 0.14f)},
                  RGBA{1, 0.62f, 0.7f, 1});
             seg(c, {x - 0.36f * s, y + 0.36f * s}, {x + 0.1f * s, y + 0.36f * s}, 0.03f * s, k);
         }},
        {"info",
         [](Canvas& c, float x, float y, float s, RGBA k) {
             disc(c, x, y - 0.24f * s, 0.07f * s, k);
             box(c, x, y + 0.1f * s, 0.065f * s, 0.22f * s, 0.03f * s, k);
         }},
        {"tiles",
         [](Canvas& c, float x, float y, float s, RGBA k) {
             // The faded tile goes first, so the full-strength one lies over it where they
             // overlap.
             box(c, x - 0.12f * s, y - 0.12f * s, 0.2f * s, 0.2f * s, 0.05f * s, withAlpha(k, k.a * 0.6f));
             box(c, x + 0.12f * s, y + 0.12f * s, 0.2f * s, 0.2f * s, 0.05f * s, k);
         }},
        {"tetro",
         [](Canvas& c, float x, float y, float s, RGBA k) {
             float q = 0.2f * s;
             // Three cells in a row and one above the middle. The pitch of 1.05 q leaves a thin
             // gap between cells, and the shift of q / 2 downwards centres the two rows on y.
             for (Pt p : {Pt{-1, 0}, Pt{0, 0}, Pt{1, 0}, Pt{0, -1}})
                 box(c, x + p.x * q * 1.05f, y + q * 0.5f + p.y * q * 1.05f, q / 2, q / 2, q * 0.12f, k);
         }},
        {"blocks",
         [](Canvas& c, float x, float y, float s, RGBA k) {
             box(c, x - 0.12f * s, y - 0.16f * s, 0.24f * s, 0.1f * s, 0.03f * s, withAlpha(k, k.a * 0.6f));
             box(c, x - 0.28f * s, y + 0.12f * s, 0.08f * s, 0.2f * s, 0.03f * s, withAlpha(k, k.a * 0.6f));
             box(c, x + 0.02f * s, y + 0.12f * s, 0.18f * s, 0.1f * s, 0.03f * s, k);
             arrowHead(c, {x + 0.42f * s, y + 0.12f * s}, 1, 0, 0.18f * s, k);
         }},
        {"link",
         [](Canvas& c, float x, float y, float s, RGBA k) {
             seg(c, {x - 0.26f * s, y + 0.22f * s}, {x - 0.26f * s, y - 0.2f * s}, 0.07f * s, k);
             seg(c, {x - 0.26f * s, y - 0.2f * s}, {x + 0.26f * s, y - 0.2f * s}, 0.07f * s, k);
             seg(c, {x + 0.26f * s, y - 0.2f * s}, {x + 0.26f * s, y + 0.22f * s}, 0.07f * s, k);
             disc(c, x - 0.26f * s, y + 0.24f * s, 0.13f * s, k);
             disc(c, x + 0.26f * s, y + 0.24f * s, 0.13f * s, k);
         }},
        {"slide",
         [](Canvas& c, float x, float y, float s, RGBA k) {
             for (int i = -1; i <= 1; ++i)
                 for (int j = -1; j <= 1; ++j)
                     if (i != 1 || j != 1)
                         box(c, x + i * 0.24f * s, y + j * 0.24f * s, 0.1f * s, 0.1f * s, 0.03f * s, k);
             // The loop above leaves out the lower right cell, so eight tiles remain and this
             // small arrow points right in the hole.
             arrowHead(c, {x + 0.34f * s, y + 0.24f * s}, 1, 0, 0.1f * s, withAlpha(k, k.a * 0.7f));
         }},
        {"coin",
         [](Canvas& c, float x, float y, float s, RGBA k) {
             disc(c, x, y, 0.34f * s, k);
             arc(c, x, y, 0.25f * s, 0, 2 * kPi, 0.03f * s, RGBA{1, 1, 1, 0.6f});
         }},
    };
    return table;
}

// ---- styles ------------------------------------------------------------------------------------

void gradientStyle(const Entry& e, Canvas& c, TextPainter& text) {
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    RGBA top = color(e, "color", RGBA{0.35f, 0.65f, 0.95f, 1});
    RGBA bottom = color(e, "color2", shade(top, 0.6f));
    // The constant negative distance means inside everywhere, so the whole canvas is covered; only
    // the colour depends on the position.
    c.fill(
        0, 0, w, h, [](float, float) { return -1.0f; },
        [&](float, float y) { return mix(top, bottom, y / h); });
    Lcg rng{hashText(e.path)};
    std::string deco = e.option("deco", "bubbles");
    float unit = std::min(w, h);
    if (deco == "bubbles") {
        for (int i = 0; i < 22; ++i) {
            // Position and radius use up random values in a fixed order, x, y, then r, and the
            // alpha takes a fourth. Reordering them moves the bubbles of existing pictures.
            float x = rng.next() * w, y = rng.next() * h, r = unit * (0.03f + rng.next() * 0.12f);
            disc(c, x, y, r, RGBA{1, 1, 1, 0.05f + rng.next() * 0.07f});
        }
    } else if (deco == "stars") {
        for (int i = 0; i < 60; ++i) {
            float x = rng.next() * w, y = rng.next() * h, r = unit * (0.006f + rng.next() * 0.018f);
            poly(c, starPoints(x, y, r * 2.2f, r * 0.8f, 4, rng.next()),
                 RGBA{1, 1, 0.9f, 0.25f + rng.next() * 0.5f});
        }
    } else if (deco == "grid") {
        // Lines start one step in from the edge. A 720 × 1280 canvas has a step of 60, so the
        // vertical lines run from 60 to 660, each 3 pixels wide.
        float step = unit / 12;
        RGBA line{1, 1, 1, 0.06f};
        for (float x = step; x < w; x += step) box(c, x, h / 2, 1.5f, h / 2, 0, line);
        for (float y = step; y < h; y += step) box(c, w / 2, y, w / 2, 1.5f, 0, line);
    } else if (deco == "hills") {
        for (int layer = 0; layer < 2; ++layer) {
            // The second layer lies lower (0.89 h against 0.82 h) and is darker, and it is painted
            // last, so it reads as the nearer hill. Each layer takes one random value as the start
            // of its wave.
            float base = h * (0.82f + layer * 0.07f), amp = h * 0.04f, phase = rng.next() * 6;
            RGBA col = withAlpha(shade(bottom, layer ? 0.8f : 1.15f), 0.55f);
            // The value is the wave's height line minus y, so everything below the crest counts as
            // inside. The area starts two amplitudes above the base line, which leaves room for
            // the crest at one.
            c.fill(
                0, base - amp * 2, w, h,
                [&](float x, float y) { return (base + amp * std::sin(x / w * 6.28f * 1.5f + phase)) - y; },
                [&](float, float) { return col; });
        }
    }
    caption(e, c, text, w / 2, static_cast<float>(e.number("texty", 0.5)) * h, w * 0.9f, h * 0.12f, bottom);
}

void dimStyle(const Entry& e, Canvas& c, TextPainter& text) {
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    RGBA col = color(e, "color", RGBA{0, 0, 0, 0.6f});
    // Covers the canvas evenly; the transparency comes from the colour's own alpha, 0.6 black by
    // default.
    c.fillAll([](float, float) { return -1.0f; }, col);
    float ty = static_cast<float>(e.number("texty", 0.3)) * h;
    // The caption's default outline derives from a fixed dark blue, not from the veil colour, so a
    // changed "color" does not alter it.
    caption(e, c, text, w / 2, ty, w * 0.8f, h * 0.08f, RGBA{0.2f, 0.2f, 0.3f, 1});
}

void panelStyle(const Entry& e, Canvas& c, TextPainter& text) {
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    RGBA base = mainColor(e, RGBA{1, 0.96f, 0.86f, 1});
    RGBA base2 = color(e, "color2", shade(base, 0.9f));
    RGBA border = color(e, "border", RGBA{0.93f, 0.56f, 0.2f, 1});
    // The 3 pixel margin holds the shadow, which is the same outline moved down by 2 and so still
    // ends a pixel above the bottom edge.
    float m = 3, r = static_cast<float>(e.number("radius", std::min(w, h) * 0.08f));
    float bw = static_cast<float>(e.number("frame", std::max(4.0f, std::min(w, h) * 0.025f)));
    auto outer = [&](float x, float y) { return sdRoundRect(x, y, w / 2, h / 2, w / 2 - m, h / 2 - m, r); };
    // soft shadow, border, body
    c.fill(
        0, 0, w, h, [&](float x, float y) { return outer(x, y - 2); },
        [&](float, float) {
            return RGBA{0, 0, 0, 0.25f};
        });
    // The frame is filled as a full shape and the body is laid over it; what stays visible around
    // the body is the border. The order of these fills therefore matters.
    c.fill(0, 0, w, h, outer,
           [&](float, float y) { return mix(shade(border, 1.15f), shade(border, 0.85f), y / h); });
    auto body = [&](float x, float y) {
        return sdRoundRect(x, y, w / 2, h / 2, w / 2 - m - bw, h / 2 - m - bw, std::max(1.0f, r - bw));
    };
    c.fill(0, 0, w, h, body, [&](float, float y) { return mix(base, base2, y / h); });
    // thin highlight line inside the border
    c.fill(
        0, 0, w, h, [&](float x, float y) { return std::fabs(body(x, y) + bw * 0.6f) - 1.0f; },
        [&](float, float) {
            return RGBA{1, 1, 1, 0.35f};
        });
    // The key's presence switches the inner field on, so its colour is read only then. "width"
    // here means how far the field is set in from the frame.
    if (e.options.count("inner")) {
        RGBA inner = color(e, "inner", shade(base, 0.85f));
        float in = static_cast<float>(e.number("width", std::min(w, h) * 0.06f));
        c.fill(
            0, 0, w, h,
            [&](float x, float y) {
                return sdRoundRect(x, y, w / 2, h / 2, w / 2 - m - bw - in, h / 2 - m - bw - in, r * 0.6f);
            },
            [&](float, float) { return inner; });
    }
    std::string pos = e.option("textpos", "top");
    if (!e.option("text").empty()) {
        if (pos == "top") {
            // A ribbon across the top edge carries the title.
            float rw = w * 0.62f, rh = std::min(h * 0.16f, 90.0f), ry = m + bw + rh * 0.7f;
            // The ribbon takes "iconcolor" and falls back to the border colour. For a 400 × 600
            // panel with default frame, rh is capped at 90 and ry is 3 + 10 + 63 = 76, so the
            // ribbon begins at y = 31, below the border.
            RGBA rib = color(e, "iconcolor", border);
            box(c, w / 2, ry, rw / 2, rh / 2, rh * 0.3f, rib);
            caption(e, c, text, w / 2, ry, rw * 0.9f, rh * 0.8f, rib);
        } else {
            // A "textpos" other than "top" puts the text in the middle without a ribbon.
            caption(e, c, text, w / 2, h / 2, w * 0.85f, h * 0.3f, shade(border, 0.8f));
        }
    }
}

// Builds the button in layers: rim, dark plate, shaded face, gloss, then the content, and a lock
// over everything. All layers are placed from top and bottom, so a pressed button moves as one
// piece. Content is chosen in order: icon with text, icon alone, text at a given place, centred
// text.
void buttonStyle(const Entry& e, Canvas& c, TextPainter& text) {
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    bool pressed = e.flag("pressed");
    RGBA base = mainColor(e);
    float m = 2, rim = h * 0.07f;
    float r = static_cast<float>(e.number("radius", h * 0.42f));
    // Pressing moves the face down by the rim's height without resizing it. At h = 100 the rim is
    // 7: the face spans 2 to 91 when released and 9 to 98 when pressed.
    float top = m + (pressed ? rim : 0), bottom = h - m - (pressed ? 0 : rim);
    float cy = (top + bottom) / 2, hh = (bottom - top) / 2;
    RGBA dark = color(e, "border", shade(base, 0.62f));
    if (!pressed) box(c, w / 2, cy + rim, w / 2 - m, hh, r, dark);  // the 3D rim under the face
    // The dark plate fills the whole face; the lighter face below is set in by bw, which leaves
    // the plate visible as a border.
    c.fill(
        0, 0, w, h, [&](float x, float y) { return sdRoundRect(x, y, w / 2, cy, w / 2 - m, hh, r); },
        [&](float, float) { return dark; });
    float bw = std::max(2.0f, h * 0.04f);
    RGBA light = color(e, "color2", shade(base, 1.25f));
    c.fill(
        0, 0, w, h,
        [&](float x, float y) { return sdRoundRect(x, y, w / 2, cy, w / 2 - m - bw, hh - bw, r - bw); },
        [&](float, float y) { return mix(light, base, std::clamp((y - top) / (2 * hh), 0.0f, 1.0f)); });
    // gloss on the upper half
    c.fill(
        0, 0, w, h,
        [&](float x, float y) {
            return sdRoundRect(x, y, w / 2, top + bw + hh * 0.32f, w / 2 - m - bw - hh * 0.25f, hh * 0.26f,
                               hh * 0.26f);
        },
        [&](float, float) {
            return RGBA{1, 1, 1, 0.22f};
        });
    std::string icon = e.option("icon");
    bool hasText = !e.option("text").empty();
    RGBA ic = color(e, "iconcolor", RGBA{1, 1, 1, 1});
    if (!icon.empty() && hasText) {
        float s = hh * 1.5f;
        drawIcon(c, icon, m + bw + hh * 1.1f, cy, s, ic);
        // The icon is centred 1.1 hh from the border and is 1.5 hh wide, so it ends at 1.85 hh and
        // the text area starts just after it. The caption is centred in what remains.
        float left = m + bw + hh * 1.9f;
        caption(e, c, text, (left + w - m - bw - hh * 0.4f) / 2, cy, w - left - hh * 0.6f, hh * 1.3f, base);
    } else if (!icon.empty()) {
        drawIcon(c, icon, w / 2, cy, std::min(w * 0.8f, hh * 1.7f), ic);
    } else if (e.options.count("textx") || e.options.count("texty")) {
        float tx = static_cast<float>(e.number("textx", 0.5)) * w;
        float ty = top + static_cast<float>(e.number("texty", 0.5)) * 2 * hh;
        // Twice the distance to the nearer border, so centred text cannot cross it. At w = 200 and
        // h = 100 with textx 0.25, tx is 50 and the distances are 44 and 144, which gives 88.
        float room = 2 * std::min(tx - m - bw, w - m - bw - tx);
        caption(e, c, text, tx, ty, room, hh * 1.0f, base);
    } else {
        caption(e, c, text, w / 2, cy, w - 2 * (m + bw + r * 0.5f), hh * 1.35f, base);
    }
    if (e.flag("locked")) drawIcon(c, "lock", w * 0.8f, cy - hh * 0.35f, hh * 0.9f, RGBA{1, 1, 1, 0.9f});
}

void circleStyle(const Entry& e, Canvas& c, TextPainter& text) {
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    bool pressed = e.flag("pressed");
    RGBA base = mainColor(e);
    // The radius leaves 2 pixels of margin for the shadow, drawn 2 lower. On a 64 pixel square r
    // is 30 and the shadow ends exactly at 64. When pressed, the disc drops by 1.5 and the shadow
    // lies directly under it.
    float r = std::min(w, h) / 2 - 2, cx = w / 2, cy = h / 2 + (pressed ? 1.5f : 0);
    RGBA dark = color(e, "border", shade(base, 0.6f));
    disc(c, cx, cy + (pressed ? 0 : 2), r, RGBA{0, 0, 0, 0.25f});
    disc(c, cx, cy, r, dark);
    float bw = std::max(2.0f, r * 0.08f);
    RGBA light = color(e, "color2", shade(base, 1.3f));
    c.fill(
        0, 0, w, h, [&](float x, float y) { return sdCircle(x, y, cx, cy, r - bw); },
        [&](float, float y) { return mix(light, base, std::clamp((y - cy + r) / (2 * r), 0.0f, 1.0f)); });
    c.fill(
        0, 0, w, h,
        [&](float x, float y) {
            return sdRoundRect(x, y, cx, cy - r * 0.45f, r * 0.55f, r * 0.28f, r * 0.28f);
        },
        [&](float, float) {
            return RGBA{1, 1, 1, 0.2f};
        });
    // A warm light fading from alpha 0.7 at the centre to nothing at about 77 % of the radius,
    // where 1 - 1.3 d reaches zero. It lies over the gloss but under the icon and the text.
    if (e.flag("glow")) {
        c.fill(
            0, 0, w, h, [&](float x, float y) { return sdCircle(x, y, cx, cy, r - bw); },
            [&](float x, float y) {
                float d = len2d(x - cx, y - cy) / r;
                return RGBA{1, 1, 0.85f, 0.7f * std::max(0.0f, 1 - d * 1.3f)};
            });
    }
    std::string icon = e.option("icon");
    // Icon and caption share the centre and both are drawn when both are given, unlike on a
    // button, which sets them side by side.
    if (!icon.empty()) drawIcon(c, icon, cx, cy, r * 1.35f, color(e, "iconcolor", RGBA{1, 1, 1, 1}));
    caption(e, c, text, cx, cy, r * 1.5f, r * 1.1f, base);
}

void tileStyle(const Entry& e, Canvas& c, TextPainter& text) {
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    RGBA base = mainColor(e, RGBA{0.95f, 0.75f, 0.35f, 1});
    float r = static_cast<float>(e.number("radius", std::min(w, h) * 0.16f));
    float m = 1.5f, bev = std::max(2.0f, std::min(w, h) * 0.06f);
    RGBA dark = color(e, "border", shade(base, 0.7f));
    // The dark plate shows wherever the lighter face does not cover it. The face is shifted up by
    // 0.4 bev, which makes the lower lip thicker: on a 100 pixel tile it shows 3.6 pixels at the
    // top and sides and 8.4 at the bottom.
    box(c, w / 2, h / 2, w / 2 - m, h / 2 - m, r, dark);
    RGBA light = color(e, "color2", shade(base, 1.15f));
    c.fill(
        0, 0, w, h,
        [&](float x, float y) {
            return sdRoundRect(x, y, w / 2, h / 2 - bev * 0.4f, w / 2 - m - bev * 0.6f, h / 2 - m - bev,
                               std::max(1.0f, r - bev));
        },
        [&](float, float y) { return mix(light, base, y / h); });
    std::string icon = e.option("icon");
    // The icon can move up or down through "icony", a fraction of the height, which leaves room
    // for a caption placed with "texty".
    float iy = static_cast<float>(e.number("icony", 0.5)) * h;
    if (!icon.empty())
        drawIcon(c, icon, w / 2, iy, std::min(w, h) * 0.7f, color(e, "iconcolor", RGBA{1, 1, 1, 0.9f}));
    // Giving "texty", even as 0.5, also selects a wider and lower text area: 0.3 of the height in
    // place of 0.55.
    if (e.options.count("texty"))
        caption(e, c, text, w / 2, static_cast<float>(e.number("texty", 0.5)) * h, w * 0.86f, h * 0.3f, base);
    else
        caption(e, c, text, w / 2, h / 2, w * 0.8f, h * 0.55f, base);
    // A small lock in the corner keeps a level number on the tile readable.
    if (e.flag("locked"))
        drawIcon(c, "lock", w * 0.8f, h * 0.27f, std::min(w, h) * 0.3f, RGBA{1, 1, 1, 0.9f});
}

void starStyle(const Entry& e, Canvas& c, TextPainter& text) {
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    RGBA base = mainColor(e, RGBA{1, 0.8f, 0.2f, 1});
    int n = static_cast<int>(e.number("points", 5));
    float outer = std::min(w, h) / 2 - 2, cx = w / 2, cy = h / 2 + outer * 0.06f;
    // The ratio of inner to outer radius sets how deep the notches are. Both stars below use the
    // same ratio, so the border follows the shape.
    float innerRatio = n == 5 ? 0.47f : 0.42f;
    auto shape = starPoints(cx, cy, outer, outer * innerRatio, n);
    RGBA dark = color(e, "border", shade(base, 0.65f));
    // Subtracting 1 from the distance grows the star by a pixel, which also softens its points.
    // The inner star at 86 % is painted over it and leaves the dark edge.
    c.fillSolid(
        0, 0, w, h, [&](float x, float y) { return sdPolygon(x, y, shape) - 1.0f; }, dark);
    auto inner = starPoints(cx, cy, outer * 0.86f, outer * 0.86f * innerRatio, n);
    RGBA light = color(e, "color2", shade(base, 1.35f));
    c.fill(
        0, 0, w, h, [&](float x, float y) { return sdPolygon(x, y, inner); },
        [&](float x, float y) {
            // Distance from a point up and to the left of the centre, so the light seems to come
            // from there. The blend reaches the plain base colour at d of about 0.77.
            float d = len2d(x - cx + outer * 0.2f, y - cy + outer * 0.25f) / outer;
            return mix(light, base, std::clamp(d * 1.3f, 0.0f, 1.0f));
        });
    caption(e, c, text, cx, cy, outer, outer * 0.6f, base);
}

void iconStyle(const Entry& e, Canvas& c, TextPainter&) {
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    RGBA col = mainColor(e, RGBA{1, 1, 1, 1});
    float s = std::min(w, h);
    RGBA edge = color(e, "outline", RGBA{0, 0, 0, 0});
    std::string icon = e.option("icon", "star");
    // The outline is the icon itself drawn eight times in the edge colour, shifted by 3 % of the
    // size in steps of 45 degrees; at 100 pixels that is 3 pixels each way. The real icon must
    // come last to cover the middle. A fully transparent edge skips the work.
    if (edge.a > 0) {
        for (int k = 0; k < 8; ++k) {
            float a = k * kPi / 4;
            drawIcon(c, icon, w / 2 + std::cos(a) * s * 0.03f, h / 2 + std::sin(a) * s * 0.03f, s, edge);
        }
    }
    drawIcon(c, icon, w / 2, h / 2, s, col);
}

void labelStyle(const Entry& e, Canvas& c, TextPainter& text) {
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    RGBA base = mainColor(e, RGBA{1, 0.55f, 0.15f, 1});
    std::string shape = e.option("shape", "none");
    // The shape and icon branches below change these two, and the single text call at the end uses
    // the result.
    float tx = w / 2, maxW = w * 0.94f;
    if (shape == "ribbon") {
        RGBA dark = shade(base, 0.7f);
        // Two dark tails with a notch cut into their outer ends. They reach in to 0.14 w while the
        // band starts at 0.1 w, so the band painted afterwards hides the joints; the tails also
        // hang lower, to 0.92 h against 0.86 h.
        poly(c,
             {{2, h * 0.3f},
              {w * 0.14f, h * 0.3f},
              {w * 0.14f, h * 0.92f},
              {2, h * 0.92f},
              {w * 0.06f, h * 0.61f}},
             dark);
        poly(c,
             {{w - 2, h * 0.3f},
              {w * 0.86f, h * 0.3f},
              {w * 0.86f, h * 0.92f},
              {w - 2, h * 0.92f},
              {w * 0.94f, h * 0.61f}},
             dark);
        box(c, w / 2, h * 0.5f, w * 0.4f, h * 0.36f, h * 0.1f, base);
        box(c, w / 2, h * 0.36f, w * 0.38f, h * 0.1f, h * 0.08f, RGBA{1, 1, 1, 0.2f});
        maxW = w * 0.74f;
    } else if (shape == "plate") {
        box(c, w / 2, h / 2, w / 2 - 2, h / 2 - 2, h * 0.45f, withAlpha(base, 0.85f));
        maxW = w * 0.86f;
    }
    std::string icon = e.option("icon");
    if (!icon.empty()) {
        float s = h * 0.9f;
        // The icon stands at the left and the text is centred in the rest. For 300 × 100, s is 90,
        // the icon's centre 49.5, tx 199.5 and maxW 192, so the text stays between 103.5 and
        // 295.5.
        drawIcon(c, icon, s * 0.55f, h / 2, s, color(e, "iconcolor", base));
        tx = (s * 1.1f + w) / 2;
        maxW = w - s * 1.2f;
    }
    std::string t = e.option("text");
    if (t.empty()) return;
    TextStyle st;
    st.size = static_cast<float>(e.number("textsize", h * 0.7f));
    // Without a shape the text itself carries the main colour and gets a white outline. On a
    // ribbon or plate that colour is already the background, so the text turns white with a dark
    // outline.
    st.color = color(e, "textcolor", shape == "none" ? base : RGBA{1, 1, 1, 1});
    st.outline = color(e, "outline", shape == "none" ? RGBA{1, 1, 1, 1} : shade(base, 0.45f));
    st.outlineWidth = std::max(2.0f, st.size / 11.0f);
    st.bold = true;
    text.draw(c, t, tx, h / 2, maxW, h * 0.92f, st);
}

void badgeStyle(const Entry& e, Canvas& c, TextPainter& text) {
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    RGBA base = mainColor(e, RGBA{0.9f, 0.15f, 0.2f, 1});
    float r = std::min(w, h) / 2 - 1;
    // The full disc is the border; the coloured disc at 82 % of the radius is painted over it and
    // leaves a ring.
    disc(c, w / 2, h / 2, r, color(e, "border", RGBA{1, 1, 1, 1}));
    c.fill(
        0, 0, w, h, [&](float x, float y) { return sdCircle(x, y, w / 2, h / 2, r * 0.82f); },
        [&](float, float y) { return mix(shade(base, 1.25f), base, y / h); });
    // The corners of this text area are about 0.92 r from the centre, so even a caption that fills
    // it stays on the disc.
    caption(e, c, text, w / 2, h / 2, r * 1.4f, r * 1.2f, base);
}

void barStyle(const Entry& e, Canvas& c, TextPainter&) {
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    RGBA base = mainColor(e, RGBA{0.35f, 0.8f, 0.25f, 1});
    // A radius of half the inner height makes both ends fully round.
    float r = h / 2 - 1;
    c.fill(
        0, 0, w, h,
        [&](float x, float y) { return sdRoundRect(x, y, w / 2, h / 2, w / 2 - 1, h / 2 - 1, r); },
        [&](float, float y) { return mix(shade(base, 1.3f), shade(base, 0.85f), y / h); });
    // The gloss covers just the straight part between the round ends: on a 200 × 20 bar r is 9, so
    // it runs from 9 to 191.
    box(c, w / 2, h * 0.32f, w / 2 - r, h * 0.12f, h * 0.1f, RGBA{1, 1, 1, 0.35f});
}

void ballStyle(const Entry& e, Canvas& c, TextPainter&) {
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    RGBA base = mainColor(e, RGBA{0.9f, 0.2f, 0.2f, 1});
    float r = std::min(w, h) / 2 - 1, cx = w / 2, cy = h / 2;
    c.fill(
        0, 0, w, h, [&](float x, float y) { return sdCircle(x, y, cx, cy, r); },
        [&](float x, float y) {
            // Shading starts at a point up and to the left. The far rim is about 1.5 r from it, so
            // d gets to 0.93 there and the darkest shade is nearly reached.
            float d = len2d(x - (cx - r * 0.35f), y - (cy - r * 0.35f)) / (r * 1.6f);
            return mix(shade(base, 1.45f), shade(base, 0.7f), std::clamp(d, 0.0f, 1.0f));
        });
    disc(c, cx - r * 0.35f, cy - r * 0.4f, r * 0.18f, RGBA{1, 1, 1, 0.65f});
}

void pipeStyle(const Entry& e, Canvas& c, TextPainter&) {
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    RGBA base = mainColor(e, RGBA{0.9f, 0.2f, 0.2f, 1});
    // "width" is the pipe's thickness as a fraction of the shorter side. The default on a 100
    // pixel tile gives 34 pixels, so half is 17.
    float half = static_cast<float>(e.number("width", 0.34)) * std::min(w, h) / 2;
    std::string shape = e.option("shape", "straight");
    Pt centre{w / 2, h / 2};
    std::vector<std::pair<Pt, Pt>> parts;
    if (shape == "straight") {
        // The line runs past both edges by half the thickness, from -17 to 117 on a 100 pixel
        // tile. Its ends fall outside the canvas and the pipe is cut straight at the edge, so
        // neighbouring tiles join.
        parts.push_back({{w / 2, -half}, {w / 2, h + half}});
    } else if (shape == "corner") {
        // Both parts meet at the centre and leave through the top and the right edge; other bends
        // have to come from turning the picture.
        parts.push_back({{w / 2, -half}, centre});
        parts.push_back({centre, {w + half, h / 2}});
    } else {  // end: from the centre to the bottom edge
        parts.push_back({centre, {w / 2, h + half}});
    }
    // The smallest distance joins the parts into one shape, so a translucent colour is not laid on
    // twice where they meet. The core line uses the same function: adding 0.6 of half the
    // thickness shrinks the shape to a thin strip along its middle.
    auto sdf = [&](float x, float y) {
        float d = 1e9f;
        for (auto& [a, b] : parts) d = std::min(d, sdSegment(x, y, a, b, half));
        return d;
    };
    c.fill(0, 0, w, h, sdf, [&](float, float) { return base; });
    // a lighter core line gives the pipe some depth
    c.fill(
        0, 0, w, h, [&](float x, float y) { return sdf(x, y) + half * 0.6f; },
        [&](float, float) {
            return RGBA{1, 1, 1, 0.25f};
        });
}

void squareStyle(const Entry& e, Canvas& c, TextPainter&) {
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    RGBA base = mainColor(e, RGBA{0.9f, 0.2f, 0.2f, 0.35f});
    // Replaces the alpha that came with the colour, but only if the option is present; otherwise a
    // colour's own alpha stays.
    if (e.options.count("alpha")) base.a = static_cast<float>(e.number("alpha", 0.35));
    float r = static_cast<float>(e.number("radius", 0));
    box(c, w / 2, h / 2, w / 2, h / 2, r, base);
}

void gridStyle(const Entry& e, Canvas& c, TextPainter&) {
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    RGBA base = mainColor(e, RGBA{0.16f, 0.2f, 0.32f, 0.92f});
    RGBA cell = color(e, "color2", RGBA{1, 1, 1, 0.08f});
    // At least one cell, because the count divides the cell size below.
    int n = std::max(1, static_cast<int>(e.number("cells", 5)));
    float m = 4, r = std::min(w, h) * 0.03f;
    box(c, w / 2, h / 2, w / 2 - 1, h / 2 - 1, r, color(e, "border", RGBA{1, 1, 1, 0.5f}));
    box(c, w / 2, h / 2, w / 2 - m, h / 2 - m, r, base);
    // Cells share the space inside the 4 pixel margin. A 308 pixel board with 5 cells has a pitch
    // of 60, and the 2 pixels taken off each side leave squares of 56 with gaps of 4.
    float pw = (w - 2 * m) / n, ph = (h - 2 * m) / n;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            box(c, m + pw * (i + 0.5f), m + ph * (j + 0.5f), pw / 2 - 2, ph / 2 - 2, std::min(pw, ph) * 0.1f,
                ((i + j) % 2) ? cell : withAlpha(cell, cell.a * 1.6f));
}

void raysStyle(const Entry& e, Canvas& c, TextPainter&) {
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    RGBA base = mainColor(e, RGBA{1, 0.95f, 0.6f, 1});
    float cx = w / 2, cy = h / 2, R = std::min(w, h) / 2;
    int n = static_cast<int>(e.number("points", 12));
    c.fill(
        0, 0, w, h, [&](float x, float y) { return len2d(x - cx, y - cy) - R; },
        [&](float x, float y) {
            float a = std::atan2(y - cy, x - cx);
            // The sine is positive n times in a turn, so 12 points give 12 bright rays with 12
            // faint ones between them. A whole number of points makes the pattern close where
            // atan2 jumps from pi to -pi.
            float s = std::sin(a * n);
            float d = len2d(x - cx, y - cy) / R;
            // Full strength up to 20 % of the radius, then a steady fall. A bright ray has alpha
            // 0.375 at d = 0.7 and still 0.15 at the rim.
            float alpha = (s > 0 ? 0.75f : 0.18f) * std::clamp(1.2f - d, 0.0f, 1.0f);
            return withAlpha(base, alpha * base.a);
        });
}

void dropStyle(const Entry& e, Canvas& c, TextPainter&) {
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    RGBA base = mainColor(e, RGBA{0.45f, 0.75f, 1, 0.95f});
    // The radius is limited by width and height, which leaves room for the tip above, and the
    // circle sits 2 pixels over the bottom edge.
    float r = std::min(w * 0.42f, h * 0.3f), cx = w / 2, cy = h - r - 2;
    // The lower corners lie 0.99 r from the circle's centre, just inside it, so the sides of the
    // tip run into the round part without a step.
    std::vector<Pt> tip = {{cx, 2}, {cx + r * 0.93f, cy - r * 0.35f}, {cx - r * 0.93f, cy - r * 0.35f}};
    auto sdf = [&](float x, float y) { return std::min(sdCircle(x, y, cx, cy, r), sdPolygon(x, y, tip)); };
    c.fill(0, 0, w, h, sdf, [&](float, float y) { return mix(shade(base, 1.35f), base, y / h); });
    disc(c, cx - r * 0.35f, cy - r * 0.3f, r * 0.2f, RGBA{1, 1, 1, 0.7f});
}

void faceStyle(const Entry& e, Canvas& c, TextPainter&) {
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    RGBA base = mainColor(e, RGBA{1, 0.8f, 0.3f, 1});
    bool animal = e.option("shape") == "animal";
    // An animal's head is smaller and sits lower, which makes room for the ears inside the
    // picture.
    float r = std::min(w, h) * (animal ? 0.38f : 0.46f), cx = w / 2, cy = h / 2 + (animal ? r * 0.18f : 0);
    RGBA dark = shade(base, 0.6f);
    if (animal) {
        // s is -1 for the left and 1 for the right side, and every x offset is multiplied by it.
        // The ears come before the head, so the disc covers their inner corners.
        for (int s = -1; s <= 1; s += 2) {
            poly(c,
                 {{cx + s * r * 0.95f, cy - r * 1.25f},
                  {cx + s * r * 0.25f, cy - r * 0.8f},
                  {cx + s * r * 0.95f, cy - r * 0.35f}},
                 dark);
            poly(c,
                 {{cx + s * r * 0.85f, cy - r * 1.05f},
                  {cx + s * r * 0.4f, cy - r * 0.78f},
                  {cx + s * r * 0.85f, cy - r * 0.5f}},
                 RGBA{1, 0.7f, 0.75f, 1});
        }
    }
    disc(c, cx, cy, r, dark);
    c.fill(
        0, 0, w, h, [&](float x, float y) { return sdCircle(x, y, cx, cy, r * 0.93f); },
        [&](float, float y) { return mix(shade(base, 1.2f), base, (y - cy + r) / (2 * r)); });
    bool sad = e.option("mood", "happy") == "sad";
    RGBA ink{0.2f, 0.12f, 0.1f, 1};
    for (int s = -1; s <= 1; s += 2) {
        if (sad) {
            seg(c, {cx + s * r * 0.5f, cy - r * 0.25f}, {cx + s * r * 0.2f, cy - r * 0.12f}, r * 0.06f, ink);
        } else {
            disc(c, cx + s * r * 0.35f, cy - r * 0.15f, r * 0.11f, ink);
            // The white glint must follow the dark eye it lies on. It is moved slightly up and
            // towards the middle of the face.
            disc(c, cx + s * r * 0.32f, cy - r * 0.19f, r * 0.04f, RGBA{1, 1, 1, 1});
        }
        disc(c, cx + s * r * 0.55f, cy + r * 0.2f, r * 0.12f, RGBA{1, 0.45f, 0.45f, 0.45f});
    }
    // A sad mouth uses the upper half of a ring whose centre is low in the face, a happy one the
    // lower half of a ring centred higher. Taking 0.5 radians off each end keeps the mouth from
    // becoming a full half circle.
    if (sad)
        arc(c, cx, cy + r * 0.55f, r * 0.28f, kPi + 0.5f, 2 * kPi - 0.5f, r * 0.05f, ink);
    else
        arc(c, cx, cy + r * 0.1f, r * 0.35f, 0.5f, kPi - 0.5f, r * 0.06f, ink);
}

void personStyle(const Entry& e, Canvas& c, TextPainter&) {
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    RGBA body = mainColor(e, RGBA{0.25f, 0.55f, 0.95f, 1});
    RGBA hair = color(e, "hair", RGBA{0.3f, 0.18f, 0.1f, 1});
    RGBA skin{1, 0.85f, 0.7f, 1};
    bool woman = e.option("shape") == "woman";
    float s = std::min(w, h), cx = w / 2;
    float headR = s * 0.2f, headY = h * 0.36f;
    // Long hair is painted first, so the body and the head cover its middle and it shows only
    // around them.
    if (woman) box(c, cx, headY + headR * 0.5f, headR * 1.15f, headR * 1.25f, headR, hair);
    // The body's centre is its half height above the bottom edge, so it ends flush with the
    // picture. On a 100 pixel square it spans 60 to 100, below a head that ends at 56.
    box(c, cx, h - s * 0.2f, s * 0.32f, s * 0.2f, s * 0.16f, body);
    disc(c, cx, headY, headR, skin);
    c.fillSolid(
        0, 0, w, h,
        [&](float x, float y) {
            // The larger of two distances keeps only what is inside both: a circle slightly bigger
            // than the head, and the area above the forehead line. The result is a cap of hair,
            // which must be painted after the head.
            return std::max(sdCircle(x, y, cx, headY - headR * 0.1f, headR * 1.05f),
                            y - (headY - headR * 0.35f));
        },
        hair);
    for (int k = -1; k <= 1; k += 2)
        disc(c, cx + k * headR * 0.4f, headY + headR * 0.1f, headR * 0.1f, RGBA{0.15f, 0.1f, 0.1f, 1});
    arc(c, cx, headY + headR * 0.3f, headR * 0.3f, 0.6f, kPi - 0.6f, headR * 0.06f,
        RGBA{0.7f, 0.25f, 0.25f, 1});
    if (woman)
        poly(c, starPoints(cx + headR * 0.8f, headY - headR * 0.8f, headR * 0.4f, headR * 0.18f, 5),
             RGBA{1, 0.4f, 0.6f, 1});
}

void markerStyle(const Entry& e, Canvas& c, TextPainter& text) {
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    RGBA base = mainColor(e, RGBA{0.95f, 0.3f, 0.3f, 1});
    std::string shape = e.option("shape", "pin");
    if (shape == "pin") {
        // The circle touches y = 2 at the top, which leaves room for the outline of 1.5 pixels
        // added below.
        float r = std::min(w * 0.45f, h * 0.32f), cx = w / 2, cy = r + 2;
        // The upper corners lie about 0.97 r from the centre, just inside the circle, so the point
        // grows out of it without a gap.
        std::vector<Pt> tip = {{cx - r * 0.8f, cy + r * 0.55f}, {cx + r * 0.8f, cy + r * 0.55f}, {cx, h - 2}};
        auto sdf = [&](float x, float y) {
            return std::min(sdCircle(x, y, cx, cy, r), sdPolygon(x, y, tip));
        };
        // The grown, darker shape goes first and the pin itself covers all but its rim.
        c.fillSolid(
            0, 0, w, h, [&](float x, float y) { return sdf(x, y) - 1.5f; }, shade(base, 0.6f));
        c.fill(0, 0, w, h, sdf, [&](float, float y) { return mix(shade(base, 1.3f), base, y / h); });
        disc(c, cx, cy, r * 0.42f, RGBA{1, 1, 1, 1});
    } else if (shape == "arrow") {
        poly(c, {{w * 0.1f, h * 0.45f}, {w * 0.9f, h * 0.45f}, {w / 2, h - 2}}, base);
        // The shaft reaches down to 0.47 h and the head starts at 0.45 h, so they overlap a
        // little.
        box(c, w / 2, h * 0.25f, w * 0.2f, h * 0.22f, w * 0.05f, base);
    } else {  // ribbon tag, e.g. "NEW"
        poly(c, {{2, 2}, {w - 2, 2}, {w - 2, h * 0.8f}, {w / 2, h - 2}, {2, h * 0.8f}}, shade(base, 0.7f));
        // The same outline set in by 3 pixels at the top and sides leaves the darker shape as an
        // edge. Any shape other than pin and arrow ends here, and only this one shows a caption.
        poly(c, {{5, 5}, {w - 5, 5}, {w - 5, h * 0.76f}, {w / 2, h - 6}, {5, h * 0.76f}}, base);
        caption(e, c, text, w / 2, h * 0.4f, w * 0.85f, h * 0.5f, base);
    }
}

void particleStyle(const Entry& e, Canvas& c, TextPainter&) {
    float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    RGBA base = mainColor(e, RGBA{1, 1, 1, 1});
    float R = std::min(w, h) / 2, cx = w / 2, cy = h / 2;
    c.fill(
        0, 0, w, h, [&](float x, float y) { return len2d(x - cx, y - cy) - R; },
        [&](float x, float y) {
            float d = len2d(x - cx, y - cy) / R;
            // A soft glow fading outwards: half way to the rim about a third of the alpha is left.
            // The lower limit of 0 matters because a negative number has no real power with a
            // fractional exponent.
            return withAlpha(base, base.a * std::pow(std::max(0.0f, 1 - d), 1.6f));
        });
    // The star's alpha is fixed at 0.9, so its core stays bright even if the given colour is
    // faint.
    poly(c, starPoints(cx, cy, R * 0.7f, R * 0.3f, 5), withAlpha(base, 0.9f));
}

// The one list of styles: isKnownStyle, styleNames and drawPicture all read it, so a new style is
// complete once it is entered here. Built on first use.
const std::map<std::string, StyleFn>& styles() {
    static const std::map<std::string, StyleFn> table = {
        {"gradient", gradientStyle}, {"dim", dimStyle},       {"panel", panelStyle},
        {"button", buttonStyle},     {"circle", circleStyle}, {"tile", tileStyle},
        {"star", starStyle},         {"icon", iconStyle},     {"label", labelStyle},
        {"badge", badgeStyle},       {"bar", barStyle},       {"ball", ballStyle},
        {"pipe", pipeStyle},         {"square", squareStyle}, {"grid", gridStyle},
        {"rays", raysStyle},         {"drop", dropStyle},     {"face", faceStyle},
        {"person", personStyle},     {"marker", markerStyle}, {"particle", particleStyle},
    };
    return table;
}

}  // namespace

bool isKnownStyle(const std::string& style) {
    return styles().count(style) != 0;
}

// Filled once from the style table and then shared by reference. The names are in alphabetical
// order because the table is a sorted map.
const std::vector<std::string>& styleNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const auto& kv : styles()) v.push_back(kv.first);
        return v;
    }();
    return names;
}

bool isKnownIcon(const std::string& icon) {
    return icons().count(icon) != 0;
}

// A name that is not in the table draws nothing and reports nothing; isKnownIcon is the way to
// find a misspelled one beforehand.
void drawIcon(Canvas& c, const std::string& name, float cx, float cy, float size, RGBA color) {
    auto it = icons().find(name);
    if (it != icons().end()) it->second(c, cx, cy, size, color);
}

void drawPicture(const Entry& e, Canvas& canvas, TextPainter& text) {
    // An unknown style is passed over without a message, and the labels are still drawn. Labels
    // come after the style so that they lie on top of it.
    auto it = styles().find(e.style);
    if (it != styles().end()) it->second(e, canvas, text);
    // labels="text@fx,fy;…": extra words at fractions of the picture (x from the left, y from the top).
    std::string list = e.option("labels");
    float w = static_cast<float>(canvas.width()), h = static_cast<float>(canvas.height());
    TextStyle st;
    st.size = static_cast<float>(e.number("labelsize", std::min(w, h) * 0.08f));
    st.color = parseColor(e.option("labelcolor"), RGBA{0.45f, 0.25f, 0.1f, 1});
    st.shadow = false;
    st.bold = true;
    for (size_t at = 0; at < list.size();) {
        size_t semi = list.find(';', at);
        std::string item = list.substr(at, semi == std::string::npos ? std::string::npos : semi - at);
        // Moved on before the checks, so that an item skipped by continue cannot be read again for
        // ever. A last item without a semicolon ends the loop.
        at = semi == std::string::npos ? list.size() : semi + 1;
        auto atSign = item.rfind('@');
        auto comma = item.rfind(',');
        if (atSign == std::string::npos || comma == std::string::npos || comma < atSign) continue;
        float fx = std::strtof(item.c_str() + atSign + 1, nullptr);
        float fy = std::strtof(item.c_str() + comma + 1, nullptr);
        text.draw(canvas, item.substr(0, atSign), fx * w, fy * h, w * 0.9f, st.size * 3, st);
    }
}

namespace {

// Where the glyphs of an atlas land when each is drawn in the middle of a cell: the union of their visible
// boxes, relative to the cell, and the widest ink box.
struct GlyphBounds {
    // Inclusive pixel positions, with (0, 0) at the cell's top left corner; a negative x0 or y0
    // means that a glyph sticks out there.
    int x0, y0, x1, y1;
    int widest;
};

GlyphBounds measureGlyphs(const Entry& e, TextPainter& text, const std::string& chars, const TextStyle& st) {
    // Starts inside out, so the first visible pixel sets the box. If no glyph leaves a mark it
    // stays this way, and both fit tests in drawAtlas pass.
    GlyphBounds b{e.width, e.height, -e.width, -e.height, 0};
    for (char ch : chars) {
        // A canvas of three by three cells with the glyph in the middle one, so that spilling over
        // is seen and not cut off. In a cell 40 wide, canvas column 38 becomes -2, two pixels too
        // far left. The huge size limits keep the text from being fitted to a box while it is
        // being measured.
        Canvas c(e.width * 3, e.height * 3);
        text.draw(c, std::string(1, ch), e.width * 1.5f, e.height * 1.5f, 1e6f, 1e6f, st);
        int inkX0 = c.width(), inkX1 = -1;
        for (int y = 0; y < c.height(); ++y)
            for (int x = 0; x < c.width(); ++x) {
                const float a = c.at(x, y).a;
                // Two thresholds: nearly everything visible counts for the cell's limits, but only
                // pixels more than half opaque count as ink for the width, so soft edges do not
                // make a glyph look wider.
                if (a > 0.05f) {
                    b.x0 = std::min(b.x0, x - e.width), b.x1 = std::max(b.x1, x - e.width);
                    b.y0 = std::min(b.y0, y - e.height), b.y1 = std::max(b.y1, y - e.height);
                }
                if (a > 0.5f) inkX0 = std::min(inkX0, x), inkX1 = std::max(inkX1, x);
            }
        // A glyph without ink gives a negative width here and so leaves the maximum alone.
        b.widest = std::max(b.widest, inkX1 - inkX0 + 1);
    }
    return b;
}

}  // namespace

// Draws the characters side by side, one cell each, with a shared size and stretch. Both are found
// by trial: measureGlyphs draws the whole set for each candidate, first for the height, then for
// the width at that height. Each byte of "chars" is one glyph, so the option must use single-byte
// characters.
void drawAtlas(const Entry& e, Canvas& canvas, TextPainter& text) {
    std::string chars = e.option("chars", "0123456789");
    TextStyle st;
    st.color = parseColor(e.option("color"), RGBA{1, 1, 1, 1});
    st.outline = parseColor(e.option("outline"), RGBA{0, 0, 0, 0});
    st.outlineWidth = std::max(1.5f, e.height / 14.0f);
    // The shadow follows the outline: a plain atlas without a visible outline gets neither.
    st.shadow = st.outline.a > 0;
    st.bold = true;
    // One size and one width for every glyph, so the digits line up: as tall as the cell allows with
    // only the faint edge of the outline at its border, then stretched or condensed so the widest fills
    // most of the cell width, leaving narrow gaps, so digits read as one number.
    auto fitsDown = [&](int px) {
        // Each trial leaves its size in st, so the chosen one has to be set again after the
        // search.
        st.size = static_cast<float>(px);
        const GlyphBounds b = measureGlyphs(e, text, chars, st);
        return b.y0 >= 0 && b.y1 <= e.height - 1;
    };
    int lo = 6, hi = e.height * 2;
    while (lo < hi) {
        // Finds the largest size that fits. Rounding the middle up makes lo advance when the two
        // are neighbours; rounding down would repeat the same step for ever. For a cell 40 high
        // the first trial is (6 + 80 + 1) / 2 = 43. If none fits, 6 remains.
        const int mid = (lo + hi + 1) / 2;
        fitsDown(mid) ? lo = mid : hi = mid - 1;
    }
    st.size = static_cast<float>(lo);
    // 88 % of the cell, but at least 2 pixels less than its width: 40 gives 35, while 10 gives 8
    // because 9 would leave too little.
    const int widest = std::min(e.width - 2, static_cast<int>(std::lround(e.width * 0.88f)));
    auto fitsAcross = [&](float stretch) {
        st.stretch = stretch;
        const GlyphBounds b = measureGlyphs(e, text, chars, st);
        return b.x0 >= 0 && b.x1 <= e.width - 1 && b.widest <= widest;
    };
    float narrow = 0.5f, wide = 1.6f;
    // If the widest stretch already fits, both limits become equal and the loop below does not
    // run.
    if (fitsAcross(wide)) narrow = wide;
    // Ten halvings narrow the range of 1.1 down to about 0.001. narrow holds the largest stretch
    // that passed, or the starting 0.5 if none did.
    for (int i = 0; i < 10 && narrow < wide; ++i) {
        const float mid = (narrow + wide) / 2;
        fitsAcross(mid) ? narrow = mid : wide = mid;
    }
    // The last trial may have been one that failed, so the accepted value is put back before
    // drawing.
    st.stretch = narrow;
    for (size_t i = 0; i < chars.size(); ++i) {
        // The middle of cell i: with cells 40 wide, the third glyph is centred at 100. The glyph's
        // place in "chars" is therefore its place in the strip.
        float cx = e.width * (i + 0.5f);
        text.draw(canvas, std::string(1, chars[i]), cx, e.height / 2.0f, 1e6f, 1e6f, st);
    }
}

}  // namespace assetgen
