// The canvas drawing of the node tree: the engine works out every transform in output pixels, the page
// draws (library_web_window.js). Pictures are decoded here, synchronously, so a picture is there in the
// first frame that draws it.
#include "engine/web/WebRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

// PNG decoding from memory by the stb_image that comes with the compiler's package, kept private here.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Weverything"
#if __has_include(<stb_image.h>)
#include <stb_image.h>
#else
#include "/usr/share/emscripten/third_party/stb_image.h"
#endif
#pragma clang diagnostic pop

extern "C" {
void ph_web_frame_begin(int shot, int w, int h);
void ph_web_frame_end();
int ph_web_picture_add(const unsigned char* rgba, int w, int h);
void ph_web_picture_drop(int id);
void ph_web_draw_picture(int id, float a, float b, float c, float d, float e, float f, float sx, float sy,
                         float sw, float sh, uint32_t rgba, int additive);
void ph_web_draw_squares(int id, float a, float b, float c, float d, const void* squares, int n,
                         int additive);
void ph_web_fill_rect(float a, float b, float c, float d, float e, float f, float x, float y, float w,
                      float h, uint32_t rgba);
void ph_web_fill_gradient(float a, float b, float c, float d, float e, float f, float x, float y, float w,
                          float h, float x0, float y0, float x1, float y1, uint32_t from, uint32_t to);
void ph_web_draw_path(float a, float b, float c, float d, float e, float f, const float* points, int n,
                      int closed, uint32_t fill, float width, uint32_t stroke, int round);
void ph_web_fill_circle(float a, float b, float c, float d, float e, float f, float x, float y, float r,
                        uint32_t rgba);
void ph_web_draw_text(const char* text, int px, float a, float b, float c, float d, float e, float f, float w,
                      float h, uint32_t rgba, int align);
void ph_web_push_clip(int x, int y, int w, int h);
void ph_web_pop_clip();
}

