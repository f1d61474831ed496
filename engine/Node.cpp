// The scene-graph node.
#include "engine/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Scheduler.h"

namespace ph {
namespace {
unsigned nextArrival() {
    static unsigned n = 0;
    return ++n;
}
Scheduler& scheduler() {
    return SceneDirector::getInstance().getScheduler();
}
unsigned long treeChanges = 0;
size_t orderSorts = 0;
size_t slotsSwept = 0;
}  // namespace

size_t Node::childSlotsSwept() {
    return slotsSwept;
}

unsigned long Node::treeGeneration() {
    return treeChanges;
}
size_t Node::drawOrderSorts() {
    return orderSorts;
}

RefPtr<Node> Node::create() {
    return RefPtr<Node>(new Node());
}

Node::Node() : arrival_(nextArrival()) {}

Node::~Node() {
    for (auto& c : children_)
        if (c) c->parent_ = nullptr;
    scheduler().unscheduleAll(this);
    ActionManager::getInstance().removeAllFromTarget(this);
    EventDispatcher::getInstance().removeEventListenersForNode(this);
}

void Node::setPosition(Vec2 p) {
    position_ = p;
}
void Node::setAnchorPoint(Vec2 a) {
    anchor_ = a;
}
void Node::setContentSize(Size s) {
    contentSize_ = s;
}
void Node::setScale(float s) {
    scaleX_ = scaleY_ = s;
}
void Node::setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
}
void Node::setScaleX(float s) {
    scaleX_ = s;
}
void Node::setScaleY(float s) {
    scaleY_ = s;
}
void Node::setRotation(float d) {
    rotation_ = d;
}
void Node::setOpacity(int o) {
    opacity_ = std::clamp(o, 0, 255);
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

int Node::getDisplayedOpacity() const {
    int o = opacity_;
    for (const Node* n = parent_; n; n = n->parent_) o = o * n->opacity_ / 255;
    return o;
}

void Node::addChild(RefPtr<Node> child) {
    int z = child ? child->localZOrder_ : 0;
    insertChild(std::move(child), z);
}
void Node::addChild(RefPtr<Node> child, int z) {
    insertChild(std::move(child), z);
}
void Node::addChild(RefPtr<Node> child, int z, int tag) {
    if (!child) return;
    child->setTag(tag);
    insertChild(std::move(child), z);
}
void Node::addChild(RefPtr<Node> child, int z, const std::string& name) {
    if (!child) return;
    child->setName(name);
    insertChild(std::move(child), z);
}

void Node::insertChild(RefPtr<Node> child, int z) {
    if (!child) return;
    if (child->parent_) {
        logOnce("node \"%s\" already has a parent; not added again", child->name_.c_str());
        return;
    }
    child->parent_ = this;
    child->localZOrder_ = z;
    child->arrival_ = nextArrival();
    if (holes_ * 2 > children_.size()) compactChildren();  // gaps stay bounded where nothing reads
    child->slot_ = children_.size();
    Node* raw = child.get();
    children_.push_back(std::move(child));
    orderDirty_ = true;
    ++treeChanges;
    if (running_) {
        raw->onEnter();
        raw->onEnterTransitionDidFinish();
    }
}

void Node::detachChild(size_t index, bool cleanup) {
    RefPtr<Node> child = std::move(children_[index]);
    ++holes_;
    orderDirty_ = true;
    ++treeChanges;
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
}

void Node::compactChildren() const {
    size_t to = 0;
    for (size_t from = 0; from < children_.size(); ++from) {
        if (!children_[from]) continue;
        if (to != from) children_[to] = std::move(children_[from]);
        children_[to]->slot_ = to;
        ++to;
    }
    slotsSwept += children_.size();
    children_.resize(to);
    holes_ = 0;
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    if (child->slot_ < children_.size() && children_[child->slot_].get() == child) {
        detachChild(child->slot_, cleanup);
        return;
    }
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) {
            detachChild(i, cleanup);
            return;
        }
    }
}
void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}
void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* c = getChildByName(name)) removeChild(c, cleanup);
}
void Node::removeAllChildren(bool cleanup) {
    // Last first; children added meanwhile are removed too.
    while (getChildrenCount() > 0) {
        while (!children_.back()) {
            children_.pop_back();
            --holes_;
        }
        detachChild(children_.size() - 1, cleanup);
    }
}
void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const {
    for (auto& c : children_)
        if (c && c->tag_ == tag) return c.get();
    return nullptr;
}
Node* Node::getChildByName(const std::string& name) const {
    for (auto& c : children_)
        if (c && c->name_ == name) return c.get();
    return nullptr;
}
void Node::setLocalZOrder(int z) {
    if (z == localZOrder_) return;
    localZOrder_ = z;
    if (parent_) parent_->orderDirty_ = true;
    ++treeChanges;
}
void Node::reorderChild(Node* child, int z) {
    if (child && child->parent_ == this) child->setLocalZOrder(z);
}
const std::vector<Node*>& Node::drawOrder() const {
    if (!orderDirty_) return order_;
    orderDirty_ = false;
    ++orderSorts;
    if (holes_ > 0) compactChildren();
    std::vector<Node*> v;
    v.reserve(children_.size());
    for (auto& c : children_) v.push_back(c.get());
    std::stable_sort(v.begin(), v.end(), [](Node* a, Node* b) {
        if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
        return a->arrival_ < b->arrival_;
    });
    order_ = std::move(v);
    return order_;
}
Node* Node::getRoot() {
    Node* n = this;
    while (n->parent_) n = n->parent_;
    return n;
}

