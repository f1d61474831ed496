// Layout files: a JSON object tree, one object per node.
#include "engine/LayoutLoader.h"

#include <cmath>
#include <limits>
#include <type_traits>

#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"

namespace ph {
namespace {
std::string& lastErrorRef() {
    static std::string e;
    return e;
}

class Builder {
  public:
    std::string error;

    RefPtr<Node> build(JsonView j, const std::string& path, int depth) {
        if (depth > 64) return fail(path, "nesting too deep");
        if (!j.isObject()) return fail(path, "a node must be an object");
        const std::string type = j["type"].isNull() ? "Node" : j["type"].asString();
        if (!j["type"].isNull() && !j["type"].isString()) return fail(path, "\"type\" must be a text");
        RefPtr<Node> n = make(type, j, path);
        if (!n) return nullptr;
        if (!common(*n, j, path)) return nullptr;
        JsonView kids = j["children"];
        if (!kids.isNull() && !kids.isArray()) return fail(path, "\"children\" must be an array");
        Node* parent = n.get();
        if (auto* sv = dynamic_cast<ScrollView*>(n.get())) parent = sv->getInnerContainer();
        for (size_t i = 0; i < kids.size(); ++i) {
            RefPtr<Node> c = build(kids[i], path + ".children[" + std::to_string(i) + "]", depth + 1);
            if (!c) return nullptr;
            int z = c->getLocalZOrder();
            parent->addChild(c, z);
        }
        return n;
    }

  private:
    RefPtr<Node> fail(const std::string& path, const std::string& what) {
        if (error.empty()) error = path + ": " + what;
        return nullptr;
    }
    // A number that the field's type can hold; a float or an int out of its range is refused.
    template <class T>
    bool fits(JsonView v, T& out) {
        const double d = v.asNumber();
        if constexpr (std::is_same_v<T, int>) {
            if (!(d > -2147483649.0 && d < 2147483648.0)) return false;
        } else {
            if (!(std::fabs(d) <= std::numeric_limits<T>::max())) return false;
        }
        out = static_cast<T>(d);
        return true;
    }
    template <class T>
    bool num(JsonView j, const char* key, T& out, const std::string& path) {
        JsonView v = j[key];
        if (v.isNull()) return true;
        if (!v.isNumber()) {
            fail(path, std::string("\"") + key + "\" must be a number");
            return false;
        }
        if (!fits(v, out)) {
            fail(path, std::string("\"") + key + "\" is out of range");
            return false;
        }
        return true;
    }
    template <class T>
    bool pair(JsonView j, const char* key, T& a, T& b, const std::string& path) {
        JsonView v = j[key];
        if (v.isNull()) return true;
        if (!v.isArray() || v.size() != 2 || !v[0].isNumber() || !v[1].isNumber()) {
            fail(path, std::string("\"") + key + "\" must be two numbers");
            return false;
        }
        if (!fits(v[0], a) || !fits(v[1], b)) {
            fail(path, std::string("\"") + key + "\" is out of range");
            return false;
        }
        return true;
    }
    bool color(JsonView j, const char* key, Color3B& c, const std::string& path) {
        JsonView v = j[key];
        if (v.isNull()) return true;
        if (!v.isArray() || v.size() < 3 || !v[0].isNumber() || !v[1].isNumber() || !v[2].isNumber()) {
            fail(path, std::string("\"") + key + "\" must be [r, g, b]");
            return false;
        }
        auto k = [](JsonView x) { return static_cast<uint8_t>(std::clamp(x.asInt(), 0, 255)); };
        c = {k(v[0]), k(v[1]), k(v[2])};
        return true;
    }
    bool text(JsonView j, const char* key, std::string& out, const std::string& path) {
        JsonView v = j[key];
        if (v.isNull()) return true;
        if (!v.isString()) {
            fail(path, std::string("\"") + key + "\" must be a text");
            return false;
        }
        out = v.asString();
        return true;
    }
    bool flag(JsonView j, const char* key, bool& out, const std::string& path) {
        JsonView v = j[key];
        if (v.isNull()) return true;
        if (!v.isBool()) {
            fail(path, std::string("\"") + key + "\" must be true or false");
            return false;
        }
        out = v.asBool();
        return true;
    }

