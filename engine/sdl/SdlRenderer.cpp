// The SDL drawing of the node tree: textures for pictures and text, geometry for shapes, clip rectangles.
#include "engine/sdl/SdlRenderer.h"

#include <SDL_image.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
// Draws pictures, text and shapes through an SDL renderer, between a begin and an end for each
// frame. Loaded pictures, scaled copies and text images are cached and stamped with the frame that
// last used them; fitCaches and dropUnused throw out by that stamp once the byte count passes the
// limit. With the software renderer, most blended pictures skip SDL: a premultiplied copy is
// listed in placed_ and blendPlaced mixes it into the output pixels. An opaque clear may be put
// off, so drawing calls settle first to carry it out. Shapes and turned pictures go out as
// triangles.
#define PH_BLEND_AVX2 1
#endif

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace ph {

namespace {

// Negative sides count as 0, and the sides are widened before multiplying so large pictures do not
// overflow int. A 100 × 50 picture counts as 20000 bytes. What is added for a cached image and
// what dropUnused takes off both come from here, so bytes_ stays in step.
size_t pixelBytes(int w, int h) {
    return static_cast<size_t>(std::max(w, 0)) * static_cast<size_t>(std::max(h, 0)) * 4;
}
// Pictures at most this many output pixels get a tinted copy instead of a colour-modulated copy each draw.
constexpr int kTintedCopyPixels = 96 * 96;

// When the conversion fails the answer is false: the picture is then blended, which costs time but
// draws right, whereas a wrong true would let drawPicture copy transparent pixels as solid ones.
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
    // Rounded, not cut: 0.5 becomes 127.5 and so 128. Values outside 0 to 1 are clamped first, as
    // they would wrap in eight bits.
    auto q = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return SDL_Color{q(c.r), q(c.g), q(c.b), q(c.a)};
}
// Four corners in order around an axis-aligned rectangle.
bool isUprightRect(const std::vector<Vec2>& p) {
    // The first case has its first edge running horizontally, the second vertically. The
    // comparison is exact, so a slightly turned rectangle is treated as a general polygon. The
    // caller must have checked that there are four points.
    return (p[0].x == p[3].x && p[1].x == p[2].x && p[0].y == p[1].y && p[2].y == p[3].y) ||
           (p[0].y == p[3].y && p[1].y == p[2].y && p[0].x == p[1].x && p[2].x == p[3].x);
}
// Turns by whole quarters carry rounding noise (cos 90° is not 0 in floats); such entries count as 0.
Affine snapped(const Affine& w) {
    // The bound grows with the matrix, so it works at any scale: for a plain quarter turn the
    // entries sum to about 2, the bound is about 0.00002, and a cosine of 0.00000004 becomes 0.
    // The drawing methods then compare with 0 exactly to find their cheap paths.
    Affine s = w;
    const float eps = 1e-5f * (std::fabs(w.a) + std::fabs(w.b) + std::fabs(w.c) + std::fabs(w.d));
    for (float* v : {&s.a, &s.b, &s.c, &s.d})
        if (std::fabs(*v) < eps) *v = 0;
    return s;
}
// Square root of the area factor, so turning and mirroring do not matter. Scales of 2 and 8 along
// the two axes give 4.
float scaleOf(const Affine& w) {
    return std::sqrt(std::fabs(w.a * w.d - w.b * w.c));
}

// Tried in this order by the constructor when there is no bundled font; the first one present
// wins.
const char* const kSystemFonts[] = {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                                    "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
                                    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};

}  // namespace

