// The SDL drawing of the node tree: textures for pictures and text, geometry for shapes, clip rectangles.
#include "engine/sdl/SdlRenderer.h"

#include <SDL_image.h>

#include <cmath>
#include <filesystem>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace ph {

namespace {

constexpr size_t kMaxTexts = 400;
constexpr size_t kMaxScaled = 300;

bool allOpaque(SDL_Surface* s) {
    if (!s->format->Amask) return true;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!c) return false;
    bool opaque = true;
    for (int y = 0; y < c->h && opaque; ++y) {
        const Uint32* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(c->pixels) + y * c->pitch);
        for (int x = 0; x < c->w; ++x)
            if ((row[x] >> 24) != 0xFF) {
                opaque = false;
                break;
            }
    }
    SDL_FreeSurface(c);
    return opaque;
}

SDL_Color sdlColor(Color4B c) {
    return SDL_Color{c.r, c.g, c.b, c.a};
}
SDL_Color sdlColor(Color4F c) {
    auto q = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return SDL_Color{q(c.r), q(c.g), q(c.b), q(c.a)};
}
float scaleOf(const Affine& w) {
    return std::sqrt(std::fabs(w.a * w.d - w.b * w.c));
}

const char* const kSystemFonts[] = {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                                    "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
                                    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};

}  // namespace

std::vector<int> triangulate(const std::vector<Vec2>& p) {
    std::vector<int> out;
    const int n = static_cast<int>(p.size());
    if (n < 3) return out;
    double area = 0;
    for (int i = 0, j = n - 1; i < n; j = i++) area += double(p[j].x) * p[i].y - double(p[i].x) * p[j].y;
    std::vector<int> idx(n);
    for (int i = 0; i < n; ++i) idx[i] = area >= 0 ? i : n - 1 - i;  // counter-clockwise order
    auto cross = [&](int a, int b, int c) {
        return (p[b].x - p[a].x) * (p[c].y - p[a].y) - (p[b].y - p[a].y) * (p[c].x - p[a].x);
    };
    auto inside = [&](int a, int b, int c, int q) {
        return cross(a, b, q) >= 0 && cross(b, c, q) >= 0 && cross(c, a, q) >= 0;
    };
    int guard = 0;
    while (idx.size() > 3 && guard++ < n * n) {
        bool clipped = false;
        const int m = static_cast<int>(idx.size());
        for (int i = 0; i < m; ++i) {
            int a = idx[(i + m - 1) % m], b = idx[i], c = idx[(i + 1) % m];
            if (cross(a, b, c) <= 0) continue;  // reflex corner
            bool ear = true;
            for (int k : idx)
                if (k != a && k != b && k != c && inside(a, b, c, k)) {
                    ear = false;
                    break;
                }
            if (!ear) continue;
            out.insert(out.end(), {a, b, c});
            idx.erase(idx.begin() + i);
            clipped = true;
            break;
        }
        if (!clipped) break;  // degenerate outline: what is left is drawn as a fan below
    }
    for (size_t i = 1; i + 1 < idx.size(); ++i) out.insert(out.end(), {idx[0], idx[i], idx[i + 1]});
    return out;
}

SdlRenderer::SdlRenderer(SDL_Renderer* r) : r_(r) {
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    if (!TTF_WasInit() && TTF_Init() != 0) log("text cannot be drawn: %s", TTF_GetError());
    IMG_Init(IMG_INIT_PNG);
    std::string bundled = FileUtils::getInstance().fullPathForFilename("fonts/system.ttf");
    std::error_code ec;
    if (!bundled.empty() && std::filesystem::exists(bundled, ec)) systemFont_ = bundled;
    for (const char* f : kSystemFonts)
        if (systemFont_.empty() && std::filesystem::exists(f, ec)) systemFont_ = f;
    if (systemFont_.empty()) log("no system font found; text is not drawn (install fonts-wqy-microhei)");
}

SdlRenderer::~SdlRenderer() {
    clearCaches();
    for (auto& [key, f] : fonts_) TTF_CloseFont(f);
}

