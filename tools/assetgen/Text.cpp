// FreeType text layout and the outline/shadow compositing of captions.
#include "tools/assetgen/Text.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <vector>

namespace assetgen {

// Turns a UTF-8 caption into code points, lays them out with FreeType as one coverage mask and
// blends that mask onto a canvas as shadow, outline and fill. A painter owns one FreeType library
// and one face; size and transform are set on that shared face again for every layout. Drawing
// first measures at the wanted size, lays out once more if the text overflows its box, thickens
// the mask where asked and then centres its inked part. Coverage runs from 0 to 1 in all masks,
// and colour enters only at the blending step.
std::u32string decodeUtf8(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // A stray continuation byte or a sequence cut off by the end of the string costs one byte
        // and gives one U+FFFD, so the loop always moves forward and never reads past the end.
        if (len == 0 || i + len > s.size()) {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        // The shift leaves only the payload bits of the lead byte. For C3 A9 the length is 2, C3 &
        // 1F gives 3, and the next byte makes (3 << 6) | 29 hex = E9, the letter é.
        char32_t cp = len == 1 ? c : c & (0x7F >> len);
        bool good = true;
        for (int k = 1; k < len; ++k) {
            unsigned char d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) good = false;
            cp = (cp << 6) | (d & 0x3F);
        }
        out += good ? cp : U'\uFFFD';
        // After a bad continuation byte only the lead byte is skipped, so a valid character
        // starting inside the broken sequence is still decoded.
        i += good ? len : 1;
    }
    return out;
}

TextPainter::TextPainter(const std::string& fontFile) {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) {
        error_ = "FreeType cannot start";
        return;
    }
    // Stored before the font is opened, so the destructor also frees the library when opening the
    // font fails.
    library_ = lib;
    FT_Face face = nullptr;
    if (FT_New_Face(lib, fontFile.c_str(), 0, &face) != 0) {
        error_ = "cannot open font " + fontFile;
        return;
    }
    face_ = face;
}

