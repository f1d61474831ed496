// Text nodes.
#include "engine/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/Renderer.h"
#include "engine/Sprite.h"

namespace ph {

Size Label::measure(const std::string& text, float fontSize) {
    float line = 0, widest = 0;
    int lines = 1;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            widest = std::max(widest, line);
            line = 0;
            ++lines;
            ++i;
            continue;
        }
        int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        line += len >= 3 ? fontSize : fontSize * 0.55f;
        i += static_cast<size_t>(len);
    }
    widest = std::max(widest, line);
    return {widest, fontSize * 1.25f * static_cast<float>(lines)};
}

Label::Label() {
    setAnchorPoint({0.5f, 0.5f});
}

RefPtr<Label> Label::createWithSystemFont(const std::string& text, const std::string& font, float size) {
    RefPtr<Label> l(new Label());
    l->font_ = font;
    l->fontSize_ = size;
    l->setString(text);
    return l;
}

RefPtr<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile, float size) {
    RefPtr<Label> l(new Label());
    l->font_ = fontFile;
    l->fontSize_ = size;
    l->setString(text);
    return l;
}

void Label::setString(const std::string& text) {
    text_ = text;
    relayout();
}
void Label::setDimensions(float w, float h) {
    dims_ = {w, h};
    relayout();
}
void Label::relayout() {
    if (dims_.width > 0 && dims_.height > 0) {
        setContentSize(dims_);
    } else {
        setContentSize(measure(text_, fontSize_));
    }
}

void Label::draw(Renderer& r, const Affine& world) {
    if (text_.empty()) return;
    r.drawText(text_, font_, fontSize_, world, getContentSize(),
               Color4B(getColor(), static_cast<uint8_t>(getDisplayedOpacity())), static_cast<int>(align_));
}

void Label::describe(Json& out) const {
    out.set("text", text_);
    out.set("color", colorJson(getColor()));
    out.set("opacity", getOpacity());
}

LabelAtlas::LabelAtlas() {
    setAnchorPoint({0.5f, 0.5f});
}

RefPtr<LabelAtlas> LabelAtlas::create(const std::string& text, const std::string& strip, int gw, int gh,
                                      char startChar) {
    RefPtr<LabelAtlas> l(new LabelAtlas());
    l->strip_ = strip;
    l->glyphW_ = std::max(1, gw);
    l->glyphH_ = std::max(1, gh);
    l->start_ = startChar;
    Size s = Sprite::sizeOfPicture(strip);
    // In float, as a picture may be wider than an int holds; one byte picks a glyph, so 256 columns do.
    l->columns_ =
        static_cast<int>(std::clamp(std::floor(s.width / static_cast<float>(l->glyphW_)), 1.0f, 256.0f));
    l->setString(text);
    return l;
}

void LabelAtlas::setString(const std::string& text) {
    text_ = text;
    setContentSize(
        {static_cast<float>(glyphW_) * static_cast<float>(text_.size()), static_cast<float>(glyphH_)});
}

void LabelAtlas::draw(Renderer& r, const Affine& world) {
    Color4B tint(getColor(), static_cast<uint8_t>(getDisplayedOpacity()));
    for (size_t i = 0; i < text_.size(); ++i) {
        int idx = static_cast<unsigned char>(text_[i]) - static_cast<unsigned char>(start_);
        if (idx < 0) continue;
        // Float products: glyph sizes come from layout files and may be large.
        const float gw = static_cast<float>(glyphW_), gh = static_cast<float>(glyphH_);
        Rect src(static_cast<float>(idx % columns_) * gw, static_cast<float>(idx / columns_) * gh, gw, gh);
        Affine at = world;
        at.tx += world.a * gw * static_cast<float>(i);
        at.ty += world.b * gw * static_cast<float>(i);
        r.drawPicture(strip_, at, Size(static_cast<float>(glyphW_), static_cast<float>(glyphH_)), &src, tint,
                      false, false);
    }
}

void LabelAtlas::describe(Json& out) const {
    out.set("text", text_);
    out.set("picture", strip_);
    out.set("color", colorJson(getColor()));
    out.set("opacity", getOpacity());
}

}  // namespace ph
