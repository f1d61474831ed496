// Text nodes: system-font and font-file labels, and digit-atlas labels cut from a picture strip.
#pragma once

#include <string>

#include "engine/Node.h"

namespace ph {

enum class TextHAlignment { Left, Center, Right };

class Label : public Node {
  public:
    static RefPtr<Label> createWithSystemFont(const std::string& text, const std::string& font, float size);
    static RefPtr<Label> createWithTTF(const std::string& text, const std::string& fontFile, float size);
    const char* typeName() const override { return "Label"; }

    virtual void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setTextColor(Color4B c) { setColor({c.r, c.g, c.b}); }
    void setHorizontalAlignment(TextHAlignment a) { align_ = a; }
    // A fixed box; text wraps inside it when drawn.
    void setDimensions(float w, float h);

    void draw(Renderer& r, const Affine& world) override;
    void describe(Json& out) const override;

    // Width of text in the font size, as laid out headless (CJK glyphs are square, others 0.55 em).
    static Size measure(const std::string& text, float fontSize);

  protected:
    Label();
    void relayout();
    std::string text_, font_;
    float fontSize_ = 24;
    TextHAlignment align_ = TextHAlignment::Center;
    Size dims_;
};

// Digits (or any characters) drawn from a strip of equal glyphs beginning with startChar.
class LabelAtlas : public Node {
  public:
    static RefPtr<LabelAtlas> create(const std::string& text, const std::string& strip, int glyphWidth,
                                     int glyphHeight, char startChar);
    const char* typeName() const override { return "LabelAtlas"; }
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    const std::string& getStrip() const { return strip_; }

    void draw(Renderer& r, const Affine& world) override;
    void describe(Json& out) const override;

  protected:
    LabelAtlas();
    std::string text_, strip_;
    int glyphW_ = 0, glyphH_ = 0;
    char start_ = '0';
    int columns_ = 0;
};

}  // namespace ph
