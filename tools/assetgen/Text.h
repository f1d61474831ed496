// Captions drawn with FreeType: centred, fitted to a box, with an outline and a soft shadow.
#pragma once

#include <string>

#include "tools/assetgen/Canvas.h"

namespace assetgen {

struct TextStyle {
    float size = 32;  // pixel size wanted; shrunk to fit the box
    RGBA color{1, 1, 1, 1};
    RGBA outline{0, 0, 0, 0};  // alpha 0: no outline
    float outlineWidth = 0;
    bool shadow = true;
    bool bold = false;  // a faux bold by a small dilation
    float stretch = 1;  // horizontal scale of the glyphs
};

class TextPainter {
  public:
    // Opens the font file; ok() tells whether captions can be drawn.
    explicit TextPainter(const std::string& fontFile);
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    bool ok() const { return face_ != nullptr; }
    const std::string& error() const { return error_; }

    // Draws UTF-8 text (lines split at '\n') centred on (cx, cy), shrunk to fit maxW × maxH.
    void draw(Canvas& canvas, const std::string& text, float cx, float cy, float maxW, float maxH,
              const TextStyle& style);

  private:
    void* library_ = nullptr;
    void* face_ = nullptr;
    std::string error_;
};

// Decodes UTF-8 into code points; bad bytes become U+FFFD.
std::u32string decodeUtf8(const std::string& s);

}  // namespace assetgen