// Cuts a simple outline into triangles by clipping ears: a convex corner with no other corner in
// its triangle is cut off, until three corners are left. The result holds indices into p, three
// per triangle. A square gives 3, 0, 1 and then 1, 2, 3; fewer than three points give nothing.
std::vector<int> triangulate(const std::vector<Vec2>& p) {
    std::vector<int> out;
    const int n = static_cast<int>(p.size());
    if (n < 3) return out;
    double area = 0;
    // Twice the signed area, positive for a counter-clockwise outline. Its sign decides whether
    // the indices are reversed, because the corner tests below take a positive cross product as
    // convex.
    for (int i = 0, j = n - 1; i < n; j = i++) area += double(p[j].x) * p[i].y - double(p[i].x) * p[j].y;
    std::vector<int> idx(n);
    for (int i = 0; i < n; ++i) idx[i] = area >= 0 ? i : n - 1 - i;  // counter-clockwise order
    auto cross = [&](int a, int b, int c) {
        return (p[b].x - p[a].x) * (p[c].y - p[a].y) - (p[b].y - p[a].y) * (p[c].x - p[a].x);
    };
    auto inside = [&](int a, int b, int c, int q) {
        // A point on an edge counts as inside, so an ear that touches another corner is refused.
        return cross(a, b, q) >= 0 && cross(b, c, q) >= 0 && cross(c, a, q) >= 0;
    };
    int guard = 0;
    while (idx.size() > 3 && guard++ < n * n) {
        bool clipped = false;
        const int m = static_cast<int>(idx.size());
        for (int i = 0; i < m; ++i) {
            int a = idx[(i + m - 1) % m], b = idx[i], c = idx[(i + 1) % m];
            // Also passes over corners on a straight line, whose triangle would have no area.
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
    // Normally three corners are left here and this adds the last triangle.
    for (size_t i = 1; i + 1 < idx.size(); ++i) out.insert(out.end(), {idx[0], idx[i], idx[i + 1]});
    return out;
}

SdlRenderer::SdlRenderer(SDL_Renderer* r, SDL_Surface* drawnInto) : r_(r), drawnInto_(drawnInto) {
#ifdef __GLIBC__
    // Pixel buffers of a few hundred kilobytes and up go back to the system when freed; left to itself
    // the allocator raises this bound past the size of freed pictures and keeps their memory.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    SDL_RendererInfo info;
    // If SDL gives no information, info is not read and the renderer counts as not software, which
    // leaves out hand blending.
    software_ = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    if (!TTF_WasInit() && TTF_Init() != 0) log("text cannot be drawn: %s", TTF_GetError());
    IMG_Init(IMG_INIT_PNG);
    std::string bundled = FileUtils::getInstance().fullPathForFilename("fonts/system.ttf");
    std::error_code ec;
    // The error_code form of exists reports trouble as false instead of throwing.
    if (!bundled.empty() && std::filesystem::exists(bundled, ec)) systemFont_ = bundled;
    for (const char* f : kSystemFonts)
        if (systemFont_.empty() && std::filesystem::exists(f, ec)) systemFont_ = f;
    if (systemFont_.empty()) log("no system font found; text is not drawn (install fonts-wqy-microhei)");
}

// The SDL renderer itself is not owned and must outlive this object, since its textures are
// destroyed here; SdlFrameWriter keeps to that by resetting this object before destroying the
// renderer. scratch_ is freed on its own because it is never part of copies_.
SdlRenderer::~SdlRenderer() {
    if (scratch_.surface) SDL_FreeSurface(scratch_.surface);
    clearCaches();
    for (auto& [key, f] : fonts_) TTF_CloseFont(f);
}

void SdlRenderer::clearCaches() {
    for (auto& [name, p] : pictures_) {
        if (p.texture) SDL_DestroyTexture(p.texture);
        if (p.surface) SDL_FreeSurface(p.surface);
    }
    pictures_.clear();
    for (auto& [key, c] : copies_) {
        if (c.texture) SDL_DestroyTexture(c.texture);
        if (c.surface) SDL_FreeSurface(c.surface);
    }
    copies_.clear();
    for (auto& [key, t] : texts_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    texts_.clear();
    bytes_ = 0;
}

size_t SdlRenderer::CopyKeyHash::operator()(const CopyKey& k) const {
    size_t h = std::hash<std::string>()(k.name);
    // The two directions run from 0 to 3 and pixels is 0 or 1, so they pack into one number
    // without clashing: right 1, down 2 and pixels 1 give (4 + 2) * 2 + 1 = 13.
    for (int v :
         {k.sx, k.sy, k.sw, k.sh, k.w, k.h, (k.right * 4 + k.down) * 2 + k.pixels, static_cast<int>(k.tint)})
        h = h * 1000003u ^ static_cast<size_t>(static_cast<unsigned>(v));
    return h;
}

// Starts a frame with no clip and a new frame number. All drawing up to end stamps what it uses
// with that number, which is how the caches tell this frame's images from older ones.
void SdlRenderer::begin(const Viewport& v) {
    view_ = v;
    clips_.clear();
    SDL_RenderSetClipRect(r_, nullptr);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    const void* scene = SceneDirector::getInstance().getRunningScene();
    if (scene != scene_) {
        // This must come before frame_ goes up, or the last frame's images would go as well. They
        // stay because the new scene may share them; end then drops those its first frame did not
        // draw. The scene pointer is compared and never followed.
        dropUnused(frame_);  // keep only what the last frame drew
        scene_ = scene;
        trimAtEnd_ = true;
    }
    // These entries point into copies_. They hold for one frame, since a copy used in the current
    // frame is not evicted, but a later frame may drop it.
    squareCopies_.clear();
    ++frame_;
}

size_t SdlRenderer::SquareKeyHash::operator()(const SquareKey& k) const {
    // Hashes the picture's address, not its name, which is quick and enough for a table that lives
    // one frame. Sides are at most 4096, so the height shifted by 4 stays below the width at bit
    // 20, and the directions fill the lowest four bits.
    uint64_t h = reinterpret_cast<uintptr_t>(k.picture);
    for (uint64_t v :
         {uint64_t{k.tint}, uint64_t(k.w) << 20 | uint64_t(k.h) << 4 | uint64_t(k.right * 4 + k.down)})
        h = (h ^ v) * 0x100000001b3ull;
    return static_cast<size_t>(h ^ (h >> 29));
}

// Everything not drawn since frame `before` goes.
void SdlRenderer::dropUnused(unsigned long before) {
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        Picture& p = it->second;
        // Entries for missing files stay whatever their age: they hold no pixels, and without them
        // the file would be tried again at the next draw.
        if (p.used >= before || p.missing) {
            ++it;
            continue;
        }
        // A picture can hold a texture and a surface at once, and each was counted separately, so
        // each is taken off separately.
        if (p.texture) SDL_DestroyTexture(p.texture), bytes_ -= pixelBytes(p.w, p.h);
        if (p.surface) SDL_FreeSurface(p.surface), bytes_ -= pixelBytes(p.w, p.h);
        it = pictures_.erase(it);
    }
    for (auto it = copies_.begin(); it != copies_.end();) {
        if (it->second.used >= before) {
            ++it;
            continue;
        }
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        if (it->second.surface) SDL_FreeSurface(it->second.surface);
        // The stored count is used rather than the size, because a copy that could not be made is
        // kept with 0 bytes.
        bytes_ -= it->second.bytes;
        it = copies_.erase(it);
    }
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (it->second.used >= before) {
            ++it;
            continue;
        }
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        bytes_ -= pixelBytes(it->second.w, it->second.h);
        it = texts_.erase(it);
    }
}

// Over the limit: the least recently drawn go until a quarter of the limit is free again; what this frame
// drew stays. During a frame what the last one drew stays as well (unless the scene changed), since this
// frame is likely to draw it again further on: dropped now, it would be made again before the frame ends.
// At the frame's end (`settled`) only this frame's own stay.
void SdlRenderer::fitCaches(bool settled) {
    if (bytes_ <= limit_) return;
    std::vector<unsigned long> ages;
    // In frame 10 this is 9 while drawing, so images of frames 9 and 10 stay, and 10 at the end or
    // after a scene change. In frame 0, frame_ - 1 would wrap to a huge number and make everything
    // look old.
    const unsigned long keep = settled || trimAtEnd_ || frame_ == 0 ? frame_ : frame_ - 1;
    auto old = [keep](unsigned long used) { return used < keep; };
    for (auto& [n, p] : pictures_)
        if (old(p.used) && (p.texture || p.surface)) ages.push_back(p.used);
    for (auto& [k, c] : copies_)
        if (old(c.used)) ages.push_back(c.used);
    for (auto& [k, t] : texts_)
        if (old(t.used)) ages.push_back(t.used);
    std::sort(ages.begin(), ages.end());
    // With a limit of 64 MB, eviction goes on down to 48 MB. The gap keeps the next few loads from
    // setting off another pass at once.
    const size_t goal = limit_ / 4 * 3;
    // Drop whole frames' worth, oldest first, until the goal is reached.
    for (size_t i = 0; i < ages.size() && bytes_ > goal;) {
        // Equal ages are skipped together, as one dropUnused call removes them all. Ages 3, 3, 5
        // lead to dropUnused(4) and, if still above the goal, dropUnused(6). Listed ages lie below
        // keep, so age + 1 never reaches an image that must stay.
        unsigned long age = ages[i];
        while (i < ages.size() && ages[i] == age) ++i;
        dropUnused(age + 1);
    }
}

// Bytes of the images the current frame used. end takes them as the part that could not have been
// evicted.
size_t SdlRenderer::frameBytes() const {
    size_t n = 0;
    for (auto& [name, p] : pictures_)
        if (p.used >= frame_)
            n += (p.texture ? pixelBytes(p.w, p.h) : 0) + (p.surface ? pixelBytes(p.w, p.h) : 0);
    for (auto& [k, c] : copies_)
        if (c.used >= frame_) n += c.bytes;
    for (auto& [k, t] : texts_)
        if (t.used >= frame_) n += pixelBytes(t.w, t.h);
    return n;
}

// settle comes first so that a frame that was cleared but drew nothing still shows its colour. The
// peak is taken after eviction, so it does not include the short rise while a frame loads.
void SdlRenderer::end() {
    settle();
    if (trimAtEnd_) dropUnused(frame_);
    trimAtEnd_ = false;
    fitCaches(true);  // what earlier frames drew and this one did not may go now
    peak_ = std::max(peak_, bytes_);
    // The excess counts from the limit or from this frame's own need, whichever is larger. With a
    // limit of 64 MB, a frame needing 70 and 70 held, it is 0; with 80 held it is 10.
    if (bytes_ > limit_) over_ = std::max(over_, bytes_ - std::max(limit_, frameBytes()));
}

// Finds or loads a picture and never returns null; callers look at missing instead. The software
// renderer starts with the pixels and the others with a texture, and a failed load is marked so
// that it is not repeated.
SdlRenderer::Picture* SdlRenderer::picture(const std::string& name) {
    auto it = pictures_.find(name);
    if (it == pictures_.end()) it = pictures_.emplace(name, Picture{}).first;
    Picture& p = it->second;
    // Set before loading, because the load calls fitCaches, which must not evict the entry p
    // refers to.
    p.used = frame_;
    if (p.missing || p.texture || p.surface) return &p;
    if (software_) {
        if (!surfaceOf(name, p)) p.missing = true;
    } else if (!textureOf(name, p)) {
        p.missing = true;
    }
    return &p;
}

namespace {
// The caller owns the surface returned. It can be null even after a good load, when the conversion
// fails.
SDL_Surface* loadArgb(const std::string& name) {
    std::string path = FileUtils::getInstance().fullPathForFilename(name);
    SDL_Surface* s = path.empty() ? nullptr : IMG_Load(path.c_str());
    if (!s) {
        logOnce("picture %s cannot be drawn: %s", name.c_str(), path.empty() ? "bad name" : IMG_GetError());
        return nullptr;
    }
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return c;
}
}  // namespace

// The picture's pixels in ARGB; the software renderer keeps only these and makes copies from them.
SDL_Surface* SdlRenderer::surfaceOf(const std::string& name, Picture& p) {
    if (p.surface) return p.surface;
    p.surface = loadArgb(name);
    if (!p.surface) return nullptr;
    // Size and opacity are known from here on; drawPicture needs both before it can choose its
    // source rectangle and blend mode.
    p.w = p.surface->w;
    p.h = p.surface->h;
    p.opaque = allOpaque(p.surface);
    hold(pixelBytes(p.w, p.h));
    fitCaches(false);
    return p.surface;
}

SDL_Texture* SdlRenderer::textureOf(const std::string& name, Picture& p) {
    if (p.texture) return p.texture;
    // Pixels already held are used again and stay with the picture. A surface loaded just for this
    // upload is freed below, so a renderer that is not software keeps the texture alone.
    SDL_Surface* s = p.surface ? p.surface : loadArgb(name);
    if (!s) return nullptr;
    p.w = s->w;
    p.h = s->h;
    if (!p.surface) p.opaque = allOpaque(s);
    p.texture = SDL_CreateTextureFromSurface(r_, s);
    if (s != p.surface) SDL_FreeSurface(s);
    if (!p.texture) return nullptr;
    SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
    hold(pixelBytes(p.w, p.h));
    fitCaches(false);
    return p.texture;
}

std::string SdlRenderer::fontFileFor(const std::string& font) const {
    // The answer is remembered per name, so the disk is asked once and a font file added later is
    // not noticed. Endings are compared as written: a name ending in ".TTF" gets the system font.
    auto known = fontFiles_.find(font);
    if (known != fontFiles_.end()) return known->second;
    std::string file = systemFont_;  // "", "Arial", "Marker Felt" and missing files: the system font
    auto dot = font.rfind('.');
    if (dot != std::string::npos) {
        std::string ext = font.substr(dot);
        if (ext == ".ttf" || ext == ".ttc" || ext == ".otf") {
            std::string path = FileUtils::getInstance().fullPathForFilename(font);
            std::error_code ec;
            if (!path.empty() && std::filesystem::exists(path, ec)) file = path;
        }
    }
    fontFiles_.emplace(font, file);
    return file;
}

// One open font per file and pixel size. A failed open is stored as null, so it is not tried
// again, and drawText then caches an empty image for the text.
TTF_Font* SdlRenderer::font(const std::string& file, int px) {
    auto key = std::make_pair(file, px);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), px);
    if (!f && !file.empty()) logOnce("font %s cannot be opened: %s", file.c_str(), TTF_GetError());
    fonts_[key] = f;
    return f;
}

