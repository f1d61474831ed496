// Layout widgets: buttons, texts, images, panels, scroll views, progress bars and digit-atlas texts.
#pragma once

#include <algorithm>
#include <functional>
#include <string>

#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/Node.h"

namespace ph {

// Defines nodes that react to touch and draw pictures, text or backgrounds. Widget holds the
// shared part: while it is running with touch enabled it keeps a listener registered, turns
// touches into a pressed state and calls the callbacks on release. Subclasses mostly add what is
// drawn and take their content size, which is also the touch area, from a picture or text. A touch
// inside a ScrollView is passed on to it as well, and once it counts as a scroll the widget gives
// up its click.
class ScrollView;

class Widget : public Node {
  public:
    // ENDED means a release that counts as a click. CANCELED covers a release outside the widget
    // or after a scroll, and a touch that was cancelled.
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    using ClickCallback = std::function<void(Ref* sender)>;
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;

    const char* typeName() const override { return "Widget"; }
    void setTouchEnabled(bool e);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setSwallowTouches(bool s);
    // Disabled widgets take no touches (buttons show their disabled picture).
    virtual void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }
    void setBright(bool b) { bright_ = b; }
    // There is one callback of each kind; setting another replaces it.
    void addClickEventListener(ClickCallback cb) { click_ = std::move(cb); }
    void addTouchEventListener(TouchCallback cb) { touch_ = std::move(cb); }
    // World point inside this widget and every clipping parent.
    bool hitTest(Vec2 world) const;

    // Registers the listener when touch is enabled. An override has to call this one, or the
    // widget gets no touches.
    void onEnter() override;
    void onExit() override;

  protected:
    Widget();
    virtual bool onTouchBegan(Touch* t, Event* e);
    virtual void onTouchMoved(Touch* t, Event* e);
    virtual void onTouchEnded(Touch* t, Event* e);
    virtual void onTouchCancelled(Touch* t, Event* e);
    // Runs after highlighted_ is updated: at each begin, end and cancel, but for a move only when
    // the state flipped.
    virtual void onPressStateChanged() {}
    ScrollView* scrollParent() const;
    void installListener();

    // highlighted_ is true while a touch is held inside the widget, and it decides whether the
    // release is a click. swallow_ is kept here because the listener comes and goes.
    bool touchEnabled_ = false, enabled_ = true, bright_ = true, highlighted_ = false, swallow_ = true;
    ClickCallback click_;
    TouchCallback touch_;
    // Null while the widget is not registered with the dispatcher; installListener relies on that.
    RefPtr<EventListenerTouchOneByOne> listener_;
};

class Button : public Widget {
  public:
    static RefPtr<Button> create(const std::string& normal, const std::string& pressed = "",
                                 const std::string& disabled = "");
    const char* typeName() const override { return "Button"; }
    void loadTextures(const std::string& normal, const std::string& pressed,
                      const std::string& disabled = "");
    // Also takes the picture's size unless the name is empty. The pressed and disabled pictures
    // never change the size.
    void loadTextureNormal(const std::string& p);
    const std::string& getNormalTexture() const { return normal_; }
    // The picture shown now: pressed while held, disabled when disabled.
    const std::string& shownPicture() const;
    // The title does not affect the button's size; it is drawn within the content box.
    void setTitleText(const std::string& t) { title_ = t; }
    void setTitleFontSize(float s) { titleSize_ = s; }
    void setTitleColor(Color3B c) { titleColor_ = c; }
    void setTitleFontName(const std::string& f) { titleFont_ = f; }

    void draw(Renderer& r, const Affine& world) override;
    void describe(Json& out) const override;

  protected:
    Button();
    std::string normal_, pressed_, disabled_, title_, titleFont_;
    float titleSize_ = 24;
    Color3B titleColor_;
};

class Text : public Widget {
  public:
    static RefPtr<Text> create(const std::string& text = "", const std::string& font = "", float size = 24);
    const char* typeName() const override { return "Text"; }
    // Measures the text again and resizes the widget to it, replacing a size set by hand.
    void setString(const std::string& s);
    const std::string& getString() const { return text_; }
    void setText(const std::string& s) { setString(s); }
    // The alpha of c is dropped; the text's opacity is the node's.
    void setTextColor(Color4B c) { setColor({c.r, c.g, c.b}); }

    void draw(Renderer& r, const Affine& world) override;
    void describe(Json& out) const override;

  protected:
    Text();
    std::string text_, font_;
    float size_ = 24;
    TextHAlignment align_ = TextHAlignment::Center;
};

class ImageView : public Widget {
  public:
    static RefPtr<ImageView> create(const std::string& picture = "");
    const char* typeName() const override { return "ImageView"; }
    void loadTexture(const std::string& picture);
    const std::string& getTexture() const { return picture_; }
    // Keeps a set content size instead of the picture's (the picture is stretched).
    void ignoreContentAdaptWithSize(bool ignore) { adapt_ = ignore; }

    void draw(Renderer& r, const Affine& world) override;
    void describe(Json& out) const override;

