// Draws the node tree through an SDL renderer: pictures, colour and gradient rectangles, text, shapes, clips.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Renderer.h"
#include "engine/sdl/Viewport.h"

namespace ph {

class SdlRenderer : public Renderer {
  public:
    // drawnInto: the surface a software renderer made with SDL_CreateSoftwareRenderer draws into.
    explicit SdlRenderer(SDL_Renderer* r, SDL_Surface* drawnInto = nullptr);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Starts a frame drawn into the renderer's current target through this viewport.
    void begin(const Viewport& v);
    // The whole output in one colour, clips dropped; the software renderer skips it when the first
    // drawing is an opaque picture over the whole output.
    void clear(SDL_Color c);
    // Ends a frame: a clear still owed is done; after a new scene's first frame only what it drew is kept.
    void end();
    const Viewport& viewport() const { return view_; }
    // Drops every cached picture and text (after the renderer's textures were lost, or for tests).
    void clearCaches();
    // Bytes of pixels held for pictures, their scaled copies and texts; past the limit the least recently
    // drawn go (never one drawn in the current frame), at the latest when the frame ends. A new running scene
    // drops what its first frame skips.
    size_t cacheBytes() const { return bytes_; }
    size_t cacheLimit() const { return limit_; }
    void setCacheLimit(size_t bytes) { limit_ = bytes; }
    // The most bytes held at the end of a frame, and all bytes ever taken into the caches (what the bound
    // kept out is their difference).
    size_t peakCacheBytes() const { return peak_; }
    size_t loadedCacheBytes() const { return loaded_; }
    // The most bytes held at the end of a frame beyond both the limit and what that frame drew: zero while
    // the bound holds.
    size_t cacheOverBound() const { return over_; }

    void drawPicture(const std::string& picture, const Affine& world, Size box, const Rect* src, Color4B tint,
                     bool flipX, bool flipY) override;
    void setAdditive(bool on) override { additive_ = on; }
    // The software renderer blends the squares straight into the output's pixels.
    void drawSquares(const std::string& picture, const Affine& world,
                     const std::vector<Square>& squares) override;
    void drawRect(const Affine& world, Rect r, Color4B color) override;
    void drawGradient(const Affine& world, Rect r, Color4B start, Color4B end, Vec2 direction) override;
    void drawText(const std::string& text, const std::string& font, float fontSize, const Affine& world,
                  Size box, Color4B color, int hAlign) override;
    void drawPolygon(const Affine& world, const std::vector<Vec2>& points, Color4F fill, float borderWidth,
                     Color4F border) override;
    void drawSegment(const Affine& world, Vec2 from, Vec2 to, float radius, Color4F color) override;
    void drawDot(const Affine& world, Vec2 at, float radius, Color4F color) override;
    void pushClip(const Affine& world, Rect r) override;
    void popClip() override;

    // The font file a font name maps to: a file in the asset folder, else the system font.
    std::string fontFileFor(const std::string& font) const;