// The corners are output pixels in order around the shape, bottom left first in the calls here,
// with a pair of texture coordinates for each. The two triangles share the diagonal from corner 0
// to corner 2.
void SdlRenderer::quad(const Vec2 (&c)[4], const SDL_Color (&col)[4], SDL_Texture* tex,
                       const float (&uv)[8]) {
    settle();
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i].position = SDL_FPoint{c[i].x, c[i].y};
        v[i].color = col[i];
        v[i].tex_coord = SDL_FPoint{uv[i * 2], uv[i * 2 + 1]};
    }
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(r_, tex, v, 4, indices, 6);
}

// Unlike quad, this takes design points and converts them to output pixels itself, so callers must
// not convert them beforehand.
void SdlRenderer::triangles(const std::vector<Vec2>& pts, const std::vector<int>& indices, SDL_Color color) {
    settle();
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

// A copy of part of a picture scaled to w x h output pixels, turned by quarter turns or flipped as the
// axes say, and tinted.
SDL_Surface* SdlRenderer::makeCopy(const CopyKey& k, Picture& p) {
    // Directions are coded 0 right, 1 left, 2 down and 3 up; k.right tells where the picture's x
    // axis points in the output and k.down where its downward axis points. The part is first
    // stretched upright, then turned into place, then tinted. The caller owns the result, which is
    // null on failure.
    SDL_Surface* src = surfaceOf(k.name, p);
    if (!src) return nullptr;
    const bool across = k.right <= 1;  // the picture's x axis runs along the output's x axis
    // After a quarter turn the sides change places: a 30 × 10 output is stretched upright as 10 ×
    // 30.
    const int W = across ? k.w : k.h, H = across ? k.h : k.w;
    SDL_Surface* upright = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Rect sr{k.sx, k.sy, k.sw, k.sh};
    if (!upright || SDL_SoftStretchLinear(src, &sr, upright, nullptr) != 0) {
        if (upright) SDL_FreeSurface(upright);
        return nullptr;
    }
    SDL_Surface* out = upright;
    // Right and down is the upright picture itself, so the stretched surface is handed on without
    // a second one.
    if (!(k.right == 0 && k.down == 2)) {
        out = SDL_CreateRGBSurfaceWithFormat(0, k.w, k.h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (out) {
            auto row = [](SDL_Surface* s, int y) {
                return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
            };
            for (int y = 0; y < k.h; ++y) {
                Uint32* d = row(out, y);
                for (int x = 0; x < k.w; ++x) {
                    // For the output pixel x, y these are the column and row to read in the
                    // upright picture. With right 3 and a width of 10, output row 0 reads column 9
                    // and row 9 reads column 0, so the picture's x axis points up.
                    int iu, iv;
                    if (across) {
                        iu = k.right == 0 ? x : W - 1 - x;
                        iv = k.down == 2 ? y : H - 1 - y;
                    } else {
                        iu = k.right == 2 ? y : W - 1 - y;
                        iv = k.down == 0 ? x : H - 1 - x;
                    }
                    d[x] = row(upright, iv)[iu];
                }
            }
        }
        SDL_FreeSurface(upright);
    }
    if (out && k.tint != 0xFFFFFF) {
        // Each colour is scaled by its tint and alpha is left alone: 200 under a tint of 128
        // becomes 200 * 128 / 255 = 100.
        const Uint32 tr = k.tint >> 16 & 0xFF, tg = k.tint >> 8 & 0xFF, tb = k.tint & 0xFF;
        for (int y = 0; y < out->h; ++y) {
            Uint32* d = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
            for (int x = 0; x < out->w; ++x) {
                Uint32 c = d[x];
                d[x] = (c & 0xFF000000u) | ((c >> 16 & 0xFF) * tr / 255) << 16 |
                       ((c >> 8 & 0xFF) * tg / 255) << 8 | (c & 0xFF) * tb / 255;
            }
        }
    }
    return out;
}

namespace {
// Colour channels multiplied by alpha, as hand blending wants them.
void premultiply(SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y) {
        Uint32* d = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            // A red of 200 at alpha 128 becomes 100. No colour exceeds its alpha afterwards, and
            // blendInto relies on that when it adds without clamping.
            const Uint32 c = d[x], a = c >> 24;
            d[x] = a << 24 | ((c >> 16 & 0xFF) * a / 255) << 16 | ((c >> 8 & 0xFF) * a / 255) << 8 |
                   (c & 0xFF) * a / 255;
        }
    }
}
// Per row: the first and past-last pixel that is not fully transparent (0, 0 for an empty row).
std::vector<uint16_t> spansOf(const SDL_Surface* s) {
    std::vector<uint16_t> spans;
    for (int y = 0; y < s->h; ++y) {
        const Uint32* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        // Alphas 0, 0, 9, 9, 0 give 2 and 4. In a row without visible pixels the two ends meet, so
        // the blending loops have nothing to do.
        int a = 0, b = s->w;
        while (a < b && !(row[a] >> 24)) ++a;
        while (b > a && !(row[b - 1] >> 24)) --b;
        spans.push_back(static_cast<uint16_t>(a));
        spans.push_back(static_cast<uint16_t>(b));
    }
    return spans;
}
// Two channels of a pixel at once (bits 0-7 and 16-23) times k / 256, k in 0..256.
inline Uint32 scaledPair(Uint32 pair, Uint32 k) {
    // The largest product is 255 * 256 = 65280, which fits in 16 bits, so the lower channel cannot
    // spill into the upper one; the mask removes the fractions.
    return (pair * k >> 8) & 0x00FF00FF;
}
// The visible part of a premultiplied copy blended into 32-bit pixels with 8-bit channels at the same
// places, the copy's alpha scaled by `alpha`: source over, or added.
#ifdef PH_BLEND_AVX2
// Eight pixels at a time where the processor has AVX2: the arithmetic of the four-pixel loop below, lane
// for lane. Returns where it stopped.
__attribute__((target("avx2"))) int blendRowAvx2(const Uint32* s, Uint32* d, int x, int to, Uint32 m) {
    const __m256i zero = _mm256_setzero_si256(), mm = _mm256_set1_epi16(static_cast<short>(m)),
                  full = _mm256_set1_epi16(256);
    // Takes whole groups of eight: a row of 20 pixels stops at 16 and leaves four to the loops in
    // blendInto.
    for (; x + 8 <= to; x += 8) {
        const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + x));
        const __m256i o = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + x));
        __m256i half[2];
        for (int k = 0; k < 2; ++k) {
            // Channels are widened to 16 bits inside each 128-bit half, and the pack at the end
            // works in the same halves, so the pixels come out in their old order.
            __m256i src = k ? _mm256_unpackhi_epi8(c, zero) : _mm256_unpacklo_epi8(c, zero);
            const __m256i out = k ? _mm256_unpackhi_epi8(o, zero) : _mm256_unpacklo_epi8(o, zero);
            src = _mm256_srli_epi16(_mm256_mullo_epi16(src, mm), 8);
            // Copies each pixel's alpha, its fourth lane, to all four of its lanes, so that one
            // multiplication scales the whole pixel below.
            const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(src, 0xFF), 0xFF);
            const __m256i keep = _mm256_sub_epi16(full, _mm256_add_epi16(a, _mm256_srli_epi16(a, 7)));
            half[k] = _mm256_add_epi16(src, _mm256_srli_epi16(_mm256_mullo_epi16(out, keep), 8));
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), _mm256_packus_epi16(half[0], half[1]));
    }
    return x;
}
bool hasAvx2() {
    // The processor is asked once. The check is needed because blendRowAvx2 is compiled for AVX2
    // whatever the rest of the build targets, and its instructions would stop the program on a
    // processor without them.
    static const bool yes = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return yes;
}
#endif

