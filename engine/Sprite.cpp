// Picture nodes.
#include "engine/Sprite.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Renderer.h"

namespace ph {

// Shows one picture stretched over the node's content size and reports its state as JSON.
// setTexture looks the picture's size up once and remembers it beside the name, then draw takes
// the name, the node's colour and its displayed opacity to the renderer.
Json colorJson(Color3B c) {
    Json a = Json::array();
    a.push(c.r);
    a.push(c.g);
    a.push(c.b);
    return a;
}

Size Sprite::sizeOfPicture(const std::string& picture) {
    if (picture.empty()) return {};
    if (auto s = FileUtils::getInstance().pictureSize(picture)) return *s;
    logOnce("picture missing: \"%s\"", picture.c_str());
    return {40, 40};
}

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

RefPtr<Sprite> Sprite::create() {
    return RefPtr<Sprite>(new Sprite());
}

RefPtr<Sprite> Sprite::create(const std::string& picture) {
    RefPtr<Sprite> s(new Sprite());
    s->setTexture(picture);
    return s;
}

void Sprite::setTexture(const std::string& picture) {
    // The picture it already shows keeps the size looked up for it.
    if (!sized_ || picture != picture_) {
        picture_ = picture;
        // A missing picture's placeholder size is remembered too, until a different name is set.
        pictureSize_ = sizeOfPicture(picture);
        // Makes the first call do its lookup even when the name equals the still empty picture_.
        sized_ = true;
    }
    // Done for an unchanged picture as well, so a content size set in between goes back to the
    // picture's.
    setContentSize(pictureSize_);
}

void Sprite::draw(Renderer& r, const Affine& world) {
    if (picture_.empty()) return;
    r.drawPicture(picture_, world, getContentSize(), nullptr,
                  Color4B(getColor(), static_cast<uint8_t>(getDisplayedOpacity())), false, false);
}

void Sprite::describe(Json& out) const {
    out.set("picture", picture_);
    out.set("color", colorJson(getColor()));
    out.set("opacity", getOpacity());
}

}  // namespace ph
