// Touch, key and custom-event listeners, dispatched in scene-graph order (frontmost first).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/OwnedList.h"
#include "engine/Ref.h"

namespace ph {

class Node;

class Touch {
  public:
    Vec2 getLocation() const { return location; }
    Vec2 getPreviousLocation() const { return previous; }

    Vec2 location, previous;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

enum class KeyCode { Back, Escape, Left, Right, Up, Down, Space, Enter, A, D, S, W, Other };

class Event {
  public:
    void* getUserData() const { return userData_; }
    void setUserData(void* d) { userData_ = d; }

  private:
    void* userData_ = nullptr;
};

class EventListener : public Ref {
  public:
    enum class Kind { Touch, Key, Custom };
    Kind kind() const { return kind_; }
    Node* node() const { return node_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool e) { enabled_ = e; }

  protected:
    explicit EventListener(Kind k) : kind_(k) {}

  private:
    friend class EventDispatcher;
    Kind kind_;
    Node* node_ = nullptr;
    bool enabled_ = true;
    bool removed_ = false;
    unsigned order_ = 0;
};

// A one-by-one touch listener: it claims a touch by returning true from onTouchBegan.
class EventListenerTouchOneByOne : public EventListener {
  public:
    static RefPtr<EventListenerTouchOneByOne> create() {
        return RefPtr<EventListenerTouchOneByOne>(new EventListenerTouchOneByOne());
    }
    void setSwallowTouches(bool s) { swallow_ = s; }
    bool isSwallowTouches() const { return swallow_; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

  private:
    EventListenerTouchOneByOne() : EventListener(Kind::Touch) {}
    bool swallow_ = false;
};

class EventListenerKeyboard : public EventListener {
  public:
    static RefPtr<EventListenerKeyboard> create() {
        return RefPtr<EventListenerKeyboard>(new EventListenerKeyboard());
    }
    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

  private:
    EventListenerKeyboard() : EventListener(Kind::Key) {}
};

class EventListenerCustom : public EventListener {
  public:
    static RefPtr<EventListenerCustom> create(std::string name, std::function<void(Event*)> fn) {
        return RefPtr<EventListenerCustom>(new EventListenerCustom(std::move(name), std::move(fn)));
    }
    const std::string& eventName() const { return name_; }
    std::function<void(Event*)> onEvent;

  private:
    EventListenerCustom(std::string n, std::function<void(Event*)> fn)
        : EventListener(Kind::Custom), name_(std::move(n)) {
        onEvent = std::move(fn);
    }
    std::string name_;
};

class EventDispatcher {
  public:
    static EventDispatcher& getInstance();

    // Binds a listener to a node: it hears events while the node is running and goes away with it.
    void addEventListenerWithSceneGraphPriority(RefPtr<EventListener> listener, Node* node);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForNode(Node* node);
    void removeAll();

    void dispatchTouch(TouchPhase phase, Vec2 location);
    void dispatchKey(KeyCode code, bool pressed);
    void dispatchCustomEvent(const std::string& name, void* userData = nullptr);

    // Touches are ignored while disabled (during scene transitions).
    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }
    size_t listenerCount() const;
    // Listener entries reached by per-node calls, and rebuilds of the target order (tests).
    size_t entriesTouched() const { return listeners_.touched(); }
    void resetEntriesTouched() { listeners_.resetTouched(); }
    size_t orderBuilds() const { return orderBuilds_; }

  private:
    std::vector<EventListener*> orderedFor(EventListener::Kind kind);

    // Targets in dispatch order, kept while neither the tree nor the listeners change.
    struct OrderCache {
        unsigned long tree = ~0ul, listeners = ~0ul;
        Node* scene = nullptr;
        std::vector<EventListener*> order;
    };
    OwnedList<RefPtr<EventListener>> listeners_;
    OrderCache cache_;
    unsigned long generation_ = 0;
    size_t orderBuilds_ = 0;
    std::vector<RefPtr<EventListenerTouchOneByOne>> claimed_;
    Touch touch_;
    bool touchDown_ = false;
    bool enabled_ = true;
    unsigned nextOrder_ = 0;
};

// Makes node take every touch that reaches it, so nothing behind it hears one (modal dialogs).
void blockTouchesBehind(Node* node);

}  // namespace ph