void blendInto(Uint32* dst, int dstPitch, const SDL_Surface* src, const std::vector<uint16_t>& spans, int sx,
               int sy, int w, int h, unsigned alpha, bool add) {
    // Stretches 0..255 to 0..256 so that dividing by 256 is exact at both ends: 255 becomes 256
    // and leaves the copy as it is, 128 becomes 129, and 0 stays 0.
    const Uint32 m = alpha + (alpha >> 7);
    for (int y = 0; y < h; ++y) {
        const Uint32* s =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + (sy + y) * src->pitch) +
            sx;
        Uint32* d = reinterpret_cast<Uint32*>(reinterpret_cast<Uint8*>(dst) + y * dstPitch);
        // Spans count from the copy's left edge and x from the visible part's, hence the shift by
        // sx. A span of 10 to 30 with sx 12 and w 10 gives 0 to 10: everything visible is drawn.
        const int from = std::max(0, spans[2 * (sy + y)] - sx),
                  to = std::min(w, spans[2 * (sy + y) + 1] - sx);
        if (add) {
            for (int x = from; x < to; ++x) {
                const Uint32 c = s[x], o = d[x];
                const Uint32 rb = scaledPair(c & 0x00FF00FF, m), g = scaledPair(c >> 8 & 0xFF, m);
                // Sums stop at 255, so 200 + 100 gives 255 instead of running into the next
                // channel. The alpha already in the output is kept.
                const Uint32 r = std::min<Uint32>(255, (o >> 16 & 0xFF) + (rb >> 16));
                const Uint32 gg = std::min<Uint32>(255, (o >> 8 & 0xFF) + g);
                const Uint32 b = std::min<Uint32>(255, (o & 0xFF) + (rb & 0xFF));
                d[x] = (o & 0xFF000000u) | r << 16 | gg << 8 | b;
            }
            continue;
        }
        // x is handed on from loop to loop: eight pixels at a time if possible, then four, then
        // single ones for the rest.
        int x = from;
#ifdef PH_BLEND_AVX2
        if (hasAvx2()) x = blendRowAvx2(s, d, x, to, m);
#endif
#ifdef __SSE2__
        // Four pixels at a time, the same arithmetic as below in 16-bit lanes.
        const __m128i zero = _mm_setzero_si128(), mm = _mm_set1_epi16(static_cast<short>(m)),
                      full = _mm_set1_epi16(256);
        auto over = [&](__m128i src, __m128i out) {
            src = _mm_srli_epi16(_mm_mullo_epi16(src, mm), 8);
            __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, 0xFF), 0xFF);
            __m128i k = _mm_sub_epi16(full, _mm_add_epi16(a, _mm_srli_epi16(a, 7)));
            return _mm_add_epi16(src, _mm_srli_epi16(_mm_mullo_epi16(out, k), 8));
        };
        for (; x + 4 <= to; x += 4) {
            const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
            const __m128i o = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
            const __m128i lo = over(_mm_unpacklo_epi8(c, zero), _mm_unpacklo_epi8(o, zero));
            const __m128i hi = over(_mm_unpackhi_epi8(c, zero), _mm_unpackhi_epi8(o, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_packus_epi16(lo, hi));
        }
#endif
        for (; x < to; ++x) {
            const Uint32 c = s[x], o = d[x];
            const Uint32 sc = scaledPair(c & 0x00FF00FF, m) | scaledPair(c >> 8 & 0x00FF00FF, m) << 8;
            // The share of the old pixel that remains: alpha 255 gives 0 and the pixel is
            // replaced, alpha 128 gives 127, and alpha 0 gives 256 and changes nothing.
            const Uint32 a = sc >> 24, k = 256 - (a + (a >> 7));
            d[x] = sc + (scaledPair(o & 0x00FF00FF, k) | scaledPair(o >> 8 & 0x00FF00FF, k) << 8);
        }
    }
}
bool channelsAsArgb(const SDL_PixelFormat* f) {
    // The colour masks decide and the alpha mask is not looked at, so a window surface without
    // alpha is accepted as well.
    return f->BytesPerPixel == 4 && f->Rmask == 0x00FF0000 && f->Gmask == 0x0000FF00 &&
           f->Bmask == 0x000000FF;
}
}  // namespace