void Node::onEnter() {
    running_ = true;
    if (!paused_) {
        scheduler().resumeTarget(this);
        ActionManager::getInstance().resumeTarget(this);
    }
    auto kids = children_;  // a child's onEnter may add or remove siblings
    for (auto& c : kids)
        if (c && c->parent_ == this && !c->running_) c->onEnter();
}
void Node::onEnterTransitionDidFinish() {
    auto kids = children_;
    for (auto& c : kids)
        if (c && c->parent_ == this) c->onEnterTransitionDidFinish();
}
void Node::onExit() {
    running_ = false;
    scheduler().pauseTarget(this);
    ActionManager::getInstance().pauseTarget(this);
    auto kids = children_;
    for (auto& c : kids)
        if (c && c->running_) c->onExit();
}
void Node::cleanup() {
    scheduler().unscheduleAll(this);
    ActionManager::getInstance().removeAllFromTarget(this);
    EventDispatcher::getInstance().removeEventListenersForNode(this);
    auto kids = children_;
    for (auto& c : kids)
        if (c) c->cleanup();
}

Affine Node::getNodeToParentTransform() const {
    // translate(position) · rotate · scale · translate(−anchor in points)
    float rad = -rotation_ * std::numbers::pi_v<float> / 180.0f;
    float cs = std::cos(rad), sn = std::sin(rad);
    Vec2 ap(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
    Affine t;
    t.a = cs * scaleX_;
    t.b = sn * scaleX_;
    t.c = -sn * scaleY_;
    t.d = cs * scaleY_;
    t.tx = position_.x - (t.a * ap.x + t.c * ap.y);
    t.ty = position_.y - (t.b * ap.x + t.d * ap.y);
    return t;
}
Affine Node::getNodeToWorldTransform() const {
    Affine t = getNodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}
Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}
Rect Node::getWorldBoundingBox() const {
    return getNodeToWorldTransform().applyRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

void Node::schedule(std::function<void(float)> fn, float interval, const std::string& name) {
    schedule(std::move(fn), interval, Scheduler::kRepeatForever, 0, name);
}
void Node::schedule(std::function<void(float)> fn, float interval, unsigned repeat, float delay,
                    const std::string& name) {
    scheduler().schedule(this, std::move(fn), interval, repeat, delay, name, !running_ || paused_);
}
void Node::scheduleOnce(std::function<void(float)> fn, float delay, const std::string& name) {
    scheduler().schedule(this, std::move(fn), 0, 0, delay, name, !running_ || paused_);
}
void Node::unschedule(const std::string& name) {
    scheduler().unschedule(this, name);
}
bool Node::isScheduled(const std::string& name) const {
    return scheduler().isScheduled(this, name);
}
void Node::scheduleUpdate() {
    scheduler().scheduleUpdate(this, !running_ || paused_);
}
void Node::unscheduleUpdate() {
    scheduler().unscheduleUpdate(this);
}
void Node::pause() {
    paused_ = true;
    scheduler().pauseTarget(this);
    ActionManager::getInstance().pauseTarget(this);
}
void Node::resume() {
    paused_ = false;
    if (running_) {
        scheduler().resumeTarget(this);
        ActionManager::getInstance().resumeTarget(this);
    }
}

Action* Node::runAction(RefPtr<Action> action) {
    if (!action) return nullptr;
    Action* raw = action.get();
    action->startWithTarget(this);
    ActionManager::getInstance().add(this, std::move(action), !running_ || paused_);
    return raw;
}
void Node::stopAllActions() {
    ActionManager::getInstance().removeAllFromTarget(this);
}
size_t Node::getNumberOfRunningActions() const {
    return ActionManager::getInstance().countForTarget(this);
}

void Node::visit(Renderer& r, const Affine& parentWorld, bool parentVisible) {
    if (!visible_ || !parentVisible) return;
    Affine world = parentWorld * getNodeToParentTransform();
    bool clip = clipsChildren();
    size_t i = 0;
    if (clip) r.pushClip(world, Rect(0, 0, contentSize_.width, contentSize_.height));
    // The order is read afresh at each step: drawing is not expected to change children, but stays safe if
    // it does.
    for (; i < drawOrder().size() && drawOrder()[i]->localZOrder_ < 0; ++i)
        drawOrder()[i]->visit(r, world, true);
    draw(r, world);
    for (; i < drawOrder().size(); ++i) drawOrder()[i]->visit(r, world, true);
    if (clip) r.popClip();
}

void Node::describe(Json&) const {}

// --- scene and layers
RefPtr<Scene> Scene::create() {
    return createNode<Scene>();
}
bool Scene::init() {
    setContentSize(SceneDirector::getInstance().getVisibleSize());
    return true;
}
RefPtr<Layer> Layer::create() {
    return createNode<Layer>();
}
bool Layer::init() {
    setContentSize(SceneDirector::getInstance().getVisibleSize());
    return true;
}

RefPtr<LayerColor> LayerColor::create(Color4B c) {
    Size s = SceneDirector::getInstance().getVisibleSize();
    return create(c, s.width, s.height);
}
RefPtr<LayerColor> LayerColor::create(Color4B c, float w, float h) {
    RefPtr<LayerColor> l(new LayerColor());
    if (!l->initWithColor(c, w, h)) return nullptr;
    return l;
}
bool LayerColor::initWithColor(Color4B c, float w, float h) {
    setContentSize({w, h});
    setColor({c.r, c.g, c.b});
    setOpacity(c.a);
    return true;
}
void LayerColor::draw(Renderer& r, const Affine& world) {
    Color3B c = getColor();
    r.drawRect(world, Rect(0, 0, getContentSize().width, getContentSize().height),
               Color4B(c, static_cast<uint8_t>(getDisplayedOpacity())));
}
void LayerColor::describe(Json& out) const {
    Color3B c = getColor();
    Json col = Json::array();
    col.push(c.r);
    col.push(c.g);
    col.push(c.b);
    out.set("color", col);
    out.set("opacity", getOpacity());
}

RefPtr<LayerGradient> LayerGradient::create(Color4B start, Color4B end, Vec2 dir) {
    RefPtr<LayerGradient> l(new LayerGradient());
    l->init();
    l->start_ = start;
    l->end_ = end;
    l->direction_ = dir;
    return l;
}
void LayerGradient::draw(Renderer& r, const Affine& world) {
    int o = getDisplayedOpacity();
    Color4B s = start_, e = end_;
    s.a = static_cast<uint8_t>(s.a * o / 255);
    e.a = static_cast<uint8_t>(e.a * o / 255);
    r.drawGradient(world, Rect(0, 0, getContentSize().width, getContentSize().height), s, e, direction_);
}
void LayerGradient::describe(Json& out) const {
    Json col = Json::array();
    col.push(start_.r);
    col.push(start_.g);
    col.push(start_.b);
    out.set("color", col);
    out.set("opacity", getOpacity());
}

}  // namespace ph
