// Draws the node tree through an SDL renderer: pictures, colour and gradient rectangles, text, shapes, clips.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <list>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Renderer.h"
#include "engine/sdl/Viewport.h"

namespace ph {

class SdlRenderer : public Renderer {
  public:
    explicit SdlRenderer(SDL_Renderer* r);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Starts a frame drawn into the renderer's current target through this viewport.
    void begin(const Viewport& v);
    const Viewport& viewport() const { return view_; }
    // Drops every cached picture and text (after the renderer's textures were lost, or for tests).
    void clearCaches();
    size_t cachedTexts() const { return texts_.size(); }

    void drawPicture(const std::string& picture, const Affine& world, Size box, const Rect* src, Color4B tint,
                     bool flipX, bool flipY) override;
    void setAdditive(bool on) override { additive_ = on; }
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
        SDL_Surface* surface = nullptr;  // kept by the software renderer for its pre-scaled copies
        int w = 0, h = 0;
        bool opaque = false;  // every pixel fully opaque: drawn without blending
    };
    struct Scaled {
        SDL_Texture* texture = nullptr;
        std::list<std::string>::iterator age;
    };
    struct TextImage {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        std::list<std::string>::iterator age;
    };
    const Picture* picture(const std::string& name);
    // The software renderer scales a picture on every copy; a copy scaled once is reused instead.
    SDL_Texture* scaledCopy(const std::string& name, const Picture& p, const SDL_Rect& src, int w, int h);
    TTF_Font* font(const std::string& file, int px);
    void quad(const Vec2 (&corners)[4], const SDL_Color (&colors)[4], SDL_Texture* tex, const float (&uv)[8]);
    void triangles(const std::vector<Vec2>& designPoints, const std::vector<int>& indices, SDL_Color color);
    Vec2 out(const Affine& world, Vec2 local) const { return view_.toOutput(world.apply(local)); }

    SDL_Renderer* r_;
    Viewport view_;
    std::unordered_map<std::string, Picture> pictures_;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::unordered_map<std::string, TextImage> texts_;
    std::unordered_map<std::string, Scaled> scaled_;
    std::list<std::string> scaledAge_;
    bool software_ = false;
    std::list<std::string> textAge_;  // most recent first
    std::vector<SDL_Rect> clips_;
    std::string systemFont_;
};

// Triangulates a simple polygon (either winding) by ear clipping; indices into the points.
std::vector<int> triangulate(const std::vector<Vec2>& points);

}  // namespace ph