TextPainter::~TextPainter() {
    // The face belongs to the library and must be released before it.
    if (face_) FT_Done_Face(static_cast<FT_Face>(face_));
    if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

namespace {

struct Mask {
    int w = 0, h = 0;
    std::vector<float> a;
    // Reads outside the mask count as no coverage.
    float get(int x, int y) const { return (x < 0 || y < 0 || x >= w || y >= h) ? 0.0f : a[y * w + x]; }
};

// Lays out the lines at pixel size px into a coverage mask with a margin.
// The box of the pixels with ink; false when there are none.
bool inkBox(const Mask& m, int& bx0, int& by0, int& bx1, int& by1) {
    // The box starts inverted and its far edges are inclusive; without ink bx1 stays -1, which is
    // what the result tests.
    bx0 = m.w, by0 = m.h, bx1 = -1, by1 = -1;
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x)
            if (m.a[y * m.w + x] > 0.02f) {
                bx0 = std::min(bx0, x), by0 = std::min(by0, y), bx1 = std::max(bx1, x),
                by1 = std::max(by1, y);
            }
    return bx1 >= 0;
}

// Works in two passes: the first sums the advances to size the mask, the second renders each line
// centred in the widest one. Width and height are returned without the margin.
Mask layout(FT_Face face, const std::vector<std::u32string>& lines, int px, float stretch, int margin,
            float& width, float& height) {
    FT_Set_Pixel_Sizes(face, 0, px);
    // The matrix is 16.16 fixed point, so a stretch of 1.25 becomes 0x14000. FreeType applies it
    // to the advances too, so the measured widths are already stretched.
    FT_Matrix scale{static_cast<FT_Fixed>(std::lround(stretch * 0x10000)), 0, 0, 0x10000};
    // The transform stays on the face between calls, so a stretch of 1 has to clear it.
    FT_Set_Transform(face, stretch == 1 ? nullptr : &scale, nullptr);
    // FreeType gives metrics and advances in 1/64 pixel.
    float lineH = face->size->metrics.height / 64.0f;
    float asc = face->size->metrics.ascender / 64.0f;
    std::vector<float> widths;
    width = 0;
    for (const auto& line : lines) {
        float w = 0;
        for (char32_t cp : line)
            if (FT_Load_Char(face, cp, FT_LOAD_DEFAULT) == 0) w += face->glyph->advance.x / 64.0f;
        widths.push_back(w);
        width = std::max(width, w);
    }
    height = lineH * lines.size();
    Mask m;
    m.w = static_cast<int>(std::ceil(width)) + margin * 2;
    m.h = static_cast<int>(std::ceil(height)) + margin * 2;
    m.a.assign(static_cast<size_t>(m.w) * m.h, 0.0f);
    for (size_t li = 0; li < lines.size(); ++li) {
        float pen = margin + (width - widths[li]) / 2;
        float base = margin + asc + lineH * li;
        for (char32_t cp : lines[li]) {
            if (FT_Load_Char(face, cp, FT_LOAD_RENDER) != 0) continue;
            FT_GlyphSlot g = face->glyph;
            int gx = static_cast<int>(std::lround(pen)) + g->bitmap_left;
            // bitmap_top counts upwards from the baseline while mask rows grow downwards, hence
            // the subtraction.
            int gy = static_cast<int>(std::lround(base)) - g->bitmap_top;
            for (unsigned y = 0; y < g->bitmap.rows; ++y)
                for (unsigned x = 0; x < g->bitmap.width; ++x) {
                    int tx = gx + static_cast<int>(x), ty = gy + static_cast<int>(y);
                    if (tx < 0 || ty < 0 || tx >= m.w || ty >= m.h) continue;
                    float v = g->bitmap.buffer[y * g->bitmap.pitch + x] / 255.0f;
                    float& d = m.a[ty * m.w + tx];
                    // Taking the maximum keeps overlapping glyphs from erasing each other or
                    // exceeding full coverage.
                    d = std::max(d, v);
                }
            pen += g->advance.x / 64.0f;
        }
    }
    return m;
}

// Each pixel takes the strongest weighted coverage within radius r. The result keeps the size of
// m, so growth beyond its margin is cut off.
Mask dilate(const Mask& m, float r) {
    Mask out = m;
    int ir = static_cast<int>(std::ceil(r));
    struct Tap {
        int dx, dy;
        float weight;
    };
    std::vector<Tap> taps;  // the disc, with a soft edge
    for (int dy = -ir; dy <= ir; ++dy)
        for (int dx = -ir; dx <= ir; ++dx) {
            float dist = std::sqrt(static_cast<float>(dx * dx + dy * dy));
            // With r = 0.6 the centre weighs 1, the four direct neighbours 0.1 and the diagonals
            // nothing.
            float weight = std::clamp(r + 0.5f - dist, 0.0f, 1.0f);
            if (weight > 0) taps.push_back({dx, dy, weight});
        }
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x) {
            float best = 0;
            for (const Tap& t : taps) {
                int sx = x + t.dx, sy = y + t.dy;
                if (sx < 0 || sy < 0 || sx >= m.w || sy >= m.h) continue;
                best = std::max(best, m.a[sy * m.w + sx] * t.weight);
                if (best >= 1) break;
            }
            out.a[y * m.w + x] = best;
        }
    return out;
}

}  // namespace