namespace ph {

namespace {

uint32_t packed(Color4B c) {
    return uint32_t{c.r} << 24 | uint32_t{c.g} << 16 | uint32_t{c.b} << 8 | c.a;
}
uint32_t packed(Color4F c) {
    auto q = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return packed(Color4B{q(c.r), q(c.g), q(c.b), q(c.a)});
}
// Turns by whole quarters carry rounding noise (cos 90° is not 0 in floats); such entries count as 0.
Affine snapped(const Affine& w) {
    Affine s = w;
    const float eps = 1e-5f * (std::fabs(w.a) + std::fabs(w.b) + std::fabs(w.c) + std::fabs(w.d));
    for (float* v : {&s.a, &s.b, &s.c, &s.d})
        if (std::fabs(*v) < eps) *v = 0;
    return s;
}
float scaleOf(const Affine& w) {
    return std::sqrt(std::fabs(w.a * w.d - w.b * w.c));
}
bool upright(const Affine& m) {
    return m.b == 0 && m.c == 0;
}

struct PageSquare {
    float x, y, size;
    uint32_t tint;
};
static_assert(sizeof(PageSquare) == 16);

}  // namespace

std::optional<DecodedPicture> decodePng(const std::string& bytes, std::string* why) {
    if (bytes.size() > static_cast<size_t>(INT32_MAX)) {
        if (why) *why = "too large";
        return std::nullopt;
    }
    int w = 0, h = 0, n = 0;
    stbi_uc* px = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                        static_cast<int>(bytes.size()), &w, &h, &n, 4);
    if (!px) {
        if (why) *why = stbi_failure_reason() ? stbi_failure_reason() : "not a picture";
        return std::nullopt;
    }
    DecodedPicture pic;
    pic.width = w;
    pic.height = h;
    pic.rgba.assign(px, px + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(px);
    return pic;
}

Affine WebRenderer::outputOf(const Viewport& v, const Affine& world) {
    const Affine view{v.scale, 0, 0, -v.scale, v.offsetX, v.offsetY + v.design.height * v.scale};
    return view * world;
}

Affine WebRenderer::pictureToOutput(const Affine& o, Size box, Rect src, bool flipX, bool flipY, bool snap) {
    const float sw = src.size.width, sh = src.size.height;
    // Picture pixels (x right, y down from the top-left) into the box (y up).
    const Affine local{flipX ? -box.width / sw : box.width / sw,
                       0,
                       0,
                       flipY ? box.height / sh : -box.height / sh,
                       flipX ? box.width : 0,
                       flipY ? 0 : box.height};
    Affine m = o * local;
    const bool quarter = m.a == 0 && m.d == 0;
    if (snap && (upright(m) || quarter)) {
        // Whole output pixels at the edges (also turned by quarters): neighbouring tiles meet without a seam.
        const float x0 = std::round(m.tx), y0 = std::round(m.ty);
        const float x1 = std::round(m.tx + m.a * sw + m.c * sh), y1 = std::round(m.ty + m.b * sw + m.d * sh);
        if (x0 != x1 && y0 != y1) {
            // The picture's x axis runs along the output's x (upright) or y (quarter turn).
            if (quarter) {
                m.b = (y1 - y0) / sw;
                m.c = (x1 - x0) / sh;
            } else {
                m.a = (x1 - x0) / sw;
                m.d = (y1 - y0) / sh;
            }
            m.tx = x0;
            m.ty = y0;
        }
    }
    return m;
}

void WebRenderer::begin(const Viewport& v, bool shot) {
    view_ = v;
    clips_ = 0;
    additive_ = false;
    ph_web_frame_begin(shot ? 1 : 0, v.outW, v.outH);
    const void* scene = SceneDirector::getInstance().getRunningScene();
    if (scene != scene_) {
        scene_ = scene;
        trimAtEnd_ = true;
    }
    ++frame_;
}

void WebRenderer::end() {
    ph_web_frame_end();
    clips_ = 0;
    if (!trimAtEnd_) return;
    trimAtEnd_ = false;
    // A new scene's first frame: what neither it nor the frame before drew goes (decoded again if needed).
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        Picture& p = it->second;
        if (p.missing || p.used + 1 >= frame_) {
            ++it;
            continue;
        }
        if (p.id >= 0) ph_web_picture_drop(p.id);
        it = pictures_.erase(it);
    }
}

size_t WebRenderer::cachedPictures() const {
    return static_cast<size_t>(
        std::count_if(pictures_.begin(), pictures_.end(), [](const auto& e) { return e.second.id >= 0; }));
}

WebRenderer::Picture* WebRenderer::picture(const std::string& name) {
    auto it = pictures_.find(name);
    if (it == pictures_.end()) it = pictures_.emplace(name, Picture{}).first;
    Picture& p = it->second;
    p.used = frame_;
    if (p.missing || p.id >= 0) return &p;
    std::optional<std::string> bytes = FileUtils::getInstance().getStringFromFile(name);
    if (!bytes) {
        p.missing = true;
        return &p;
    }
    std::string why;
    std::optional<DecodedPicture> pic = decodePng(*bytes, &why);
    if (!pic) {
        logOnce("picture %s cannot be drawn: %s", name.c_str(), why.c_str());
        p.missing = true;
        return &p;
    }
    p.w = pic->width;
    p.h = pic->height;
    p.id = ph_web_picture_add(pic->rgba.data(), p.w, p.h);
    if (p.id < 0) p.missing = true;
    return &p;
}

void WebRenderer::drawPicture(const std::string& name, const Affine& given, Size box, const Rect* src,
                              Color4B tint, bool flipX, bool flipY) {
    const Affine world = snapped(given);
    if (tint.a == 0 || box.width <= 0 || box.height <= 0) return;
    if (name.empty()) {  // a particle without a texture: a small square of its colour
        drawRect(world, Rect(0, 0, box.width, box.height), tint);
        return;
    }
    Picture* p = picture(name);
    if (!p || p->missing) return;
    Rect s = src ? *src : Rect(0, 0, static_cast<float>(p->w), static_cast<float>(p->h));
    if (s.size.width <= 0 || s.size.height <= 0) return;
    // A part reaching past the picture is cut to it by the page, the box in proportion.
    const Affine m = pictureToOutput(out(world), box, s, flipX, flipY, true);
    ph_web_draw_picture(p->id, m.a, m.b, m.c, m.d, m.tx, m.ty, s.origin.x, s.origin.y, s.size.width,
                        s.size.height, packed(tint), additive_ ? 1 : 0);
}