    RefPtr<Node> make(const std::string& type, JsonView j, const std::string& path) {
        std::string pic, s;
        float fontSize = 24;
        if (!text(j, "picture", pic, path) || !num(j, "fontSize", fontSize, path)) return nullptr;
        if (type == "Node") return Node::create();
        if (type == "Sprite") {
            if (pic.empty()) return fail(path, "a Sprite needs \"picture\"");
            return Sprite::create(pic);
        }
        if (type == "ImageView") return ImageView::create(pic);
        if (type == "Button") {
            std::string normal = pic, pressed, disabled, title, font;
            Color3B tc = Color3B::WHITE;
            if (!text(j, "normal", normal, path) || !text(j, "pressed", pressed, path) ||
                !text(j, "disabled", disabled, path) || !text(j, "title", title, path) ||
                !text(j, "font", font, path) || !color(j, "titleColor", tc, path))
                return nullptr;
            if (normal.empty()) return fail(path, "a Button needs \"normal\"");
            auto b = Button::create(normal, pressed, disabled);
            b->setTitleText(title);
            b->setTitleFontSize(fontSize);
            b->setTitleFontName(font);
            b->setTitleColor(tc);
            return b;
        }
        if (type == "Text") {
            std::string font;
            if (!text(j, "text", s, path) || !text(j, "font", font, path)) return nullptr;
            return Text::create(s, font, fontSize);
        }
        if (type == "TextAtlas") {
            int gw = 0, gh = 0;
            std::string start = "0";
            if (!text(j, "text", s, path) || !pair(j, "glyph", gw, gh, path) ||
                !text(j, "startChar", start, path))
                return nullptr;
            if (pic.empty() || gw <= 0 || gh <= 0)
                return fail(path, "a TextAtlas needs \"picture\" and \"glyph\"");
            return TextAtlas::create(s, pic, gw, gh, start.empty() ? '0' : start[0]);
        }
        if (type == "Panel" || type == "ScrollView") {
            RefPtr<Panel> p;
            if (type == "Panel") {
                p = Panel::create();
            } else {
                auto sv = ScrollView::create();
                std::string dir = "vertical";
                bool bar = true, bounce = false;
                if (!text(j, "direction", dir, path) || !flag(j, "scrollBar", bar, path) ||
                    !flag(j, "bounce", bounce, path))
                    return nullptr;
                if (dir == "vertical")
                    sv->setDirection(ScrollView::Direction::VERTICAL);
                else if (dir == "horizontal")
                    sv->setDirection(ScrollView::Direction::HORIZONTAL);
                else if (dir == "both")
                    sv->setDirection(ScrollView::Direction::BOTH);
                else if (dir == "none")
                    sv->setDirection(ScrollView::Direction::NONE);
                else
                    return fail(path, "\"direction\" must be vertical, horizontal, both or none");
                sv->setScrollBarEnabled(bar);
                sv->setBounceEnabled(bounce);
                p = sv;
            }
            Color3B bg;
            bool hasBg = j.has("bgColor");
            int bgOpacity = 255;
            bool clip = type == "ScrollView";
            if (!color(j, "bgColor", bg, path) || !num(j, "bgOpacity", bgOpacity, path) ||
                !flag(j, "clip", clip, path))
                return nullptr;
            if (hasBg) {
                p->setBackGroundColorType(Panel::BackGround::SOLID);
                p->setBackGroundColor(bg);
                p->setBackGroundColorOpacity(bgOpacity);
            }
            if (!pic.empty()) p->setBackGroundImage(pic);
            p->setClippingEnabled(clip);
            return p;
        }
        if (type == "LoadingBar") {
            float percent = 0;
            std::string dir = "left";
            if (!num(j, "percent", percent, path) || !text(j, "direction", dir, path)) return nullptr;
            if (pic.empty()) return fail(path, "a LoadingBar needs \"picture\"");
            auto b = LoadingBar::create(pic, percent);
            b->setDirection(dir == "right" ? LoadingBar::Direction::RIGHT : LoadingBar::Direction::LEFT);
            return b;
        }
        return fail(path, "unknown node type \"" + type + "\"");
    }