void TextPainter::draw(Canvas& canvas, const std::string& text, float cx, float cy, float maxW, float maxH,
                       const TextStyle& style) {
    if (!face_ || text.empty()) return;
    FT_Face face = static_cast<FT_Face>(face_);
    std::vector<std::u32string> lines(1);
    std::u32string all = decodeUtf8(text);
    for (size_t i = 0; i < all.size(); ++i) {
        // A backslash followed by the letter n breaks the line just like a real newline.
        if (all[i] == U'\n' || (all[i] == U'\\' && i + 1 < all.size() && all[i + 1] == U'n')) {
            if (all[i] == U'\\') ++i;
            lines.emplace_back();
        } else {
            lines.back() += all[i];
        }
    }
    float ow = style.outline.a > 0 ? style.outlineWidth : 0;
    // Text taller than its box is shrunk to fit below, and none is taller than the picture: starting there
    // keeps the first layout small.
    const float tallest = std::min(maxH, static_cast<float>(std::max(canvas.width(), canvas.height())));
    // The upper bound is kept at 6 or more because std::clamp needs its low bound not to exceed
    // its high one.
    int px = static_cast<int>(std::clamp(style.size, 6.0f, std::max(6.0f, tallest)));
    float w = 0, h = 0;
    int margin = static_cast<int>(std::ceil(ow)) + 4;
    Mask m = layout(face, lines, px, style.stretch, margin, w, h);
    // The outline takes ow on both sides, so the text gets what is left. At 40 px, a 300 px wide
    // line in a 150 px box with a 3 px outline gives 144 / 300 = 0.48 and a new size of 19.
    float fit = std::min({1.0f, (maxW - 2 * ow) / std::max(w, 1.0f), (maxH - 2 * ow) / std::max(h, 1.0f)});
    if (fit < 0.999f) {
        // The floor of 6 px wins over the box, so text in a very small box can still stick out.
        px = std::max(6, static_cast<int>(px * fit));
        m = layout(face, lines, px, style.stretch, margin, w, h);
    }
    if (style.bold) m = dilate(m, std::max(0.6f, px / 40.0f));
    // Centre the ink, not the line box, so digits and captions sit in the middle of their cell.
    int bx0, by0, bx1, by1;
    // Text made only of spaces leaves no ink and so no box to centre.
    if (!inkBox(m, bx0, by0, bx1, by1)) return;
    // The + 1 accounts for the inclusive far edge: ink in columns 10 to 19 has its centre at 15.
    float left = cx - (bx0 + bx1 + 1) / 2.0f, top = cy - (by0 + by1 + 1) / 2.0f;
    int ox = static_cast<int>(std::lround(left)), oy = static_cast<int>(std::lround(top));
    if (ow > 0) {
        // The outline mask has the same size as m, so both share the offset ox, oy. Shadow,
        // outline and fill must be blended in this order, as each covers part of the one before.
        Mask o = dilate(m, ow);
        if (style.shadow) {
            int sh = std::max(1, px / 16);
            RGBA sc = withAlpha(shade(style.outline, 0.5f), 0.45f * style.outline.a);
            for (int y = 0; y < o.h; ++y)
                for (int x = 0; x < o.w; ++x) canvas.blend(ox + x, oy + y + sh, sc, o.get(x, y));
        }
        for (int y = 0; y < o.h; ++y)
            for (int x = 0; x < o.w; ++x) canvas.blend(ox + x, oy + y, style.outline, o.get(x, y));
    } else if (style.shadow) {
        // Without an outline the shadow is cast by the letters themselves.
        int sh = std::max(1, px / 18);
        for (int y = 0; y < m.h; ++y)
            for (int x = 0; x < m.w; ++x) canvas.blend(ox + x, oy + y + sh, RGBA{0, 0, 0, 0.3f}, m.get(x, y));
    }
    for (int y = 0; y < m.h; ++y) {
        // A light top-to-bottom sheen keeps large captions from looking flat.
        float t = m.h > 1 ? static_cast<float>(y) / (m.h - 1) : 0;
        RGBA c = mix(shade(style.color, 1.12f), shade(style.color, 0.93f), t);
        // The fill keeps the alpha of the style, whatever the colour mixing made of it.
        c.a = style.color.a;
        for (int x = 0; x < m.w; ++x) canvas.blend(ox + x, oy + y, c, m.get(x, y));
    }
}

}  // namespace assetgen
