// A renderer for benchmarks: visits the tree the way a backend does and counts draws, without pixels.
#pragma once

#include <string>
#include <vector>

#include "engine/Renderer.h"

// Adds one to a public counter for each picture, rectangle, gradient, text, polygon, segment or
// dot it is asked to draw, and ignores the clip calls, so the total tells how many draws a tree
// issues.
class CountingRenderer : public ph::Renderer {
  public:
    // Nothing in the class sets it back, so a count for one frame is a difference of two readings.
    long calls = 0;
    void drawPicture(const std::string&, const ph::Affine&, ph::Size, const ph::Rect*, ph::Color4B, bool,
                     bool) override {
        ++calls;
    }
    void drawRect(const ph::Affine&, ph::Rect, ph::Color4B) override { ++calls; }
    void drawGradient(const ph::Affine&, ph::Rect, ph::Color4B, ph::Color4B, ph::Vec2) override { ++calls; }
    void drawText(const std::string&, const std::string&, float, const ph::Affine&, ph::Size, ph::Color4B,
                  int) override {
        ++calls;
    }
    void drawPolygon(const ph::Affine&, const std::vector<ph::Vec2>&, ph::Color4F, float,
                     ph::Color4F) override {
        ++calls;
    }
    void drawSegment(const ph::Affine&, ph::Vec2, ph::Vec2, float, ph::Color4F) override { ++calls; }
    void drawDot(const ph::Affine&, ph::Vec2, float, ph::Color4F) override { ++calls; }
    void pushClip(const ph::Affine&, ph::Rect) override {}
    void popClip() override {}
};