void WebRenderer::drawSquares(const std::string& name, const Affine& given,
                              const std::vector<Square>& squares) {
    if (name.empty()) return Renderer::drawSquares(name, given, squares);
    Picture* p = picture(name);
    if (!p || p->missing || squares.empty()) return;
    const Affine o = out(snapped(given));
    // A square of size 1: picture pixels into (0, 0, 1, 1) with y up.
    const Affine unit = o * Affine{1.0f / p->w, 0, 0, -1.0f / p->h, 0, 0};
    std::vector<PageSquare> page;
    page.reserve(squares.size());
    for (const Square& q : squares) {
        if (q.tint.a == 0 || q.size <= 0) continue;
        const Vec2 corner = o.apply({q.x, q.y + q.size});  // the picture's top-left corner
        page.push_back({corner.x, corner.y, q.size, packed(q.tint)});
    }
    if (page.empty()) return;
    ph_web_draw_squares(p->id, unit.a, unit.b, unit.c, unit.d, page.data(), static_cast<int>(page.size()),
                        additive_ ? 1 : 0);
}

void WebRenderer::drawRect(const Affine& given, Rect r, Color4B color) {
    if (color.a == 0 || r.size.width <= 0 || r.size.height <= 0) return;
    const Affine o = out(snapped(given));
    if (upright(o)) {
        Vec2 a = o.apply(r.origin), b = o.apply({r.maxX(), r.maxY()});
        const float x0 = std::round(std::min(a.x, b.x)), x1 = std::round(std::max(a.x, b.x));
        const float y0 = std::round(std::min(a.y, b.y)), y1 = std::round(std::max(a.y, b.y));
        if (x1 > x0 && y1 > y0) {
            ph_web_fill_rect(1, 0, 0, 1, 0, 0, x0, y0, x1 - x0, y1 - y0, packed(color));
            return;
        }
    }
    ph_web_fill_rect(o.a, o.b, o.c, o.d, o.tx, o.ty, r.origin.x, r.origin.y, r.size.width, r.size.height,
                     packed(color));
}

void WebRenderer::drawGradient(const Affine& world, Rect r, Color4B start, Color4B end, Vec2 dir) {
    if ((start.a == 0 && end.a == 0) || r.size.width <= 0 || r.size.height <= 0) return;
    const float len = dir.length();
    const Vec2 d = len > 0 ? Vec2(dir.x / len, dir.y / len) : Vec2(0, -1);
    // Each corner's share of the end colour, as the desktop's colour per vertex has it: 0 at the side the
    // direction starts from, 1 where it points to. Opposite corners' shares add up to 1 (clamped or not),
    // so one linear gradient over the rectangle takes every corner's value.
    auto share = [&](Vec2 p) {
        const float fx = (p.x - r.midX()) / r.size.width, fy = (p.y - r.midY()) / r.size.height;
        return std::clamp(0.5f + fx * d.x + fy * d.y, 0.0f, 1.0f);
    };
    const Vec2 a = r.origin, e1(r.size.width, 0), e2(0, r.size.height);
    const float t0 = share(a), dt1 = share(a + e1) - t0, dt2 = share(a + e2) - t0;
    const Vec2 g(dt1 / e1.x, dt2 / e2.y);  // the change of the share per local unit
    const float gg = g.x * g.x + g.y * g.y;
    const Affine o = out(snapped(world));
    if (gg < 1e-12f) {
        drawRect(world, r, t0 < 0.5f ? start : end);
        return;
    }
    // From where the share is 0 to where it is 1, along the steepest way.
    const Vec2 from(a.x - t0 * g.x / gg, a.y - t0 * g.y / gg);
    ph_web_fill_gradient(o.a, o.b, o.c, o.d, o.tx, o.ty, r.origin.x, r.origin.y, r.size.width, r.size.height,
                         from.x, from.y, from.x + g.x / gg, from.y + g.y / gg, packed(start), packed(end));
}