// The copy for the key, made once: a texture, or for hand blending the surface itself.
SdlRenderer::Copy* SdlRenderer::cachedCopy(const CopyKey& k, Picture& p) {
    auto it = copies_.find(k);
    if (it != copies_.end()) {
        it->second.used = frame_;
        return &it->second;
    }
    Copy c;
    c.used = frame_;
    if (SDL_Surface* made = makeCopy(k, p)) {
        if (k.pixels) {
            premultiply(made);
            c.surface = made;
            c.spans = spansOf(made);
        } else {
            c.texture = SDL_CreateTextureFromSurface(r_, made);
            if (c.texture) SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
            SDL_FreeSurface(made);
        }
    }
    // A copy that could not be made is cached too, with 0 bytes, so the attempt is not repeated
    // while the entry lives. Callers must therefore check the texture or surface they get.
    c.bytes = c.texture || c.surface ? pixelBytes(k.w, k.h) : 0;
    hold(c.bytes);
    it = copies_.emplace(k, c).first;
    Copy* kept = &it->second;
    fitCaches(false);  // never drops what this frame drew
    return kept;
}

SDL_Texture* SdlRenderer::copyOf(const CopyKey& k, Picture& p) {
    return cachedCopy(k, p)->texture;
}

// The output's pixels when the software renderer draws into a surface that can be blended into by hand:
// the window's or the given one, else a target texture (read back and written again).
bool SdlRenderer::handTarget(SDL_Texture*& target, SDL_Surface*& surface) const {
    // On true, exactly one of the two is set, and callers tell the cases apart by whether surface
    // is null. False sends them to SDL's own drawing.
    target = nullptr;
    surface = nullptr;
    if (!software_) return false;
    target = SDL_GetRenderTarget(r_);
    if (target) return true;
    SDL_Window* w = SDL_RenderGetWindow(r_);
    surface = drawnInto_ ? drawnInto_ : w ? SDL_GetWindowSurface(w) : nullptr;
    return surface && channelsAsArgb(surface->format);
}

// The part of the output drawing may reach now (the clip); false when nothing can be seen.
bool SdlRenderer::visibleOutput(SDL_Rect& clip) const {
    // The top of the clip stack is enough, since pushClip has already cut it with the clips below.
    // An empty clip gives false.
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(r_, &outW, &outH);
    clip = SDL_Rect{0, 0, outW, outH};
    return clips_.empty() || SDL_IntersectRect(&clips_.back(), &clip, &clip);
}

// Blends what placed_ holds, in order, over what was drawn before.
void SdlRenderer::blendPlaced(SDL_Texture* target, SDL_Surface* surface) {
    // A clear still pending has to be painted now; carried out later, it would cover the pixels
    // blended here.
    settle();
    if (placed_.empty()) return;
    // The smallest rectangle around all placed parts, so that one lock, or one read and one write
    // back, serves them all.
    SDL_Rect region = placed_[0].at;
    for (const Placed& q : placed_) SDL_UnionRect(&region, &q.at, &region);
    SDL_RenderFlush(r_);  // what was drawn before lies below
    Uint8* base = nullptr;
    int pitch = 0;
    if (surface) {
        if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
        // Points at the region's top left corner. The buffer read back starts there as well, so
        // the loop below addresses both kinds of output alike.
        base = static_cast<Uint8*>(surface->pixels) + region.y * surface->pitch + region.x * 4;
        pitch = surface->pitch;
    } else {
        readBack_.resize(static_cast<size_t>(region.w) * region.h);
        pitch = region.w * 4;
        if (SDL_RenderReadPixels(r_, &region, SDL_PIXELFORMAT_ARGB8888, readBack_.data(), pitch) != 0) return;
        base = reinterpret_cast<Uint8*>(readBack_.data());
    }
    for (const Placed& q : placed_)
        blendInto(reinterpret_cast<Uint32*>(base + (q.at.y - region.y) * pitch) + (q.at.x - region.x), pitch,
                  q.copy->surface, q.copy->spans, q.sx, q.sy, q.at.w, q.at.h, q.alpha, additive_);
    if (surface) {
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
        return;
    }
    // A target texture: the blended part goes back in the texture's own format.
    Uint32 format = 0;
    SDL_QueryTexture(target, &format, nullptr, nullptr, nullptr);
    // Converted in place with the same pitch, which requires a target format with four bytes per
    // pixel.
    if (format != SDL_PIXELFORMAT_ARGB8888)
        SDL_ConvertPixels(region.w, region.h, SDL_PIXELFORMAT_ARGB8888, readBack_.data(), pitch, format,
                          readBack_.data(), pitch);
    SDL_UpdateTexture(target, &region, readBack_.data(), pitch);
}

// One tinted copy placed at dst (output pixels) within the clip; false when it cannot be made.
bool SdlRenderer::place(const CopyKey& key, Picture& p, const SDL_Rect& dst, const SDL_Rect& clip,
                        Uint8 alpha) {
    SDL_Rect seen;
    // Nothing to see counts as done: false would send drawPicture to SDL's path to draw it again
    // for no result.
    if (!SDL_IntersectRect(&dst, &clip, &seen)) return true;
    // The cache is asked first, so passing, which also records the size it is asked about, runs
    // just for sizes that have no copy yet.
    Copy* c = !copies_.count(key) && passing(key) ? resizedCopy(key, p) : nullptr;
    if (!c) c = cachedCopy(key, p);
    if (!c->surface) return false;
    // The last offsets say where in the copy the visible part begins: a picture at x = -5 under a
    // clip from 0 starts at column 5.
    placed_.push_back({seen, c, seen.x - dst.x, seen.y - dst.y, alpha});
    return true;
}

