// The headless renderer: takes every draw of the tree the way a backend does, keeps the clip stack and
// the world bounds of what is drawn, and makes no pixels.
#pragma once

#include <string>
#include <vector>

#include "engine/Renderer.h"

namespace ph {

class NullRenderer : public Renderer {
  public:
    // The screen, in design pixels: the outermost clip.
    explicit NullRenderer(Size screen = {540, 960});

    // Starts a frame; endFrame checks that every clip of the frame was closed.
    void beginFrame();
    void endFrame();

    // Draw calls so far.
    long draws() const { return draws_; }
    // Draws whose world bounds lie wholly outside the clip in force (or off the screen).
    long hidden() const { return hidden_; }
    // Clips pushed so far, and the deepest nesting seen.
    long clips() const { return clips_; }
    size_t deepestClip() const { return deepest_; }
    // Pops without a push and clips still open at the end of a frame (faults of the tree's visit).
    long unbalanced() const { return unbalanced_; }
    size_t openClips() const { return stack_.size() - 1; }
    // The clip in force, in world (design) coordinates.
    Rect clip() const { return stack_.back(); }

    void drawPicture(const std::string& picture, const Affine& world, Size box, const Rect* src, Color4B tint,
                     bool flipX, bool flipY) override;
    void drawRect(const Affine& world, Rect r, Color4B color) override;
    void drawGradient(const Affine& world, Rect r, Color4B start, Color4B end, Vec2 direction) override;
    void drawText(const std::string& text, const std::string& font, float fontSize, const Affine& world,
                  Size box, Color4B color, int hAlign) override;
    void drawPolygon(const Affine& world, const std::vector<Vec2>& points, Color4F fill, float borderWidth,
                     Color4F border) override;
    void drawSegment(const Affine& world, Vec2 from, Vec2 to, float radius, Color4F color) override;
    void drawDot(const Affine& world, Vec2 at, float radius, Color4F color) override;
    // Counted as one draw per square, as drawn one by one; the bounds come from the shared transform.
    void drawSquares(const std::string& picture, const Affine& world,
                     const std::vector<Square>& squares) override;
    void pushClip(const Affine& world, Rect r) override;
    void popClip() override;

  private:
    // Counts one draw covering the local rectangle r under world.
    void take(const Affine& world, Rect r);
    // Counts one draw with world bounds w.
    void takeBounds(const Rect& w);

    std::vector<Rect> stack_;
    long draws_ = 0, hidden_ = 0, clips_ = 0, unbalanced_ = 0;
    size_t deepest_ = 0;
};

}  // namespace ph
