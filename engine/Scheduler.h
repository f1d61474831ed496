// Named timers, once-timers and per-frame updates for nodes, driven by the director's frame.
#pragma once

#include <functional>
#include <string>

#include "engine/OwnedList.h"

namespace ph {

class Node;

class Scheduler {
  public:
    static constexpr unsigned kRepeatForever = 0xFFFFFFFEu;

    // Replaces a timer of the same name on the same target. interval 0 = every frame.
    void schedule(Node* target, std::function<void(float)> fn, float interval, unsigned repeat, float delay,
                  const std::string& name, bool paused);
    void unschedule(Node* target, const std::string& name);
    bool isScheduled(const Node* target, const std::string& name) const;
    void scheduleUpdate(Node* target, bool paused);
    void unscheduleUpdate(Node* target);
    void unscheduleAll(Node* target);
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void setTimeScale(float s) { timeScale_ = s; }
    float getTimeScale() const { return timeScale_; }

    // Advances every timer by dt times the time scale; runs actions too.
    void update(float dt);
    size_t timerCount() const;
    // Timer entries reached by per-target calls since the last reset (tests).
    size_t entriesTouched() const { return entries_.touched(); }
    void resetEntriesTouched() { entries_.resetTouched(); }

  private:
    struct Entry {
        Node* target;
        std::string name;  // empty for the per-frame update
        std::function<void(float)> fn;
        double interval, delay, elapsed;
        unsigned repeat, fired;
        bool useDelay, paused, isUpdate;
    };
    using Entries = OwnedList<Entry>;
    Entry* find(const Node* target, const std::string& name, bool isUpdate) const;
    void run(Entries::Iter it, double dt);

    Entries entries_;
    float timeScale_ = 1.0f;
};

}  // namespace ph
