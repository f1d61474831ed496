// Event dispatch in scene-graph order.
#include "engine/EventDispatcher.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/Node.h"

namespace ph {

// Delivers touches, keys and named events to listeners tied to nodes. Touches and keys go through
// orderedFor(), which sorts listeners by where their nodes are drawn and caches the result; named
// events skip the sorting. Each pass first collects counted references and then calls handlers, so
// these may add or remove listeners and nodes freely. A listener removed meanwhile is recognised
// by removed_ and passed over. Whatever changes the set of listeners must raise generation_, or
// the cached order goes stale.
EventDispatcher& EventDispatcher::getInstance() {
    static EventDispatcher d;
    return d;
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(RefPtr<EventListener> listener, Node* node) {
    if (!listener) return;
    listener->node_ = node;
    // Cleared so that a listener removed earlier can be added again; the new order_ puts it ahead
    // of older ones on the same node.
    listener->removed_ = false;
    listener->order_ = nextOrder_++;
    ++generation_;
    listeners_.add(node, std::move(listener));
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener) return;
    // Walks a copy of the node's list, as kill() is called during the walk. The loop does not stop
    // at the first match, so a listener added twice to the node goes entirely.
    auto list = listeners_.of(listener->node_);
    for (auto it : list) {
        if (it->value.get() != listener) continue;
        listener->removed_ = true;
        ++generation_;
        listeners_.kill(it);
    }
}

void EventDispatcher::removeEventListenersForNode(Node* node) {
    auto& list = listeners_.of(node);
    if (list.empty()) return;
    for (auto it : list) it->value->removed_ = true;
    ++generation_;
    listeners_.killAll(node);
}

void EventDispatcher::removeAll() {
    for (auto& s : listeners_.slots()) s.value->removed_ = true;
    ++generation_;
    // A touch in progress has no receivers left after this.
    claimed_.clear();
    listeners_.clear();
}

size_t EventDispatcher::listenerCount() const {
    return listeners_.live();
}

namespace {
// Where a node comes in drawing order: per level below the root its (z, arrival), ending in a mark that
// sorts after the negative-z children and before the others, as the node draws between them.
using Step = std::pair<long long, long long>;
// Arrival -1 places the node itself just before its children of z 0. For a parent at (0, 5), a
// child at (-1, 7) sorts before it and a child at (0, 8) after it.
constexpr Step kSelf{0, -1};
// Collects steps from the node upwards, then reverses them so comparison starts at the root's
// children. False when root is not among the ancestors, which leaves out nodes outside the running
// scene.
bool pathTo(Node* n, const Node* root, std::vector<Step>& path) {
    path.clear();
    path.push_back(kSelf);
    for (; n && n != root; n = n->getParent())
        path.push_back({n->getLocalZOrder(), static_cast<long long>(n->getOrderOfArrival())});
    if (n != root) return false;
    std::reverse(path.begin(), path.end());
    return true;
}
}  // namespace

// Listeners of one kind whose nodes are running, frontmost first; within a node, the latest first.
std::vector<EventListener*> EventDispatcher::orderedFor(EventListener::Kind kind) {
    Node* scene = SceneDirector::getInstance().getRunningScene();
    // The order holds while the tree, the listeners and the running scene are unchanged. Any
    // removal raises generation_, so the plain pointers in the cache are not used after it.
    if (cache_.tree != Node::treeGeneration() || cache_.listeners != generation_ || cache_.scene != scene) {
        ++orderBuilds_;
        cache_.tree = Node::treeGeneration();
        cache_.listeners = generation_;
        cache_.scene = scene;
        // Only the listeners' own nodes and their parents are looked at, not the whole tree.
        struct Keyed {
            // Offsets rather than pointers, because steps may move in memory as it grows.
            size_t from, to;  // the path in steps
            unsigned order;
            EventListener* l;
        };
        std::vector<Keyed> keyed;
        std::vector<Step> steps, path;
        for (auto& s : listeners_.slots()) {
            EventListener* l = s.value.get();
            if (l->removed_ || !scene || !pathTo(l->node_, scene, path)) continue;
            keyed.push_back({steps.size(), steps.size() + path.size(), l->order_, l});
            steps.insert(steps.end(), path.begin(), path.end());
        }
        std::sort(keyed.begin(), keyed.end(), [&steps](const Keyed& a, const Keyed& b) {
            const Step *a0 = steps.data() + a.from, *a1 = steps.data() + a.to;
            const Step *b0 = steps.data() + b.from, *b1 = steps.data() + b.to;
            // The arguments are swapped to put the path drawn later first. Equal paths mean the
            // same node, and there the later listener wins.
            if (std::lexicographical_compare(b0, b1, a0, a1)) return true;  // frontmost first
            if (std::lexicographical_compare(a0, a1, b0, b1)) return false;
            return a.order > b.order;
        });
        cache_.order.clear();
        for (const Keyed& k : keyed) cache_.order.push_back(k.l);
    }
    std::vector<EventListener*> out;
    for (EventListener* l : cache_.order)
        if (!l->removed_ && l->enabled_ && l->kind() == kind && l->node_->isRunning()) out.push_back(l);
    return out;
}

void EventDispatcher::dispatchTouch(TouchPhase phase, Vec2 location) {
    // Only new touches are refused. One that began before the switch-off still gets its moves and
    // its end, so its receivers are not left waiting.
    if (!enabled_ && phase == TouchPhase::Began) return;
    Event event;
    if (phase == TouchPhase::Began) {
        claimed_.clear();
        touch_.previous = touch_.location = location;
        touchDown_ = true;
        // Keep every listener alive for the whole pass: a handler may remove nodes.
        std::vector<RefPtr<EventListener>> order;
        for (auto* l : orderedFor(EventListener::Kind::Touch)) order.emplace_back(l);
        for (auto& l : order) {
            if (l->removed_) continue;
            auto* t = static_cast<EventListenerTouchOneByOne*>(l.get());
            RefPtr<Node> keep(t->node());
            // Returning true claims the touch, and only claimers hear of its moves and end. A
            // claimer that swallows also keeps it from everything behind.
            if (t->onTouchBegan && t->onTouchBegan(&touch_, &event)) {
                claimed_.emplace_back(t);
                if (t->isSwallowTouches()) break;
            }
        }
    } else if (touchDown_) {
        touch_.previous = touch_.location;
        touch_.location = location;
        // Handlers may change claimed_, so the pass uses a copy. On an end or cancel the shared
        // state is cleared before any handler runs.
        auto claimed = claimed_;
        if (phase != TouchPhase::Moved) {
            claimed_.clear();
            touchDown_ = false;
        }
        for (auto& t : claimed) {
            if (t->removed_ || !t->node() || !t->node()->isRunning()) continue;
            // Holds the node through its handler, which may remove it from the tree.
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
        }
    }
}

// Every enabled listener on a running node hears the key, frontmost first; nothing is swallowed,
// and the switch that refuses new touches has no effect here.
void EventDispatcher::dispatchKey(KeyCode code, bool pressed) {
    Event event;
    std::vector<RefPtr<EventListener>> order;
    for (auto* l : orderedFor(EventListener::Kind::Key)) order.emplace_back(l);
    for (auto& l : order) {
        if (l->removed_) continue;
        auto* k = static_cast<EventListenerKeyboard*>(l.get());
        RefPtr<Node> keep(k->node());
        auto& fn = pressed ? k->onKeyPressed : k->onKeyReleased;
        if (fn) fn(code, &event);
    }
}

// Listeners need not be on a running node, and names must match exactly. Those added by a handler
// during the pass wait for the next event.
void EventDispatcher::dispatchCustomEvent(const std::string& name, void* userData) {
    Event event;
    event.setUserData(userData);
    std::vector<RefPtr<EventListener>> order;
    for (auto& s : listeners_.slots()) {
        const RefPtr<EventListener>& l = s.value;
        if (l->removed_ || !l->enabled_ || l->kind() != EventListener::Kind::Custom) continue;
        if (static_cast<EventListenerCustom*>(l.get())->eventName() != name) continue;
        order.push_back(l);
    }
    for (auto& l : order) {
        if (l->removed_) continue;
        RefPtr<Node> keep(l->node());
        auto* c = static_cast<EventListenerCustom*>(l.get());
        if (c->onEvent) c->onEvent(&event);
    }
}

// Claims and swallows each touch that reaches the node, wherever it lands. Listeners on nodes
// drawn in front are still asked first, and so are those added later to the same node; ones added
// to it before this call are shut out.
void blockTouchesBehind(Node* node) {
    auto swallow = EventListenerTouchOneByOne::create();
    swallow->setSwallowTouches(true);
    swallow->onTouchBegan = [](Touch*, Event*) { return true; };
    EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(swallow, node);
}

}  // namespace ph