void SdlRenderer::clearCaches() {
    for (auto& [name, p] : pictures_) {
        if (p.texture) SDL_DestroyTexture(p.texture);
        if (p.surface) SDL_FreeSurface(p.surface);
    }
    pictures_.clear();
    for (auto& [key, t] : scaled_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    scaled_.clear();
    scaledAge_.clear();
    for (auto& [key, t] : texts_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    texts_.clear();
    textAge_.clear();
}

void SdlRenderer::begin(const Viewport& v) {
    view_ = v;
    clips_.clear();
    SDL_RenderSetClipRect(r_, nullptr);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
}

const SdlRenderer::Picture* SdlRenderer::picture(const std::string& name) {
    auto it = pictures_.find(name);
    if (it != pictures_.end()) return &it->second;
    Picture p;
    std::string path = FileUtils::getInstance().fullPathForFilename(name);
    SDL_Surface* s = path.empty() ? nullptr : IMG_Load(path.c_str());
    if (!s) {
        logOnce("picture %s cannot be drawn: %s", name.c_str(), path.empty() ? "bad name" : IMG_GetError());
    } else {
        p.texture = SDL_CreateTextureFromSurface(r_, s);
        p.w = s->w;
        p.h = s->h;
        p.opaque = allOpaque(s);
        if (software_) p.surface = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        if (p.texture) SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
    }
    return &pictures_.emplace(name, p).first->second;
}

std::string SdlRenderer::fontFileFor(const std::string& font) const {
    auto dot = font.rfind('.');
    if (dot != std::string::npos) {
        std::string ext = font.substr(dot);
        if (ext == ".ttf" || ext == ".ttc" || ext == ".otf") {
            std::string path = FileUtils::getInstance().fullPathForFilename(font);
            std::error_code ec;
            if (!path.empty() && std::filesystem::exists(path, ec)) return path;
        }
    }
    return systemFont_;  // "", "Arial", "Marker Felt" and missing files: the system font
}

TTF_Font* SdlRenderer::font(const std::string& file, int px) {
    auto key = std::make_pair(file, px);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), px);
    if (!f && !file.empty()) logOnce("font %s cannot be opened: %s", file.c_str(), TTF_GetError());
    fonts_[key] = f;
    return f;
}

void SdlRenderer::quad(const Vec2 (&c)[4], const SDL_Color (&col)[4], SDL_Texture* tex,
                       const float (&uv)[8]) {
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i].position = SDL_FPoint{c[i].x, c[i].y};
        v[i].color = col[i];
        v[i].tex_coord = SDL_FPoint{uv[i * 2], uv[i * 2 + 1]};
    }
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(r_, tex, v, 4, indices, 6);
}

