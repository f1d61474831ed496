// The manager that steps every node's actions.
#include "engine/ActionManager.h"

#include <iterator>
#include <utility>

#include "engine/Node.h"

namespace ph {

// Keeps the running actions of all nodes in one list and steps those not paused once per update.
// Calls for one node reach its entries through the list's per-target lookup. add does not start an
// action, so startWithTarget must run before the next update.
ActionManager& ActionManager::getInstance() {
    static ActionManager m;
    return m;
}
void ActionManager::add(Node* target, RefPtr<Action> action, bool paused) {
    entries_.add(target, Entry{target, std::move(action), paused});
}
void ActionManager::removeAllFromTarget(Node* target) {
    entries_.killAll(target);
}
size_t ActionManager::countForTarget(const Node* target) const {
    return entries_.of(target).size();
}
void ActionManager::pauseTarget(Node* target) {
    // The flag sits on each entry, so an action added later follows its own paused argument.
    for (auto it : entries_.of(target)) it->value.paused = true;
}
void ActionManager::resumeTarget(Node* target) {
    for (auto it : entries_.of(target)) it->value.paused = false;
}
void ActionManager::update(float dt) {
    auto& slots = entries_.slots();
    if (slots.empty()) return;
    entries_.beginWalk();
    auto last = std::prev(slots.end());  // actions added while running start next frame
    for (auto it = slots.begin();; ++it) {
        if (!it->dead && !it->value.paused) {
            // Keeps the node alive if the step removes it.
            RefPtr<Node> keep(it->value.target);
            RefPtr<Action> a = it->value.action;
            a->step(dt);
            if (a->isDone()) entries_.kill(it);
        }
        if (it == last) break;
    }
    entries_.endWalk();
}

}  // namespace ph