// Whether a size not in the cache is a passing one: not asked for in the frame before, while the same picture
// was drawn at another size then and not yet in this frame (a size animated frame by frame, whose copies
// would each be made, kept and dropped). A size asked for two frames running, a picture's first, and a
// picture drawn at several sizes in one frame are kept as usual.
bool SdlRenderer::passing(const CopyKey& key) {
    // A new key reads as 0, which stands for never asked. If a picture is 40 wide in frame 7 and
    // 41 in frame 8, then 41 is passing; asked for again in frame 9, it is steady and gets a
    // cached copy.
    unsigned long& asked = asked_[key];
    const bool steady = asked != 0 && asked + 1 >= frame_;
    asked = frame_;
    CopyKey any = key;
    // With the size taken out, all sizes of the same part, direction and tint share one record,
    // which shows what was drawn last.
    any.w = any.h = 0;
    auto [it, fresh] = sizes_.try_emplace(std::move(any), DrawnSize{key.w, key.h, frame_});
    const DrawnSize last = it->second;
    it->second = DrawnSize{key.w, key.h, frame_};
    // Sizes of long-gone pictures are not kept for ever.
    if (asked_.size() > 4096) asked_.clear();
    if (sizes_.size() > 4096) sizes_.clear();
    return !steady && !fresh && last.frame + 1 == frame_ && (last.w != key.w || last.h != key.h);
}

// An upright picture at a passing size: stretched from its premultiplied copy at its own size (kept) into a
// surface reused from frame to frame, rather than made, premultiplied and cached anew.
SdlRenderer::Copy* SdlRenderer::resizedCopy(const CopyKey& key, Picture& p) {
    // The result is the one scratch surface, overwritten by the next call, so it has to be blended
    // before another picture is placed; drawPicture does that straight away. Null sends place back
    // to cachedCopy.
    if (key.right != 0 || key.down != 2 || key.w > 4096 || key.h > 4096) return nullptr;
    CopyKey own = key;
    own.w = key.sw;
    own.h = key.sh;
    Copy* base = cachedCopy(own, p);
    if (!base->surface) return nullptr;
    // The surface is made anew when the size differs and otherwise just overwritten.
    if (!scratch_.surface || scratch_.surface->w != key.w || scratch_.surface->h != key.h) {
        if (scratch_.surface) SDL_FreeSurface(scratch_.surface);
        scratch_.surface = SDL_CreateRGBSurfaceWithFormat(0, key.w, key.h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!scratch_.surface) return nullptr;
    }
    if (SDL_SoftStretchLinear(base->surface, nullptr, scratch_.surface, nullptr) != 0) return nullptr;
    // The stretch moves the transparent edges, so the spans of the base copy do not fit here.
    scratch_.spans = spansOf(scratch_.surface);
    return &scratch_;
}

void SdlRenderer::drawSquares(const std::string& name, const Affine& given,
                              const std::vector<Square>& squares) {
    // Draws many squares of one picture in a single pass: their visible parts are gathered in
    // placed_ and blended together, so the output is locked or read back once. Without a picture
    // name, with a turned matrix or without pixels to blend into, the base class draws them
    // instead.
    const Affine world = snapped(given);
    SDL_Texture* target;
    SDL_Surface* surface;
    if (name.empty() || world.b != 0 || world.c != 0 || !handTarget(target, surface))
        return Renderer::drawSquares(name, world, squares);
    Picture* p = picture(name);
    SDL_Rect clip;
    if (!p || p->missing || !visibleOutput(clip)) return;
    const int right = world.a < 0 ? 1 : 0, down = world.d < 0 ? 3 : 2;
    placed_.clear();
    for (const Square& q : squares) {
        if (q.tint.a == 0 || q.size <= 0) continue;
        // Placed and rounded as a single picture of this size would be.
        Vec2 a = out(world, {q.x, q.y}), b = out(world, {q.x + q.size, q.y + q.size});
        const int dw = static_cast<int>(std::lround(std::fabs(b.x - a.x)));
        const int dh = static_cast<int>(std::lround(std::fabs(b.y - a.y)));
        if (dw <= 0 || dh <= 0 || dw > 4096 || dh > 4096) continue;
        SDL_Rect dst{static_cast<int>(std::round(std::min(a.x, b.x))),
                     static_cast<int>(std::round(std::min(a.y, b.y))), dw, dh};
        const uint32_t tint = uint32_t{q.tint.r} << 16 | uint32_t{q.tint.g} << 8 | q.tint.b;
        // Tested before the lookup, so squares outside the clip do not cause copies to be made.
        SDL_Rect seen;
        if (!SDL_IntersectRect(&dst, &clip, &seen)) continue;
        // Squares share few sizes and tints: their copies are looked up in the whole cache once a frame.
        const SquareKey local{p, tint, dw, dh, right, down};
        auto known = squareCopies_.find(local);
        if (known == squareCopies_.end())
            known =
                squareCopies_
                    .emplace(local,
                             cachedCopy(CopyKey{name, 0, 0, p->w, p->h, dw, dh, right, down, tint, true}, *p))
                    .first;
        if (known->second->surface)
            placed_.push_back({seen, known->second, seen.x - dst.x, seen.y - dst.y, q.tint.a});
    }
    blendPlaced(target, surface);
}