  protected:
    ImageView();
    std::string picture_;
    // Read when a picture is loaded, so changing it does not resize the widget for the picture
    // already there.
    bool adapt_ = true;
};

// A panel: a rectangle with an optional colour or picture background that may clip and block touches.
class Panel : public Widget {
  public:
    enum class BackGround { NONE, SOLID, GRADIENT };
    static RefPtr<Panel> create();
    const char* typeName() const override { return "Panel"; }
    void setBackGroundColorType(BackGround t) { bgType_ = t; }
    void setBackGroundColor(Color3B c) { bgColor_ = c; }
    // The second colour shows only with the GRADIENT type, which is set separately.
    void setBackGroundColor(Color3B a, Color3B b) {
        bgColor_ = a;
        bgEnd_ = b;
    }
    // The clamp keeps the product with the displayed opacity, divided by 255, within one byte.
    void setBackGroundColorOpacity(int o) { bgOpacity_ = std::clamp(o, 0, 255); }
    void setBackGroundImage(const std::string& p) { bgImage_ = p; }
    void setClippingEnabled(bool c) { clip_ = c; }
    // Read by Widget::hitTest too, so clipping cuts off the touches of children as well as their
    // picture.
    bool clipsChildren() const override { return clip_; }

    void draw(Renderer& r, const Affine& world) override;
    void describe(Json& out) const override;

  protected:
    Panel();
    BackGround bgType_ = BackGround::NONE;
    Color3B bgColor_, bgEnd_;
    int bgOpacity_ = 255;
    std::string bgImage_;
    bool clip_ = false;
};
using Layout = Panel;

class ScrollView : public Panel {
  public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    static RefPtr<ScrollView> create();
    const char* typeName() const override { return "ScrollView"; }
    // Add scrolled content here.
    Node* getInnerContainer() const { return inner_.get(); }
    // A size smaller than the view is raised to the view's, and the view jumps back to the top.
    void setInnerContainerSize(Size s);
    Size getInnerContainerSize() const { return inner_->getContentSize(); }
    // The position is clamped so that the container keeps covering the view; reading it back may
    // give another value.
    void setInnerContainerPosition(Vec2 p);
    Vec2 getInnerContainerPosition() const { return inner_->getPosition(); }
    // Limits dragging only; setInnerContainerPosition can still move the container along both
    // axes.
    void setDirection(Direction d) { dir_ = d; }
    void setScrollBarEnabled(bool e) { scrollBar_ = e; }
    void setBounceEnabled(bool b) { bounce_ = b; }
    void jumpToTop();
    // Must be virtual: a resize through a Node pointer also has to grow the container and clamp
    // its position.
    void setContentSize(Size s) override;

    // Touches that children pass on, so that dragging over a button still scrolls.
    void interceptTouch(TouchPhase phase, Touch* t);
    // True once the current touch moved far enough to count as a scroll.
    bool isScrolling() const { return scrolled_; }

  protected:
    ScrollView();
    bool onTouchBegan(Touch* t, Event* e) override;
    void onTouchMoved(Touch* t, Event* e) override;
    void onTouchEnded(Touch* t, Event* e) override;
    void clampInner();

    // Created in the constructor and kept for the view's lifetime. getInnerContainer lends a bare
    // pointer to it.
    RefPtr<Node> inner_;
    Direction dir_ = Direction::VERTICAL;
    // scrolled_ is cleared by the next press, not by the release, so a child can still read it
    // while its own touch ends.
    bool scrollBar_ = true, bounce_ = false, scrolled_ = false;
    // Where the current touch began, in world coordinates like the locations it is compared with.
    Vec2 pressAt_;
};

class LoadingBar : public Widget {
  public:
    // The side the bar is attached to: LEFT fills from the left edge, RIGHT from the right.
    enum class Direction { LEFT, RIGHT };
    static RefPtr<LoadingBar> create(const std::string& picture, float percent = 0);
    const char* typeName() const override { return "LoadingBar"; }
    void loadTexture(const std::string& picture);
    // Kept within 0 to 100, so the visible strip is never wider than the bar.
    void setPercent(float p);
    float getPercent() const { return percent_; }
    void setDirection(Direction d) { dir_ = d; }

    void draw(Renderer& r, const Affine& world) override;
    void describe(Json& out) const override;

  protected:
    LoadingBar();
    std::string picture_;
    float percent_ = 0;
    Direction dir_ = Direction::LEFT;
};

// A text widget drawn from a digit strip.
class TextAtlas : public Widget {
  public:
    static RefPtr<TextAtlas> create(const std::string& text, const std::string& strip, int glyphWidth,
                                    int glyphHeight, char startChar);
    const char* typeName() const override { return "TextAtlas"; }
    // Builds a new label in place of the current one, which is why the text has to be given again.
    void setProperty(const std::string& text, const std::string& strip, int glyphWidth, int glyphHeight,
                     char startChar);
    void setString(const std::string& s);
    const std::string& getString() const;

    void describe(Json& out) const override;

  protected:
    TextAtlas() = default;
    // Also a child of this node, which is how it gets drawn. Null until setProperty has run.
    RefPtr<LabelAtlas> label_;
};

}  // namespace ph