    bool common(Node& n, JsonView j, const std::string& path) {
        std::string name;
        float x = n.getPositionX(), y = n.getPositionY(), ax = n.getAnchorPoint().x,
              ay = n.getAnchorPoint().y;
        float w = -1, h = -1, scale = 1, sx = 1, sy = 1, rot = 0;
        int opacity = 255, tag = kInvalidTag, z = 0;
        bool visible = true;
        Color3B col = n.getColor();
        if (!text(j, "name", name, path) || !num(j, "x", x, path) || !num(j, "y", y, path) ||
            !pair(j, "position", x, y, path) || !pair(j, "anchor", ax, ay, path) ||
            !pair(j, "size", w, h, path) || !num(j, "scale", scale, path) || !num(j, "scaleX", sx, path) ||
            !num(j, "scaleY", sy, path) || !num(j, "rotation", rot, path) ||
            !num(j, "opacity", opacity, path) || !num(j, "tag", tag, path) || !num(j, "z", z, path) ||
            !flag(j, "visible", visible, path) || !color(j, "color", col, path))
            return false;
        n.setName(name);
        n.setPosition(x, y);
        n.setAnchorPoint({ax, ay});
        if (w >= 0 && h >= 0) {
            if (auto* iv = dynamic_cast<ImageView*>(&n)) iv->ignoreContentAdaptWithSize(false);
            n.setContentSize({w, h});
        }
        if (auto* sv = dynamic_cast<ScrollView*>(&n)) {
            float iw = -1, ih = -1;
            if (!pair(j, "inner", iw, ih, path)) return false;
            if (iw >= 0) sv->setInnerContainerSize({iw, ih});
        }
        if (j.has("scale")) n.setScale(scale);
        if (j.has("scaleX")) n.setScaleX(sx);
        if (j.has("scaleY")) n.setScaleY(sy);
        n.setRotation(rot);
        n.setOpacity(opacity);
        n.setTag(tag);
        n.setLocalZOrder(z);
        n.setVisible(visible);
        n.setColor(col);
        if (auto* wdg = dynamic_cast<Widget*>(&n)) {
            bool touch = wdg->isTouchEnabled(), enabled = true;
            if (!flag(j, "touchEnabled", touch, path) || !flag(j, "enabled", enabled, path)) return false;
            wdg->setTouchEnabled(touch);
            wdg->setEnabled(enabled);
        }
        return true;
    }
};
}  // namespace

const std::string& LayoutLoader::lastError() {
    return lastErrorRef();
}

RefPtr<Node> LayoutLoader::createNodeFromText(const std::string& textIn, std::string& error) {
    Json doc;
    if (!Json::parse(textIn, doc, error)) return nullptr;
    JsonView root = doc.view();
    if (root.isObject() && root.has("root")) root = root["root"];
    Builder b;
    RefPtr<Node> n = b.build(root, "root", 0);
    if (!n) error = b.error;
    return n;
}

RefPtr<Node> LayoutLoader::createNode(const std::string& file) {
    auto data = FileUtils::getInstance().getStringFromFile(file);
    if (!data) {
        lastErrorRef() = "cannot read the file";
        log("layout \"%s\": cannot read the file", file.c_str());
        return nullptr;
    }
    std::string error;
    RefPtr<Node> n = createNodeFromText(*data, error);
    if (!n) {
        lastErrorRef() = error;
        log("layout \"%s\": %s", file.c_str(), error.c_str());
    }
    return n;
}

Node* LayoutLoader::seekWidgetByName(Node* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->getName() == name) return root;
    for (auto& c : root->getChildren())
        if (Node* f = seekWidgetByName(c.get(), name)) return f;
    return nullptr;
}

}  // namespace ph