// Chooses the cheapest way that fits. The software renderer blends upright and quarter-turned
// pictures by hand where it can and otherwise copies a prepared texture; other renderers copy
// upright pictures with flip flags; anything else becomes a textured quad. A missing picture draws
// nothing.
void SdlRenderer::drawPicture(const std::string& name, const Affine& given, Size box, const Rect* src,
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
    const bool upright = world.b == 0 && world.c == 0;
    const bool quarter = world.a == 0 && world.d == 0;
    // An opaque picture at full alpha is copied without blending, which gives the same pixels for
    // less work.
    SDL_BlendMode mode = additive_                      ? SDL_BLENDMODE_ADD
                         : (p->opaque && tint.a == 255) ? SDL_BLENDMODE_NONE
                                                        : SDL_BLENDMODE_BLEND;
    if (upright || (software_ && quarter)) {
        // Axis-aligned (or, for the software renderer, a quarter turn): a plain copy, no geometry.
        Vec2 a = out(world, {0, 0}), b = out(world, {box.width, box.height});
        SDL_FRect dst{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
        SDL_Rect sr{static_cast<int>(std::lround(s.origin.x)), static_cast<int>(std::lround(s.origin.y)),
                    static_cast<int>(std::lround(s.size.width)),
                    static_cast<int>(std::lround(s.size.height))};
        if (software_) {
            // Output directions of the picture's x axis and of its downward y axis.
            int right = upright ? (world.a < 0 ? 1 : 0) : (world.b > 0 ? 3 : 2);
            int down = upright ? (world.d < 0 ? 3 : 2) : (world.c > 0 ? 1 : 0);
            // Changing the lowest bit swaps right with left and down with up, so a flip reverses
            // the direction whichever way the picture is turned.
            if (flipX) right ^= 1;
            if (flipY) down ^= 1;
            const int dw = static_cast<int>(std::lround(dst.w)), dh = static_cast<int>(std::lround(dst.h));
            if (dw <= 0 || dh <= 0 || dw > 4096 || dh > 4096) return;
            // A tinted 96 × 96 picture gets its own copy; at 100 × 100 the tint is applied while
            // drawing, so large copies are not kept for each tint.
            const bool tintCopy =
                dw * dh <= kTintedCopyPixels && (tint.r != 255 || tint.g != 255 || tint.b != 255);
            const bool same = right == 0 && down == 2 && dw == sr.w && dh == sr.h;
            SDL_Texture* target;
            SDL_Surface* surface;
            // The and of the three channels is 255 just when all of them are, meaning no tint. A
            // large tinted picture therefore goes on to SDL below, as does one whose copy cannot
            // be made.
            if (mode != SDL_BLENDMODE_NONE && (tintCopy || (tint.r & tint.g & tint.b) == 255) &&
                handTarget(target, surface)) {
                // Blended by hand from a premultiplied copy: much cheaper than a blit with blending.
                SDL_Rect clip;
                if (!visibleOutput(clip)) return;
                const uint32_t t = uint32_t{tint.r} << 16 | uint32_t{tint.g} << 8 | tint.b;
                const SDL_Rect d{static_cast<int>(std::round(dst.x)), static_cast<int>(std::round(dst.y)), dw,
                                 dh};
                placed_.clear();
                if (place(CopyKey{name, sr.x, sr.y, sr.w, sr.h, dw, dh, right, down, t, true}, *p, d, clip,
                          tint.a)) {
                    blendPlaced(target, surface);
                    return;
                }
            }
            SDL_Texture* tex = nullptr;
            Color4B mod = tint;
            if (same && !tintCopy) {
                tex = textureOf(name, *p);
            } else {
                const uint32_t t =
                    tintCopy ? uint32_t{tint.r} << 16 | uint32_t{tint.g} << 8 | tint.b : 0xFFFFFF;
                tex = copyOf(CopyKey{name, sr.x, sr.y, sr.w, sr.h, dw, dh, right, down, t, false}, *p);
                // The tint is already in the copy and must not be applied twice. Alpha is not, so
                // it stays in the modulation.
                if (tintCopy) mod.r = mod.g = mod.b = 255;
                sr = SDL_Rect{0, 0, dw, dh};
            }
            if (!tex) return;
            dst = SDL_FRect{std::round(dst.x), std::round(dst.y), static_cast<float>(dw),
                            static_cast<float>(dh)};
            SDL_SetTextureColorMod(tex, mod.r, mod.g, mod.b);
            SDL_SetTextureAlphaMod(tex, mod.a);
            SDL_SetTextureBlendMode(tex, mode);
            // Has to be decided before settle, which would paint the pending colour. It needs an
            // unblended picture at full alpha, with no clip, reaching all four edges of the
            // output.
            if (clearPending_ && mode == SDL_BLENDMODE_NONE && mod.a == 255 && clips_.empty() && dst.x <= 0 &&
                dst.y <= 0 && dst.x + dst.w >= view_.outW && dst.y + dst.h >= view_.outH)
                clearPending_ = false;  // covers the whole output: no need to clear first
            settle();
            SDL_RenderCopyF(r_, tex, &sr, &dst);
            return;
        }
        SDL_Texture* tex = textureOf(name, *p);
        if (!tex) return;
        int flip = SDL_FLIP_NONE;
        // A flip and a mirrored matrix cancel each other, so the flag is set when just one of them
        // applies.
        if (flipX != (world.a < 0)) flip |= SDL_FLIP_HORIZONTAL;
        if (flipY != (world.d < 0)) flip |= SDL_FLIP_VERTICAL;
        SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(tex, tint.a);
        SDL_SetTextureBlendMode(tex, mode);
        settle();
        SDL_RenderCopyExF(r_, tex, &sr, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        return;
    }
    SDL_Texture* tex = textureOf(name, *p);
    if (!tex) return;
    float u0 = s.origin.x / p->w, u1 = (s.origin.x + s.size.width) / p->w;
    float vt = s.origin.y / p->h, vb = (s.origin.y + s.size.height) / p->h;
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(vt, vb);
    Vec2 c[4] = {out(world, {0, 0}), out(world, {box.width, 0}), out(world, {box.width, box.height}),
                 out(world, {0, box.height})};
    SDL_Color k = sdlColor(tint);
    // The plain copies above leave their tint on this shared texture. It is reset here because the
    // quad carries the tint in its corner colours.
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_SetTextureBlendMode(tex, additive_ ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    quad(c, {k, k, k, k}, tex, {u0, vb, u1, vb, u1, vt, u0, vt});
}

void SdlRenderer::fillRows(SDL_Surface* surface, const SDL_Rect& at, SDL_Color c) {
    // SDL collects drawing commands, so those issued earlier must reach the surface before these
    // rows are written over them. The rectangle must lie inside the surface, and its pixels must
    // have 32 bits.
    SDL_RenderFlush(r_);
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    const Uint32 v = SDL_MapRGBA(surface->format, c.r, c.g, c.b, c.a);
    for (int y = at.y; y < at.y + at.h; ++y)
        std::fill_n(
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch) + at.x, at.w,
            v);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

// An opaque colour replaces what is below: the same pixels as blending, without the arithmetic per pixel.
void SdlRenderer::fill(const SDL_FRect& r, SDL_Color c) {
    settle();
    const bool replace = c.a == 255;
    SDL_Texture* target;
    SDL_Surface* surface;
    if (replace && handTarget(target, surface) && surface) {
        // Rows filled by hand: SDL's fill bypasses the cache, which the pictures drawn on top then miss.
        SDL_Rect clip,
            at{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w), static_cast<int>(r.h)};
        if (!visibleOutput(clip) || !SDL_IntersectRect(&at, &clip, &at)) return;
        fillRows(surface, at, c);
        return;
    }
    if (replace) SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(r_, &r);
    // Back to blending, which begin sets once per frame and later translucent fills expect.
    if (replace) SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
}

// Drops all clips, then paints at once or, for an opaque colour on a surface that can be written
// by hand, just notes the colour. A picture covering the whole output can then save the fill.
void SdlRenderer::clear(SDL_Color c) {
    clips_.clear();
    SDL_RenderSetClipRect(r_, nullptr);
    SDL_Texture* target;
    SDL_Surface* surface;
    if (c.a == 255 && handTarget(target, surface) && surface) {
        clearColour_ = c;  // done with the first drawing, unless that covers the whole output
        clearPending_ = true;
        return;
    }
    SDL_SetRenderDrawColor(r_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(r_);
}

// Paints the colour noted by clear, if one is pending. Any new drawing method has to call this
// before it touches the output, or the late fill would wipe out what it drew.
void SdlRenderer::settle() {
    if (!clearPending_) return;
    clearPending_ = false;
    SDL_Texture* target;
    SDL_Surface* surface;
    if (!handTarget(target, surface) || !surface) return;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r_, &w, &h);
    fillRows(surface, SDL_Rect{0, 0, w, h}, clearColour_);
}

void SdlRenderer::drawRect(const Affine& given, Rect r, Color4B color) {
    const Affine world = snapped(given);
    if (color.a == 0 || r.size.width <= 0 || r.size.height <= 0) return;
    // Upright rectangles go to fill, which has the faster opaque path; turned ones are drawn as
    // two triangles.
    if (world.b == 0 && world.c == 0) {
        Vec2 a = out(world, r.origin), b = out(world, {r.maxX(), r.maxY()});
        SDL_FRect dst{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
        fill(dst, sdlColor(color));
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
    // Without a direction the gradient runs from top to bottom.
    Vec2 d = len > 0 ? Vec2(dir.x / len, dir.y / len) : Vec2(0, -1);
    Vec2 local[4] = {r.origin, {r.maxX(), r.minY()}, {r.maxX(), r.maxY()}, {r.minX(), r.maxY()}};
    Vec2 c[4];
    SDL_Color k[4];
    for (int i = 0; i < 4; ++i) {
        // t = 0 at the side the direction starts from, 1 where it points to
        float fx = (local[i].x - r.midX()) / r.size.width, fy = (local[i].y - r.midY()) / r.size.height;
        // For the direction 0, -1 the top corners have fy = 0.5 and get t = 0, the bottom ones get
        // 1. On a diagonal a corner can reach 0.5 + 0.71 = 1.21, which is clamped. SDL blends the
        // colours between the corners.
        float t = std::clamp(0.5f + fx * d.x + fy * d.y, 0.0f, 1.0f);
        auto mixc = [t](uint8_t a, uint8_t b) { return static_cast<Uint8>(std::lround(a + (b - a) * t)); };
        k[i] =
            SDL_Color{mixc(start.r, end.r), mixc(start.g, end.g), mixc(start.b, end.b), mixc(start.a, end.a)};
        c[i] = out(world, local[i]);
    }
    quad(c, {k[0], k[1], k[2], k[3]}, nullptr, {0, 0, 0, 0, 0, 0, 0, 0});
}

// Draws text from a cached image rendered at output size, so it stays sharp at any scale. The
// image is white and coloured as it is drawn, so one image serves all colours.
void SdlRenderer::drawText(const std::string& text, const std::string& fontName, float fontSize,
                           const Affine& given, Size box, Color4B color, int hAlign) {
    settle();
    const Affine world = snapped(given);
    if (text.empty() || color.a == 0 || fontSize <= 0) return;
    float k = scaleOf(world) * view_.scale;  // output pixels per local unit
    if (k <= 0) return;
    // Size 20 at a scale of 1.5 opens the font at 30 pixels. Outside 4 to 400 the size stays at
    // the bound.
    int px = std::clamp(static_cast<int>(std::lround(fontSize * k)), 4, 400);
    std::string file = fontFileFor(fontName);
    // Holds everything that changes the pixels. The separators keep the numbers apart: without
    // them size 12 with alignment 1 would read like size 1 with alignment 21.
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
        // Stamped before it enters the cache, so the fitCaches call below leaves it in place.
        img.used = frame_;
        hold(pixelBytes(img.w, img.h));
        it = texts_.emplace(key, img).first;
        fitCaches(false);
        it = texts_.find(key);
    } else {
        it->second.used = frame_;
    }
    const TextImage& img = it->second;
    if (!img.texture) return;
    // Back from pixels to local units: an image 90 pixels wide at k = 1.5 is 60 units. Centred in
    // a box of 100 it starts at 20; text wider than its box sticks out equally on both sides.
    float w = img.w / k, h = img.h / k;
    float x0 = hAlign == 0 ? 0 : hAlign == 2 ? box.width - w : (box.width - w) / 2;
    float y0 = (box.height - h) / 2;
    Vec2 c[4] = {out(world, {x0, y0}), out(world, {x0 + w, y0}), out(world, {x0 + w, y0 + h}),
                 out(world, {x0, y0 + h})};
    SDL_Color col = sdlColor(color);
    if (software_ && world.b == 0 && world.c == 0) {
        // Upright: the text image is already at output size, so a plain copy instead of geometry.
        SDL_FRect dst{std::round(std::min(c[0].x, c[2].x)), std::round(std::min(c[0].y, c[2].y)),
                      std::round(std::fabs(c[2].x - c[0].x)), std::round(std::fabs(c[2].y - c[0].y))};
        SDL_SetTextureColorMod(img.texture, col.r, col.g, col.b);
        SDL_SetTextureAlphaMod(img.texture, col.a);
        SDL_RenderCopyExF(r_, img.texture, nullptr, &dst, 0, nullptr,
                          static_cast<SDL_RendererFlip>((world.a < 0 ? SDL_FLIP_HORIZONTAL : 0) |
                                                        (world.d < 0 ? SDL_FLIP_VERTICAL : 0)));
        return;
    }
    SDL_SetTextureColorMod(img.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(img.texture, 255);
    quad(c, {col, col, col, col}, img.texture, {0, 1, 1, 1, 1, 0, 0, 0});
}

// Fills the outline and then draws its border. The points are turned into design points once, so
// the helpers below get them with an identity matrix. Two points give a border but no fill.
void SdlRenderer::drawPolygon(const Affine& world, const std::vector<Vec2>& points, Color4F fill,
                              float borderWidth, Color4F border) {
    if (points.size() < 2) return;
    std::vector<Vec2> design;
    design.reserve(points.size());
    for (Vec2 p : points) design.push_back(world.apply(p));
    // An upright rectangle goes to fill, which can replace pixels instead of blending them.
    if (fill.a > 0 && points.size() == 4 && isUprightRect(design)) {
        Vec2 a = view_.toOutput(design[0]), b = view_.toOutput(design[2]);
        SDL_FRect dst{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
        this->fill(dst, sdlColor(fill));
    } else if (fill.a > 0 && points.size() >= 3) {
        triangles(design, triangulate(design), sdlColor(fill));
    }
    if (borderWidth > 0 && border.a > 0) {
        float half = borderWidth * scaleOf(world) / 2;
        for (size_t i = 0; i < design.size(); ++i) {
            // The index wraps round, so the last edge closes the outline.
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
        // At right angles to the line and as long as the radius: for d = 3, 4 and r = 10 it is -8,
        // 6. Adding it to and taking it from both ends gives the four corners. A line of no length
        // skips this and can show just its round ends.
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
    // One step per output pixel of radius, so a 20 pixel dot has 20 sides; the bounds keep small
    // dots round and large ones cheap.
    int n = std::clamp(static_cast<int>(r * view_.scale), 8, 48);
    std::vector<Vec2> pts{c};
    std::vector<int> idx;
    // Point 0 is the centre. The loop runs one step past the circle, so the last rim point falls
    // on the first and closes the fan.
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
    // Rounded outwards so that partly covered pixels stay visible: edges at 10.2 and 19.5 become
    // 10 and 20.
    SDL_Rect c{static_cast<int>(std::floor(tl.x)), static_cast<int>(std::floor(tl.y)), 0, 0};
    c.w = std::max(0, static_cast<int>(std::ceil(br.x)) - c.x);
    c.h = std::max(0, static_cast<int>(std::ceil(br.y)) - c.y);
    if (!clips_.empty()) {
        SDL_Rect both;
        // Cut with the current clip, so the top of the stack holds the combined area and an inner
        // clip can never widen an outer one.
        if (!SDL_IntersectRect(&clips_.back(), &c, &both)) both = SDL_Rect{c.x, c.y, 0, 0};
        c = both;
    }
    clips_.push_back(c);
    if (c.w == 0 || c.h == 0)
        c = SDL_Rect{-10, -10, 1, 1};  // nothing visible (an empty rect means "no clip")
    SDL_RenderSetClipRect(r_, &c);
}

void SdlRenderer::popClip() {
    // Each pushClip needs one popClip, which brings back the clip before it. With no clip left,
    // drawing reaches the whole output.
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
