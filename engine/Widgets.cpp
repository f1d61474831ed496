// Layout widgets.
#include "engine/Widgets.h"

#include <algorithm>

#include "engine/Renderer.h"
#include "engine/Sprite.h"

namespace ph {

// --- Widget
Widget::Widget() {
    setAnchorPoint({0.5f, 0.5f});
}

// Keeps the flag and the registered listener in step. Switching off removes the listener at once;
// switching on installs one only in a running node, since onEnter does it for the others.
void Widget::setTouchEnabled(bool e) {
    if (e == touchEnabled_) return;
    touchEnabled_ = e;
    if (!e && listener_) {
        EventDispatcher::getInstance().removeEventListener(listener_.get());
        listener_ = nullptr;
    } else if (e && isRunning()) {
        installListener();
    }
}

void Widget::setSwallowTouches(bool s) {
    // Remembered for the next installListener and also passed to a listener already installed.
    swallow_ = s;
    if (listener_) listener_->setSwallowTouches(s);
}

void Widget::installListener() {
    // Lets onEnter and setTouchEnabled both ask for a listener without registering the widget
    // twice.
    if (listener_) return;
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(swallow_);
    // The callbacks hold a bare this: a counted reference would make the widget own itself through
    // its listener. onExit takes the listener out of the dispatcher.
    listener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(listener_, this);
}

void Widget::onEnter() {
    Node::onEnter();
    if (touchEnabled_) installListener();
}

void Widget::onExit() {
    if (listener_) {
        EventDispatcher::getInstance().removeEventListener(listener_.get());
        listener_ = nullptr;
    }
    // A press cut short by leaving the scene must not show as held when the widget enters again.
    highlighted_ = false;
    Node::onExit();
}

bool Widget::hitTest(Vec2 world) const {
    Vec2 p = convertToNodeSpace(world);
    const Size& s = getContentSize();
    // The edges count as inside. Written as a negated test so that a NaN coordinate is a miss.
    if (!(p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height)) return false;
    // A child scrolled out of sight keeps its own box, so the point must also lie in each ancestor
    // that clips.
    for (const Node* n = getParent(); n; n = n->getParent()) {
        if (!n->clipsChildren()) continue;
        Vec2 q = n->convertToNodeSpace(world);
        const Size& cs = n->getContentSize();
        if (!(q.x >= 0 && q.y >= 0 && q.x <= cs.width && q.y <= cs.height)) return false;
    }
    return true;
}

// Finds the nearest scroll view only; one further out is not told about touches on this widget.
ScrollView* Widget::scrollParent() const {
    for (Node* n = getParent(); n; n = n->getParent())
        if (auto* sv = dynamic_cast<ScrollView*>(n)) return sv;
    return nullptr;
}

bool Widget::onTouchBegan(Touch* t, Event*) {
    if (!enabled_ || !isVisibleInTree() || !hitTest(t->getLocation())) return false;
    // A callback may remove the widget from its parent and drop the last other reference, so one
    // is held until the handler returns.
    RefPtr<Widget> self(this);
    highlighted_ = true;
    onPressStateChanged();
    // The scroll view notes the press point here, before the callback runs, and measures later
    // moves from it.
    if (auto* sv = scrollParent()) sv->interceptTouch(TouchPhase::Began, t);
    if (touch_) touch_(this, TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch* t, Event*) {
    RefPtr<Widget> self(this);
    bool was = highlighted_;
    // Sliding off the widget drops the press and sliding back restores it, as long as no scroll
    // has begun.
    highlighted_ = hitTest(t->getLocation());
    if (auto* sv = scrollParent()) {
        sv->interceptTouch(TouchPhase::Moved, t);
        // Asked after the view has seen this move. Once the drag counts as a scroll it stays one
        // until the next press, so the release ends in CANCELED and not in a click.
        if (sv->isScrolling()) highlighted_ = false;
    }
    if (was != highlighted_) onPressStateChanged();
    if (touch_) touch_(this, TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* t, Event*) {
    RefPtr<Widget> self(this);
    // Saved before the reset below. It reflects the last begin or move, as the release point
    // itself is not tested.
    bool clicked = highlighted_;
    if (auto* sv = scrollParent()) sv->interceptTouch(TouchPhase::Ended, t);
    highlighted_ = false;
    onPressStateChanged();
    if (clicked) {
        // A click reports ENDED first and then calls the click callback; a release without a click
        // reports CANCELED alone.
        if (touch_) touch_(this, TouchEventType::ENDED);
        if (click_) click_(this);
    } else if (touch_) {
        touch_(this, TouchEventType::CANCELED);
    }
}

// Clears the press like a release does, but never clicks, even with the finger still inside.
void Widget::onTouchCancelled(Touch* t, Event*) {
    RefPtr<Widget> self(this);
    if (auto* sv = scrollParent()) sv->interceptTouch(TouchPhase::Cancelled, t);
    highlighted_ = false;
    onPressStateChanged();
    if (touch_) touch_(this, TouchEventType::CANCELED);
}

// --- Button
Button::Button() {
    // Set directly, as there is nothing to register before the node runs; onEnter installs the
    // listener.
    touchEnabled_ = true;
}

RefPtr<Button> Button::create(const std::string& normal, const std::string& pressed,
                              const std::string& disabled) {
    RefPtr<Button> b(new Button());
    b->loadTextures(normal, pressed, disabled);
    return b;
}

void Button::loadTextures(const std::string& n, const std::string& p, const std::string& d) {
    loadTextureNormal(n);
    pressed_ = p;
    disabled_ = d;
}

void Button::loadTextureNormal(const std::string& p) {
    normal_ = p;
    // An empty name leaves the size alone, so a button without a picture can keep an area given to
    // it by setContentSize.
    if (!p.empty()) setContentSize(Sprite::sizeOfPicture(p));
}

const std::string& Button::shownPicture() const {
    // Disabled wins over pressed, and a state without a picture of its own shows the normal one.
    if (!enabled_ && !disabled_.empty()) return disabled_;
    if (highlighted_ && !pressed_.empty()) return pressed_;
    return normal_;
}

void Button::draw(Renderer& r, const Affine& world) {
    // The node's colour tints the picture only; the title has its own colour, and both fade with
    // the displayed opacity.
    Color4B tint(getColor(), static_cast<uint8_t>(getDisplayedOpacity()));
    const std::string& pic = shownPicture();
    if (!pic.empty()) r.drawPicture(pic, world, getContentSize(), nullptr, tint, false, false);
    if (!title_.empty())
        r.drawText(title_, titleFont_, titleSize_, world, getContentSize(),
                   Color4B(titleColor_, static_cast<uint8_t>(getDisplayedOpacity())), 1);
}

void Button::describe(Json& out) const {
    out.set("picture", shownPicture());
    if (!title_.empty()) out.set("text", title_);
    out.set("opacity", getOpacity());
    out.set("enabled", enabled_);
}

// --- Text
Text::Text() = default;

RefPtr<Text> Text::create(const std::string& text, const std::string& font, float size) {
    RefPtr<Text> t(new Text());
    t->font_ = font;
    t->size_ = size;
    // Comes after size_ is set, because setString measures the text with it to find the content
    // size.
    t->setString(text);
    return t;
}

void Text::setString(const std::string& s) {
    text_ = s;
    setContentSize(Label::measure(text_, size_));
}

void Text::draw(Renderer& r, const Affine& world) {
    if (text_.empty()) return;
    r.drawText(text_, font_, size_, world, getContentSize(),
               Color4B(getColor(), static_cast<uint8_t>(getDisplayedOpacity())), static_cast<int>(align_));
}

void Text::describe(Json& out) const {
    out.set("text", text_);
    out.set("color", colorJson(getColor()));
    out.set("opacity", getOpacity());
}

// --- ImageView
ImageView::ImageView() = default;

RefPtr<ImageView> ImageView::create(const std::string& picture) {
    RefPtr<ImageView> v(new ImageView());
    if (!picture.empty()) v->loadTexture(picture);
    return v;
}

void ImageView::loadTexture(const std::string& picture) {
    picture_ = picture;
    // With adapt_ off the content size stays and draw stretches the new picture over it.
    if (adapt_) setContentSize(Sprite::sizeOfPicture(picture));
}

void ImageView::draw(Renderer& r, const Affine& world) {
    if (picture_.empty()) return;
    r.drawPicture(picture_, world, getContentSize(), nullptr,
                  Color4B(getColor(), static_cast<uint8_t>(getDisplayedOpacity())), false, false);
}

void ImageView::describe(Json& out) const {
    out.set("picture", picture_);
    out.set("color", colorJson(getColor()));
    out.set("opacity", getOpacity());
}

// --- Panel
Panel::Panel() {
    // Replaces the centre anchor set by Widget, so a panel's position is the corner at its own
    // origin.
    setAnchorPoint({0, 0});
}

RefPtr<Panel> Panel::create() {
    return RefPtr<Panel>(new Panel());
}

void Panel::draw(Renderer& r, const Affine& world) {
    Rect box(0, 0, getContentSize().width, getContentSize().height);
    int o = getDisplayedOpacity();
    if (bgType_ == BackGround::SOLID) {
        // The background's opacity is scaled by the displayed one: 128 in a panel displayed at 100
        // gives 128 * 100 / 255 = 50.
        r.drawRect(world, box, Color4B(bgColor_, static_cast<uint8_t>(bgOpacity_ * o / 255)));
    } else if (bgType_ == BackGround::GRADIENT) {
        r.drawGradient(world, box, Color4B(bgColor_, static_cast<uint8_t>(bgOpacity_ * o / 255)),
                       Color4B(bgEnd_, static_cast<uint8_t>(bgOpacity_ * o / 255)), Vec2(0, -1));
    }
    // Drawn over the colour fill. It takes the node's colour and opacity, not bgColor_ or
    // bgOpacity_.
    if (!bgImage_.empty())
        r.drawPicture(bgImage_, world, getContentSize(), nullptr,
                      Color4B(getColor(), static_cast<uint8_t>(o)), false, false);
}

void Panel::describe(Json& out) const {
    if (!bgImage_.empty()) out.set("picture", bgImage_);
    if (bgType_ != BackGround::NONE) out.set("color", colorJson(bgColor_));
    out.set("opacity", getOpacity());
}

// --- ScrollView
ScrollView::ScrollView() {
    // Scrolling moves this container alone, so a child added to the view itself stays in place.
    inner_ = Node::create();
    inner_->setName("innerContainer");
    addChild(inner_);
    clip_ = true;
    touchEnabled_ = true;
}

RefPtr<ScrollView> ScrollView::create() {
    return RefPtr<ScrollView>(new ScrollView());
}

void ScrollView::setContentSize(Size s) {
    Panel::setContentSize(s);
    if (inner_) {
        Size in = inner_->getContentSize();
        // The container grows to cover the view but does not shrink with it: one 300 wide in a
        // view 400 wide becomes 400, and stays 400 if the view is later made smaller.
        inner_->setContentSize({std::max(in.width, s.width), std::max(in.height, s.height)});
        jumpToTop();
    }
}

void ScrollView::setInnerContainerSize(Size s) {
    const Size& view = getContentSize();
    inner_->setContentSize({std::max(s.width, view.width), std::max(s.height, view.height)});
    // A new size also resets the scroll position along y, so a position must be set after the
    // size.
    jumpToTop();
}

void ScrollView::setInnerContainerPosition(Vec2 p) {
    inner_->setPosition(p);
    clampInner();
}

void ScrollView::clampInner() {
    const Size& view = getContentSize();
    const Size& in = inner_->getContentSize();
    Vec2 p = inner_->getPosition();
    // The container may move between view minus container size and 0, so that it keeps covering
    // the view: a view 300 high over a container 1000 high allows y from -700 to 0. The min with 0
    // keeps the bounds in the order std::clamp requires.
    p.x = std::clamp(p.x, std::min(0.0f, view.width - in.width), 0.0f);
    p.y = std::clamp(p.y, std::min(0.0f, view.height - in.height), 0.0f);
    inner_->setPosition(p);
}

void ScrollView::jumpToTop() {
    // Lines up the upper edges: 300 - 1000 puts y at -700. The x position is kept, apart from the
    // clamp.
    inner_->setPosition({inner_->getPositionX(), getContentSize().height - inner_->getContentSize().height});
    clampInner();
}

// Fed by the view's own touch handlers and by the widgets inside it that took the touch, so both
// kinds of drag move the container.
void ScrollView::interceptTouch(TouchPhase phase, Touch* t) {
    switch (phase) {
        case TouchPhase::Began:
            pressAt_ = t->getLocation();
            scrolled_ = false;
            break;
        case TouchPhase::Moved: {
            // A drag of exactly 10 is still a tap. The flag stays set when the finger returns, so
            // a child cannot be clicked at the end of a scroll.
            if (t->getLocation().distance(pressAt_) > 10) scrolled_ = true;
            if (!touchEnabled_ || dir_ == Direction::NONE) break;
            // The finger's movement in the view's own space, so a scaled view follows the finger.
            Vec2 d = convertToNodeSpace(t->getLocation()) - convertToNodeSpace(t->getPreviousLocation());
            // A movement across the scroll direction is dropped before it reaches the container.
            if (dir_ == Direction::VERTICAL) d.x = 0;
            if (dir_ == Direction::HORIZONTAL) d.y = 0;
            inner_->setPosition(inner_->getPosition() + d);
            clampInner();
            break;
        }
        case TouchPhase::Ended:
        case TouchPhase::Cancelled:
            break;
    }
}

// Replaces the Widget handler: it sets no highlight and calls no callback, and starts this view's
// own scroll instead of telling an outer view.
bool ScrollView::onTouchBegan(Touch* t, Event*) {
    if (!touchEnabled_ || !enabled_ || !isVisibleInTree() || !hitTest(t->getLocation())) return false;
    interceptTouch(TouchPhase::Began, t);
    return true;
}
void ScrollView::onTouchMoved(Touch* t, Event*) {
    interceptTouch(TouchPhase::Moved, t);
}
void ScrollView::onTouchEnded(Touch* t, Event*) {
    interceptTouch(TouchPhase::Ended, t);
}

// --- LoadingBar
LoadingBar::LoadingBar() = default;

RefPtr<LoadingBar> LoadingBar::create(const std::string& picture, float percent) {
    RefPtr<LoadingBar> b(new LoadingBar());
    b->loadTexture(picture);
    b->setPercent(percent);
    return b;
}

void LoadingBar::loadTexture(const std::string& picture) {
    picture_ = picture;
    setContentSize(Sprite::sizeOfPicture(picture));
}

void LoadingBar::setPercent(float p) {
    percent_ = std::clamp(p, 0.0f, 100.0f);
}

void LoadingBar::draw(Renderer& r, const Affine& world) {
    if (picture_.empty() || percent_ <= 0) return;
    Size full = getContentSize();
    // The visible width: 25 percent of a bar 200 wide is 50.
    float w = full.width * percent_ / 100.0f;
    // LEFT shows the picture's first 50 units, RIGHT its last, read from x = 150. The picture is
    // cut, not squeezed.
    Rect src(dir_ == Direction::LEFT ? 0 : full.width - w, 0, w, full.height);
    Affine at = world;
    if (dir_ == Direction::RIGHT) {
        // Moves the strip by the same 150 along the node's own x axis; going through a and b keeps
        // it in place on a scaled or rotated bar.
        at.tx += world.a * (full.width - w);
        at.ty += world.b * (full.width - w);
    }
    r.drawPicture(picture_, at, Size(w, full.height), &src,
                  Color4B(getColor(), static_cast<uint8_t>(getDisplayedOpacity())), false, false);
}

void LoadingBar::describe(Json& out) const {
    out.set("picture", picture_);
    out.set("percent", percent_);
    out.set("opacity", getOpacity());
}

// --- TextAtlas
RefPtr<TextAtlas> TextAtlas::create(const std::string& text, const std::string& strip, int gw, int gh,
                                    char sc) {
    RefPtr<TextAtlas> t(new TextAtlas());
    t->setProperty(text, strip, gw, gh, sc);
    return t;
}

void TextAtlas::setProperty(const std::string& text, const std::string& strip, int gw, int gh, char sc) {
    // The old label has to leave the tree first, or it would stay a child and be drawn along with
    // the new one.
    if (label_) label_->removeFromParent();
    label_ = LabelAtlas::create(text, strip, gw, gh, sc);
    label_->setAnchorPoint({0, 0});
    addChild(label_);
    // The widget has the label's size, so each change of the text or strip copies it again. The
    // label draws itself as a child.
    setContentSize(label_->getContentSize());
}

void TextAtlas::setString(const std::string& s) {
    if (!label_) return;
    label_->setString(s);
    setContentSize(label_->getContentSize());
}

const std::string& TextAtlas::getString() const {
    // The result is a reference, so the case without a label needs a string that outlives the
    // call.
    static const std::string empty;
    return label_ ? label_->getString() : empty;
}

void TextAtlas::describe(Json& out) const {
    out.set("text", getString());
    if (label_) out.set("picture", label_->getStrip());
    out.set("opacity", getOpacity());
}

}  // namespace ph
