// Draws the node tree on the page's canvas (2D context): pictures, colour and gradient rectangles, text,
// shapes, clips.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Renderer.h"
#include "engine/sdl/Viewport.h"

namespace ph {

struct DecodedPicture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;  // width × height pixels, not premultiplied
};
// A PNG file's pixels; nullopt (and why, when asked) when the bytes are no PNG.
std::optional<DecodedPicture> decodePng(const std::string& bytes, std::string* why = nullptr);

class WebRenderer : public Renderer {
  public:
    WebRenderer() = default;
    WebRenderer(const WebRenderer&) = delete;
    WebRenderer& operator=(const WebRenderer&) = delete;

    // Starts a frame in black, drawn through this viewport: on the canvas, or into a screenshot picture
    // of the viewport's output size.
    void begin(const Viewport& v, bool shot);
    // Ends a frame; after a new scene's first frame the pictures it did not draw are let go.
    void end();
    const Viewport& viewport() const { return view_; }
    // Pictures kept on the page (decoded once, drawn many times).
    size_t cachedPictures() const;

    // Picture pixels to output pixels for a picture of pw × ph drawn from src into (0, 0, box).
    static Affine pictureToOutput(const Affine& worldToOutput, Size box, Rect src, bool flipX, bool flipY,
                                  bool snap);
    // The output transform of a world transform under viewport v (y down, output pixels).
    static Affine outputOf(const Viewport& v, const Affine& world);

    void drawPicture(const std::string& picture, const Affine& world, Size box, const Rect* src, Color4B tint,
                     bool flipX, bool flipY) override;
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
    void setAdditive(bool on) override { additive_ = on; }

  private:
    struct Picture {
        int id = -1;  // on the page; -1 when it cannot be drawn
        int w = 0, h = 0;
        bool missing = false;
        unsigned long used = 0;
    };
    Picture* picture(const std::string& name);
    Affine out(const Affine& world) const { return outputOf(view_, world); }

    Viewport view_;
    std::unordered_map<std::string, Picture> pictures_;
    std::vector<float> scratch_;
    int clips_ = 0;
    bool additive_ = false;
    bool trimAtEnd_ = false;
    unsigned long frame_ = 0;
    const void* scene_ = nullptr;
};

}  // namespace ph