  private:
    bool additive_ = false;
    struct Picture {
        SDL_Texture* texture = nullptr;
        SDL_Surface* surface = nullptr;  // the software renderer's source for scaled copies
        int w = 0, h = 0;
        bool opaque = false;  // every pixel fully opaque: drawn without blending
        bool missing = false;
        unsigned long used = 0;
    };
    // A copy made once for the software renderer: scaled, turned or flipped, tinted.
    struct CopyKey {
        std::string name;
        int sx, sy, sw, sh, w, h;
        int right, down;  // where the picture's x and y axes point in the output (0..3: +x, -x, +y, -y)
        uint32_t tint;
        bool pixels;  // kept as a surface for blending by hand, not as a texture
        bool operator==(const CopyKey&) const = default;
    };
    struct CopyKeyHash {
        size_t operator()(const CopyKey& k) const;
    };
    struct Copy {
        SDL_Texture* texture = nullptr;
        SDL_Surface* surface = nullptr;
        std::vector<uint16_t> spans;  // per row of the surface: first and past-last pixel not transparent
        size_t bytes = 0;
        unsigned long used = 0;
    };
    struct TextImage {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        unsigned long used = 0;
    };
    Picture* picture(const std::string& name);
    SDL_Texture* textureOf(const std::string& name, Picture& p);
    SDL_Surface* surfaceOf(const std::string& name, Picture& p);
    SDL_Surface* makeCopy(const CopyKey& key, Picture& p);
    Copy* cachedCopy(const CopyKey& key, Picture& p);
    SDL_Texture* copyOf(const CopyKey& key, Picture& p);
    void fitCaches(bool settled);
    bool passing(const CopyKey& key);
    Copy* resizedCopy(const CopyKey& key, Picture& p);
    // Bytes of what this frame drew.
    size_t frameBytes() const;
    void hold(size_t bytes) {
        bytes_ += bytes;
        loaded_ += bytes;
    }
    void dropUnused(unsigned long before);
    TTF_Font* font(const std::string& file, int px);
    void quad(const Vec2 (&corners)[4], const SDL_Color (&colors)[4], SDL_Texture* tex, const float (&uv)[8]);
    void fill(const SDL_FRect& r, SDL_Color c);
    void fillRows(SDL_Surface* surface, const SDL_Rect& at, SDL_Color c);
    void settle();
    bool handTarget(SDL_Texture*& target, SDL_Surface*& surface) const;
    bool visibleOutput(SDL_Rect& clip) const;
    bool place(const CopyKey& key, Picture& p, const SDL_Rect& dst, const SDL_Rect& clip, Uint8 alpha);
    void blendPlaced(SDL_Texture* target, SDL_Surface* surface);
    void triangles(const std::vector<Vec2>& designPoints, const std::vector<int>& indices, SDL_Color color);
    Vec2 out(const Affine& world, Vec2 local) const { return view_.toOutput(world.apply(local)); }

    SDL_Renderer* r_;
    SDL_Surface* drawnInto_;
    Viewport view_;
    std::unordered_map<std::string, Picture> pictures_;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    mutable std::unordered_map<std::string, std::string> fontFiles_;
    std::unordered_map<std::string, TextImage> texts_;
    std::unordered_map<CopyKey, Copy, CopyKeyHash> copies_;
    bool software_ = false;
    bool clearPending_ = false, trimAtEnd_ = false;
    SDL_Color clearColour_{0, 0, 0, 255};
    std::vector<SDL_Rect> clips_;
    struct Placed {
        SDL_Rect at;  // visible part, output pixels
        const Copy* copy;
        int sx, sy;  // where the visible part starts in the copy
        Uint8 alpha;
    };
    std::vector<Placed> placed_;
    // The size each picture (by everything but size) was last drawn at, and in which frame.
    struct DrawnSize {
        int w, h;
        unsigned long frame;
    };
    std::unordered_map<CopyKey, DrawnSize, CopyKeyHash> sizes_;
    std::unordered_map<CopyKey, unsigned long, CopyKeyHash> asked_;  // the frame each size was last asked for
    Copy scratch_;  // the passing size's pixels, blended at once
    // The tinted, scaled copies particle squares used this frame, by picture, tint, size and direction: the
    // hundred bursts of a removal share them without a lookup of the whole cache each. Emptied every frame
    // (only copies drawn this frame are sure to stay).
    struct SquareKey {
        const Picture* picture;
        uint32_t tint;
        int w, h, right, down;
        bool operator==(const SquareKey&) const = default;
    };
    struct SquareKeyHash {
        size_t operator()(const SquareKey& k) const;
    };
    std::unordered_map<SquareKey, Copy*, SquareKeyHash> squareCopies_;
    std::vector<Uint32> readBack_;
    std::string systemFont_;
    size_t bytes_ = 0, limit_ = size_t{24} << 20, peak_ = 0, loaded_ = 0, over_ = 0;
    unsigned long frame_ = 0;
    const void* scene_ = nullptr;
};

// Triangulates a simple polygon (either winding) by ear clipping; indices into the points.
std::vector<int> triangulate(const std::vector<Vec2>& points);

}  // namespace ph
