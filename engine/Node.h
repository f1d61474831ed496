// The scene-graph node: transform, children, visibility, timers, actions and listeners.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Json.h"
#include "engine/Ref.h"

namespace ph {

class Action;
class Renderer;

inline constexpr int kInvalidTag = -1;

class Node : public Ref {
  public:
    static RefPtr<Node> create();

    // Type name shown by the driver's tree dump.
    virtual const char* typeName() const { return "Node"; }

    // --- identity
    const std::string& getName() const { return name_; }
    void setName(const std::string& n) { name_ = n; }
    int getTag() const { return tag_; }
    void setTag(int t) { tag_ = t; }

    // --- transform (position of the anchor in the parent's space; rotation in degrees, clockwise)
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(x, position_.y); }
    void setPositionY(float y) { setPosition(position_.x, y); }
    void setAnchorPoint(Vec2 a);
    const Vec2& getAnchorPoint() const { return anchor_; }
    virtual void setContentSize(Size s);
    const Size& getContentSize() const { return contentSize_; }
    void setScale(float s);
    void setScale(float sx, float sy);
    void setScaleX(float s);
    void setScaleY(float s);
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    // --- look
    virtual void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    // Visible itself and every parent up to the root.
    bool isVisibleInTree() const;
    virtual void setOpacity(int o);
    int getOpacity() const { return opacity_; }
    // Own opacity times the parents' (opacity cascades to children).
    int getDisplayedOpacity() const;
    virtual void setColor(Color3B c) { color_ = c; }
    const Color3B& getColor() const { return color_; }

    // --- tree
    void addChild(RefPtr<Node> child);
    void addChild(RefPtr<Node> child, int localZOrder);
    void addChild(RefPtr<Node> child, int localZOrder, int tag);
    void addChild(RefPtr<Node> child, int localZOrder, const std::string& name);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    Node* getParent() const { return parent_; }
    const std::vector<RefPtr<Node>>& getChildren() const {
        if (holes_ > 0) compactChildren();
        return children_;
    }
    size_t getChildrenCount() const { return children_.size() - holes_; }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    // Ties of equal z-order in drawing order go by this: later arrivals later.
    unsigned getOrderOfArrival() const { return arrival_; }
    void reorderChild(Node* child, int localZOrder);
    // Children in drawing order: local z-order, then order of arrival.
    std::vector<Node*> sortedChildren() const { return drawOrder(); }
    // The same order, kept between frames and sorted again only after a change of children or z-order.
    const std::vector<Node*>& drawOrder() const;
    // Changes to any node's children or z-order so far, and how often a drawing order was sorted (tests).
    static unsigned long treeGeneration();
    static size_t drawOrderSorts();
    // Child slots walked to close the gaps removals left (tests: removing many children stays linear).
    static size_t childSlotsSwept();
    // The scene (root) this node belongs to.
    Node* getRoot();

    // --- lifecycle
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    // Stops this node's timers and actions and removes its listeners, recursively.
    virtual void cleanup();

    // --- spaces
    Affine getNodeToParentTransform() const;
    Affine getNodeToWorldTransform() const;
    Affine getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(Vec2 world) const { return getWorldToNodeTransform().apply(world); }
    Vec2 convertToWorldSpace(Vec2 local) const { return getNodeToWorldTransform().apply(local); }
    // Bounding box of the content rectangle in the parent's space.
    Rect getBoundingBox() const;
    // Bounding box of the content rectangle in world space.
    Rect getWorldBoundingBox() const;

    // --- timers (named, per node; paused while the node is not running)
    void schedule(std::function<void(float)> fn, float interval, const std::string& name);
    void schedule(std::function<void(float)> fn, float interval, unsigned repeat, float delay,
                  const std::string& name);
    void scheduleOnce(std::function<void(float)> fn, float delay, const std::string& name);
    void unschedule(const std::string& name);
    bool isScheduled(const std::string& name) const;
    // Calls update(dt) every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float /*dt*/) {}
    // Pauses / resumes this node's timers, actions and listeners.
    void pause();
    void resume();

    // --- actions
    Action* runAction(RefPtr<Action> action);
    void stopAllActions();
    size_t getNumberOfRunningActions() const;

    // --- drawing and the driver's dump
    void visit(Renderer& r, const Affine& parentWorld, bool parentVisible);
    virtual void draw(Renderer& /*r*/, const Affine& /*world*/) {}
    // Adds this node's own fields (text, picture, colour, opacity) to a dump object.
    virtual void describe(Json& out) const;
    // Whether children outside the content rectangle are clipped (scroll views, clipping panels).
    virtual bool clipsChildren() const { return false; }

  protected:
    Node();
    ~Node() override;

  private:
    friend class SceneDirector;
    void insertChild(RefPtr<Node> child, int z);
    void detachChild(size_t index, bool cleanup);
    // Closes the gaps removed children left in children_, in one sweep.
    void compactChildren() const;

    std::string name_;
    int tag_ = kInvalidTag;
    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
    bool visible_ = true;
    int opacity_ = 255;
    Color3B color_;
    int localZOrder_ = 0;
    unsigned arrival_ = 0;
    Node* parent_ = nullptr;
    // A removed child leaves an empty slot, closed on the next read of the children: removing many
    // children of one parent costs one sweep, not one erase each.
    mutable std::vector<RefPtr<Node>> children_;
    mutable size_t holes_ = 0;
    mutable size_t slot_ = 0;  // this node's index in its parent's children_
    mutable std::vector<Node*> order_;
    mutable bool orderDirty_ = false;
    bool running_ = false;
    bool paused_ = false;
};

// Building a node through its own init, yielding null when init fails.
template <class T, class... A>
RefPtr<T> createNode(A&&... args) {
    RefPtr<T> p(new T());
    if (!p->init(std::forward<A>(args)...)) return nullptr;
    return p;
}

class Scene : public Node {
  public:
    static RefPtr<Scene> create();
    const char* typeName() const override { return "Scene"; }
    bool init();
    Scene() = default;
};

// A new scene holding one new layer made by L::create(); the scene stays empty when that fails.
template <class L>
RefPtr<Scene> sceneOf() {
    auto scene = Scene::create();
    if (auto layer = L::create()) scene->addChild(layer);
    return scene;
}

class Layer : public Node {
  public:
    static RefPtr<Layer> create();
    const char* typeName() const override { return "Layer"; }
    virtual bool init();
    Layer() = default;
};

class LayerColor : public Layer {
  public:
    static RefPtr<LayerColor> create(Color4B color);
    static RefPtr<LayerColor> create(Color4B color, float width, float height);
    const char* typeName() const override { return "LayerColor"; }
    bool initWithColor(Color4B color, float width, float height);
    void draw(Renderer& r, const Affine& world) override;
    void describe(Json& out) const override;

  protected:
    LayerColor() = default;
};

class LayerGradient : public Layer {
  public:
    static RefPtr<LayerGradient> create(Color4B start, Color4B end, Vec2 direction = Vec2(0, -1));
    const char* typeName() const override { return "LayerGradient"; }
    void draw(Renderer& r, const Affine& world) override;
    void describe(Json& out) const override;

  protected:
    LayerGradient() = default;

  private:
    Color4B start_, end_;
    Vec2 direction_{0, -1};
};

}  // namespace ph