void WebRenderer::drawText(const std::string& text, const std::string& /*font*/, float fontSize,
                           const Affine& given, Size box, Color4B color, int hAlign) {
    const Affine world = snapped(given);
    if (text.empty() || color.a == 0 || fontSize <= 0) return;
    const float k = scaleOf(world) * view_.scale;  // output pixels per local unit
    if (k <= 0) return;
    const int px = std::clamp(static_cast<int>(std::lround(fontSize * k)), 4, 400);
    // Text space: one unit per output pixel, from the box's top-left corner, y down.
    const Affine m = out(world) * Affine{1 / k, 0, 0, -1 / k, 0, box.height};
    ph_web_draw_text(text.c_str(), px, m.a, m.b, m.c, m.d, m.tx, m.ty, box.width * k, box.height * k,
                     packed(color), std::clamp(hAlign, 0, 2));
}

void WebRenderer::drawPolygon(const Affine& given, const std::vector<Vec2>& points, Color4F fill,
                              float borderWidth, Color4F border) {
    if (points.size() < 2) return;
    const Affine o = out(snapped(given));
    scratch_.clear();
    for (Vec2 p : points) scratch_.insert(scratch_.end(), {p.x, p.y});
    const bool stroke = borderWidth > 0 && border.a > 0;
    if (!(fill.a > 0 && points.size() >= 3) && !stroke) return;
    ph_web_draw_path(o.a, o.b, o.c, o.d, o.tx, o.ty, scratch_.data(), static_cast<int>(points.size()), 1,
                     points.size() >= 3 ? packed(fill) : 0, stroke ? borderWidth : 0, packed(border),
                     borderWidth * scaleOf(given) * view_.scale > 3.0f ? 1 : 0);
}

void WebRenderer::drawSegment(const Affine& given, Vec2 from, Vec2 to, float radius, Color4F color) {
    if (color.a <= 0 || radius <= 0) return;
    const Affine o = out(snapped(given));
    const float pts[4] = {from.x, from.y, to.x, to.y};
    // Round ends once the line is thicker than a few pixels, as a thick line is expected to look.
    ph_web_draw_path(o.a, o.b, o.c, o.d, o.tx, o.ty, pts, 2, 0, 0, radius * 2, packed(color),
                     radius * scaleOf(given) * view_.scale > 1.5f ? 1 : 0);
}

void WebRenderer::drawDot(const Affine& world, Vec2 at, float radius, Color4F color) {
    if (color.a <= 0 || radius <= 0) return;
    const Vec2 c = view_.toOutput(world.apply(at));
    ph_web_fill_circle(1, 0, 0, 1, 0, 0, c.x, c.y, radius * scaleOf(world) * view_.scale, packed(color));
}

void WebRenderer::pushClip(const Affine& world, Rect r) {
    const Rect d = world.applyRect(r);
    const Vec2 tl = view_.toOutput({d.minX(), d.maxY()}), br = view_.toOutput({d.maxX(), d.minY()});
    const int x = static_cast<int>(std::floor(tl.x)), y = static_cast<int>(std::floor(tl.y));
    const int w = std::max(0, static_cast<int>(std::ceil(br.x)) - x);
    const int h = std::max(0, static_cast<int>(std::ceil(br.y)) - y);
    ph_web_push_clip(x, y, w, h);
    ++clips_;
}

void WebRenderer::popClip() {
    if (clips_ == 0) return;
    --clips_;
    ph_web_pop_clip();
}

}  // namespace ph
