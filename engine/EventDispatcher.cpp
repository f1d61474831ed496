// Event dispatch in scene-graph order.
#include "engine/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/Director.h"
#include "engine/Node.h"

namespace ph {

EventDispatcher& EventDispatcher::instance() {
    static EventDispatcher d;
    return d;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(RefPtr<EventListener> listener, Node* node) {
    if (!listener) return;
    listener->node_ = node;
    listener->removed_ = false;
    listener->order_ = nextOrder_++;
    listeners_.push_back(std::move(listener));
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& name,
                                                             std::function<void(Event*)> fn) {
    auto l = EventListenerCustom::create(name, std::move(fn));
    EventListenerCustom* raw = l.get();
    addEventListenerWithSceneGraphPriority(l, nullptr);
    return raw;
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    for (auto& l : listeners_)
        if (l.get() == listener) l->removed_ = true;
    compact();
}

void EventDispatcher::removeEventListenersForNode(Node* node) {
    for (auto& l : listeners_)
        if (l->node_ == node) l->removed_ = true;
    compact();
}

void EventDispatcher::removeCustomEventListeners(const std::string& name) {
    for (auto& l : listeners_)
        if (l->kind() == EventListener::Kind::Custom &&
            static_cast<EventListenerCustom*>(l.get())->eventName() == name)
            l->removed_ = true;
    compact();
}

void EventDispatcher::removeAll() {
    for (auto& l : listeners_) l->removed_ = true;
    claimed_.clear();
    compact();
}

size_t EventDispatcher::listenerCount() const {
    return static_cast<size_t>(
        std::count_if(listeners_.begin(), listeners_.end(), [](auto& l) { return !l->removed_; }));
}

void EventDispatcher::compact() {
    if (dispatching_ == 0) std::erase_if(listeners_, [](auto& l) { return l->removed_; });
}

namespace {
// Drawing order of every node under root: negative z children, the node, then the others.
void drawOrder(Node* n, std::unordered_map<Node*, size_t>& rank, size_t& next) {
    auto kids = n->sortedChildren();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) drawOrder(kids[i], rank, next);
    rank[n] = next++;
    for (; i < kids.size(); ++i) drawOrder(kids[i], rank, next);
}
}  // namespace

// Listeners of one kind whose nodes are running, frontmost first; within a node, the latest first.
std::vector<EventListener*> EventDispatcher::orderedFor(EventListener::Kind kind) {
    std::unordered_map<Node*, size_t> rank;
    size_t next = 0;
    if (Node* scene = SceneDirector::getInstance().getRunningScene()) drawOrder(scene, rank, next);
    std::vector<std::pair<std::pair<size_t, unsigned>, EventListener*>> v;
    for (auto& l : listeners_) {
        if (l->removed_ || !l->enabled_ || l->kind() != kind) continue;
        if (!l->node_) continue;
        auto it = rank.find(l->node_);
        if (it == rank.end() || !l->node_->isRunning()) continue;
        v.push_back({{it->second, l->order_}, l.get()});
    }
    std::sort(v.begin(), v.end(), [](auto& a, auto& b) { return a.first > b.first; });
    std::vector<EventListener*> out;
    out.reserve(v.size());
    for (auto& p : v) out.push_back(p.second);
    return out;
}

void EventDispatcher::dispatchTouch(TouchPhase phase, Vec2 location) {
    if (!enabled_ && phase == TouchPhase::Began) return;
    ++dispatching_;
    Event event;
    if (phase == TouchPhase::Began) {
        claimed_.clear();
        touch_.start = touch_.previous = touch_.location = location;
        touchDown_ = true;
        // Keep every listener alive for the whole pass: a handler may remove nodes.
        std::vector<RefPtr<EventListener>> order;
        for (auto* l : orderedFor(EventListener::Kind::Touch)) order.emplace_back(l);
        for (auto& l : order) {
            if (l->removed_) continue;
            auto* t = static_cast<EventListenerTouchOneByOne*>(l.get());
            RefPtr<Node> keep(t->node());
            if (t->onTouchBegan && t->onTouchBegan(&touch_, &event)) {
                claimed_.emplace_back(t);
                if (t->isSwallowTouches()) break;
            }
            if (event.isStopped()) break;
        }
    } else if (touchDown_) {
        touch_.previous = touch_.location;
        touch_.location = location;
        auto claimed = claimed_;
        if (phase != TouchPhase::Moved) {
            claimed_.clear();
            touchDown_ = false;
        }
        for (auto& t : claimed) {
            if (t->removed_ || !t->node() || !t->node()->isRunning()) continue;
            RefPtr<Node> keep(t->node());
            switch (phase) {
                case TouchPhase::Moved:
                    if (t->onTouchMoved) t->onTouchMoved(&touch_, &event);
                    break;
                case TouchPhase::Ended:
                    if (t->onTouchEnded) t->onTouchEnded(&touch_, &event);
                    break;
                case TouchPhase::Cancelled:
                    if (t->onTouchCancelled) t->onTouchCancelled(&touch_, &event);
                    break;
                case TouchPhase::Began:
                    break;
            }
            if (event.isStopped()) break;
        }
    }
    --dispatching_;
    compact();
}

void EventDispatcher::dispatchKey(KeyCode code, bool pressed) {
    ++dispatching_;
    Event event;
    std::vector<RefPtr<EventListener>> order;
    for (auto* l : orderedFor(EventListener::Kind::Key)) order.emplace_back(l);
    for (auto& l : order) {
        if (l->removed_) continue;
        auto* k = static_cast<EventListenerKeyboard*>(l.get());
        RefPtr<Node> keep(k->node());
        auto& fn = pressed ? k->onKeyPressed : k->onKeyReleased;
        if (fn) fn(code, &event);
        if (event.isStopped()) break;
    }
    --dispatching_;
    compact();
}

void EventDispatcher::dispatchCustomEvent(const std::string& name, void* userData) {
    ++dispatching_;
    Event event;
    event.setUserData(userData);
    event.setEventName(name);
    std::vector<RefPtr<EventListener>> order;
    for (auto& l : listeners_) {
        if (l->removed_ || !l->enabled_ || l->kind() != EventListener::Kind::Custom) continue;
        if (static_cast<EventListenerCustom*>(l.get())->eventName() != name) continue;
        order.push_back(l);
    }
    for (auto& l : order) {
        if (l->removed_) continue;
        RefPtr<Node> keep(l->node());
        auto* c = static_cast<EventListenerCustom*>(l.get());
        if (c->onEvent) c->onEvent(&event);
        if (event.isStopped()) break;
    }
    --dispatching_;
    compact();
}

void blockTouchesBehind(Node* node) {
    auto swallow = EventListenerTouchOneByOne::create();
    swallow->setSwallowTouches(true);
    swallow->onTouchBegan = [](Touch*, Event*) { return true; };
    EventDispatcher::instance().addEventListenerWithSceneGraphPriority(swallow, node);
}

}  // namespace ph