void SdlRenderer::triangles(const std::vector<Vec2>& pts, const std::vector<int>& indices, SDL_Color color) {
    if (indices.empty()) return;
    std::vector<SDL_Vertex> v(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) {
        Vec2 o = view_.toOutput(pts[i]);
        v[i].position = SDL_FPoint{o.x, o.y};
        v[i].color = color;
        v[i].tex_coord = SDL_FPoint{0, 0};
    }
    SDL_RenderGeometry(r_, nullptr, v.data(), static_cast<int>(v.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

SDL_Texture* SdlRenderer::scaledCopy(const std::string& name, const Picture& p, const SDL_Rect& src, int w,
                                     int h) {
    std::string key = name + '\x1f' + std::to_string(src.x) + ',' + std::to_string(src.y) + ',' +
                      std::to_string(src.w) + ',' + std::to_string(src.h) + '\x1f' + std::to_string(w) + 'x' +
                      std::to_string(h);
    auto it = scaled_.find(key);
    if (it != scaled_.end()) {
        scaledAge_.splice(scaledAge_.begin(), scaledAge_, it->second.age);
        return it->second.texture;
    }
    SDL_Texture* tex = nullptr;
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Rect s = src;
    if (dst && SDL_SoftStretchLinear(p.surface, &s, dst, nullptr) == 0) {
        tex = SDL_CreateTextureFromSurface(r_, dst);
        if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    }
    if (dst) SDL_FreeSurface(dst);
    if (scaled_.size() >= kMaxScaled) {
        auto old = scaled_.find(scaledAge_.back());
        if (old != scaled_.end()) {
            if (old->second.texture) SDL_DestroyTexture(old->second.texture);
            scaled_.erase(old);
        }
        scaledAge_.pop_back();
    }
    scaledAge_.push_front(key);
    scaled_.emplace(key, Scaled{tex, scaledAge_.begin()});
    return tex;
}

void SdlRenderer::drawPicture(const std::string& name, const Affine& world, Size box, const Rect* src,
                              Color4B tint, bool flipX, bool flipY) {
    if (tint.a == 0 || box.width <= 0 || box.height <= 0) return;
    if (name.empty()) {  // a particle without a texture: a small square of its colour
        drawRect(world, Rect(0, 0, box.width, box.height), tint);
        return;
    }
    const Picture* p = picture(name);
    if (!p || !p->texture) return;
    Rect s = src ? *src : Rect(0, 0, static_cast<float>(p->w), static_cast<float>(p->h));
    if (world.b == 0 && world.c == 0) {
        // Axis-aligned: a plain scaled copy, much cheaper than geometry in the software renderer.
        Vec2 a = out(world, {0, 0}), b = out(world, {box.width, box.height});
        SDL_FRect dst{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
        SDL_Rect sr{static_cast<int>(std::lround(s.origin.x)), static_cast<int>(std::lround(s.origin.y)),
                    static_cast<int>(std::lround(s.size.width)),
                    static_cast<int>(std::lround(s.size.height))};
        int flip = SDL_FLIP_NONE;
        if (flipX != (world.a < 0)) flip |= SDL_FLIP_HORIZONTAL;
        if (flipY != (world.d < 0)) flip |= SDL_FLIP_VERTICAL;
        SDL_Texture* tex = p->texture;
        SDL_BlendMode mode = additive_                      ? SDL_BLENDMODE_ADD
                             : (p->opaque && tint.a == 255) ? SDL_BLENDMODE_NONE
                                                            : SDL_BLENDMODE_BLEND;
        int dw = static_cast<int>(std::lround(dst.w)), dh = static_cast<int>(std::lround(dst.h));
        if (software_ && p->surface && dw > 0 && dh > 0 && dw <= 4096 && dh <= 4096 &&
            (dw != sr.w || dh != sr.h)) {
            if (SDL_Texture* scaled = scaledCopy(name, *p, sr, dw, dh)) {
                tex = scaled;
                sr = SDL_Rect{0, 0, dw, dh};
                dst.x = std::round(dst.x);
                dst.y = std::round(dst.y);
                dst.w = static_cast<float>(dw);
                dst.h = static_cast<float>(dh);
            }
        }
        SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(tex, tint.a);
        SDL_SetTextureBlendMode(tex, mode);
        SDL_RenderCopyExF(r_, tex, &sr, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        return;
    }
    float u0 = s.origin.x / p->w, u1 = (s.origin.x + s.size.width) / p->w;
    float vt = s.origin.y / p->h, vb = (s.origin.y + s.size.height) / p->h;
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(vt, vb);
    Vec2 c[4] = {out(world, {0, 0}), out(world, {box.width, 0}), out(world, {box.width, box.height}),
                 out(world, {0, box.height})};
    SDL_Color k = sdlColor(tint);
    SDL_SetTextureColorMod(p->texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(p->texture, 255);
    SDL_SetTextureBlendMode(p->texture, additive_ ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    quad(c, {k, k, k, k}, p->texture, {u0, vb, u1, vb, u1, vt, u0, vt});
}

void SdlRenderer::drawRect(const Affine& world, Rect r, Color4B color) {
    if (color.a == 0 || r.size.width <= 0 || r.size.height <= 0) return;
    if (world.b == 0 && world.c == 0) {
        Vec2 a = out(world, r.origin), b = out(world, {r.maxX(), r.maxY()});
        SDL_FRect dst{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
        SDL_SetRenderDrawColor(r_, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(r_, &dst);
        return;
    }
    Vec2 c[4] = {out(world, r.origin), out(world, {r.maxX(), r.minY()}), out(world, {r.maxX(), r.maxY()}),
                 out(world, {r.minX(), r.maxY()})};
    SDL_Color k = sdlColor(color);
    quad(c, {k, k, k, k}, nullptr, {0, 0, 0, 0, 0, 0, 0, 0});
}

void SdlRenderer::drawGradient(const Affine& world, Rect r, Color4B start, Color4B end, Vec2 dir) {
    if ((start.a == 0 && end.a == 0) || r.size.width <= 0 || r.size.height <= 0) return;
    float len = dir.length();
    Vec2 d = len > 0 ? Vec2(dir.x / len, dir.y / len) : Vec2(0, -1);
    Vec2 local[4] = {r.origin, {r.maxX(), r.minY()}, {r.maxX(), r.maxY()}, {r.minX(), r.maxY()}};
    Vec2 c[4];
    SDL_Color k[4];
    for (int i = 0; i < 4; ++i) {
        // t = 0 at the side the direction starts from, 1 where it points to
        float fx = (local[i].x - r.midX()) / r.size.width, fy = (local[i].y - r.midY()) / r.size.height;
        float t = std::clamp(0.5f + fx * d.x + fy * d.y, 0.0f, 1.0f);
        auto mixc = [t](uint8_t a, uint8_t b) { return static_cast<Uint8>(std::lround(a + (b - a) * t)); };
        k[i] =
            SDL_Color{mixc(start.r, end.r), mixc(start.g, end.g), mixc(start.b, end.b), mixc(start.a, end.a)};
        c[i] = out(world, local[i]);
    }
    quad(c, {k[0], k[1], k[2], k[3]}, nullptr, {0, 0, 0, 0, 0, 0, 0, 0});
}

void SdlRenderer::drawText(const std::string& text, const std::string& fontName, float fontSize,
                           const Affine& world, Size box, Color4B color, int hAlign) {
    if (text.empty() || color.a == 0 || fontSize <= 0) return;
    float k = scaleOf(world) * view_.scale;  // output pixels per local unit
    if (k <= 0) return;
    int px = std::clamp(static_cast<int>(std::lround(fontSize * k)), 4, 400);
    std::string file = fontFileFor(fontName);
    std::string key = file + '\x1f' + std::to_string(px) + '\x1f' + std::to_string(hAlign) + '\x1f' + text;
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        TextImage img;
        if (TTF_Font* f = font(file, px)) {
            TTF_SetFontWrappedAlign(f, hAlign == 0   ? TTF_WRAPPED_ALIGN_LEFT
                                       : hAlign == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                                     : TTF_WRAPPED_ALIGN_CENTER);
            SDL_Surface* s =
                TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
            if (s) {
                img.texture = SDL_CreateTextureFromSurface(r_, s);
                img.w = s->w;
                img.h = s->h;
                SDL_FreeSurface(s);
                if (img.texture) SDL_SetTextureBlendMode(img.texture, SDL_BLENDMODE_BLEND);
            } else {
                logOnce("text cannot be drawn: %s", TTF_GetError());
            }
        }
        if (texts_.size() >= kMaxTexts) {  // forget the least recently drawn
            auto old = texts_.find(textAge_.back());
            if (old != texts_.end()) {
                if (old->second.texture) SDL_DestroyTexture(old->second.texture);
                texts_.erase(old);
            }
            textAge_.pop_back();
        }
        textAge_.push_front(key);
        img.age = textAge_.begin();
        it = texts_.emplace(key, img).first;
    } else {
        textAge_.splice(textAge_.begin(), textAge_, it->second.age);
    }
    const TextImage& img = it->second;
    if (!img.texture) return;
    float w = img.w / k, h = img.h / k;
    float x0 = hAlign == 0 ? 0 : hAlign == 2 ? box.width - w : (box.width - w) / 2;
    float y0 = (box.height - h) / 2;
    Vec2 c[4] = {out(world, {x0, y0}), out(world, {x0 + w, y0}), out(world, {x0 + w, y0 + h}),
                 out(world, {x0, y0 + h})};
    SDL_Color col = sdlColor(color);
    quad(c, {col, col, col, col}, img.texture, {0, 1, 1, 1, 1, 0, 0, 0});
}

void SdlRenderer::drawPolygon(const Affine& world, const std::vector<Vec2>& points, Color4F fill,
                              float borderWidth, Color4F border) {
    if (points.size() < 2) return;
    std::vector<Vec2> design;
    design.reserve(points.size());
    for (Vec2 p : points) design.push_back(world.apply(p));
    if (fill.a > 0 && points.size() >= 3) triangles(design, triangulate(design), sdlColor(fill));
    if (borderWidth > 0 && border.a > 0) {
        float half = borderWidth * scaleOf(world) / 2;
        for (size_t i = 0; i < design.size(); ++i) {
            Vec2 a = design[i], b = design[(i + 1) % design.size()];
            drawSegment(Affine{}, a, b, half, border);
        }
    }
}

void SdlRenderer::drawSegment(const Affine& world, Vec2 from, Vec2 to, float radius, Color4F color) {
    if (color.a <= 0 || radius <= 0) return;
    Vec2 a = world.apply(from), b = world.apply(to);
    float r = radius * scaleOf(world);
    Vec2 d = b - a;
    float len = d.length();
    if (len > 0) {
        Vec2 n(-d.y / len * r, d.x / len * r);
        triangles({a + n, b + n, b - n, a - n}, {0, 1, 2, 0, 2, 3}, sdlColor(color));
    }
    if (r * view_.scale > 1.5f) {  // round ends, as a thick line is expected to look
        drawDot(Affine{}, a, r, color);
        drawDot(Affine{}, b, r, color);
    }
}

void SdlRenderer::drawDot(const Affine& world, Vec2 at, float radius, Color4F color) {
    if (color.a <= 0 || radius <= 0) return;
    Vec2 c = world.apply(at);
    float r = radius * scaleOf(world);
    int n = std::clamp(static_cast<int>(r * view_.scale), 8, 48);
    std::vector<Vec2> pts{c};
    std::vector<int> idx;
    for (int i = 0; i <= n; ++i) {
        float t = 6.2831853f * i / n;
        pts.push_back({c.x + r * std::cos(t), c.y + r * std::sin(t)});
        if (i > 0) idx.insert(idx.end(), {0, i, i + 1});
    }
    triangles(pts, idx, sdlColor(color));
}

void SdlRenderer::pushClip(const Affine& world, Rect r) {
    Rect d = world.applyRect(r);
    Vec2 tl = view_.toOutput({d.minX(), d.maxY()}), br = view_.toOutput({d.maxX(), d.minY()});
    SDL_Rect c{static_cast<int>(std::floor(tl.x)), static_cast<int>(std::floor(tl.y)), 0, 0};
    c.w = std::max(0, static_cast<int>(std::ceil(br.x)) - c.x);
    c.h = std::max(0, static_cast<int>(std::ceil(br.y)) - c.y);
    if (!clips_.empty()) {
        SDL_Rect both;
        if (!SDL_IntersectRect(&clips_.back(), &c, &both)) both = SDL_Rect{c.x, c.y, 0, 0};
        c = both;
    }
    clips_.push_back(c);
    if (c.w == 0 || c.h == 0)
        c = SDL_Rect{-10, -10, 1, 1};  // nothing visible (an empty rect means "no clip")
    SDL_RenderSetClipRect(r_, &c);
}

void SdlRenderer::popClip() {
    if (!clips_.empty()) clips_.pop_back();
    if (clips_.empty()) {
        SDL_RenderSetClipRect(r_, nullptr);
    } else {
        SDL_Rect c = clips_.back();
        if (c.w == 0 || c.h == 0) c = SDL_Rect{-10, -10, 1, 1};
        SDL_RenderSetClipRect(r_, &c);
    }
}

}  // namespace ph
