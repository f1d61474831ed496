// Runs every node's actions; paused with its node.
#pragma once

#include <cstddef>

#include "engine/ActionBase.h"
#include "engine/OwnedList.h"

namespace ph {

class ActionManager {
  public:
    static ActionManager& getInstance();
    void add(Node* target, RefPtr<Action> action, bool paused);
    void removeAllFromTarget(Node* target);
    size_t countForTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    void update(float dt);
    void clear() { entries_.clear(); }
    size_t actionCount() const { return entries_.live(); }
    // Entries reached by per-target calls since the last reset (tests).
    size_t entriesTouched() const { return entries_.touched(); }
    void resetEntriesTouched() { entries_.resetTouched(); }

  private:
    struct Entry {
        Node* target;
        RefPtr<Action> action;
        bool paused;
    };
    OwnedList<Entry> entries_;
};

}  // namespace ph
