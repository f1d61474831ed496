// Items in order of arrival with an index by owner: one owner's items are found, changed and removed without
// walking everyone else's.
#pragma once

#include <algorithm>
#include <list>
#include <unordered_map>
#include <vector>

#include "engine/SmallPool.h"

namespace ph {

template <class T>
class OwnedList {
  public:
    struct Slot {
        const void* owner;
        bool dead;
        T value;
    };
    using List = std::list<Slot, SmallAllocator<Slot>>;
    using Iter = typename List::iterator;
    using Owned = std::vector<Iter, SmallAllocator<Iter>>;

    Iter add(const void* owner, T value) {
        slots_.push_back(Slot{owner, false, std::move(value)});
        Iter it = std::prev(slots_.end());
        index_[owner].push_back(it);
        return it;
    }
    // The live items of one owner, in order of arrival.
    const Owned& of(const void* owner) const {
        static const Owned none;
        auto f = index_.find(owner);
        if (f == index_.end()) return none;
        touched_ += f->second.size();
        return f->second;
    }
    // Removes one item: at once, or marked dead until the walk in progress ends.
    void kill(Iter it) {
        if (it->dead) return;
        auto f = index_.find(it->owner);
        if (f != index_.end()) {
            auto& v = f->second;
            v.erase(std::find(v.begin(), v.end(), it));
            if (v.empty()) index_.erase(f);
        }
        drop(it);
    }
    void killAll(const void* owner) {
        auto f = index_.find(owner);
        if (f == index_.end()) return;
        Owned v = std::move(f->second);
        index_.erase(f);
        for (Iter it : v) drop(it);
    }
    void clear() {
        for (Iter it = slots_.begin(); it != slots_.end(); ++it) it->dead = true;
        index_.clear();
        if (walking_ == 0) {
            slots_.clear();
            dead_ = 0;
        } else {
            dead_ = slots_.size();
        }
    }
    // While a walk is on, removed items stay in place (marked dead) and go when the last walk ends.
    void beginWalk() { ++walking_; }
    void endWalk() {
        if (--walking_ == 0 && dead_ > 0) {
            slots_.remove_if([](const Slot& s) { return s.dead; });
            dead_ = 0;
        }
    }
    List& slots() { return slots_; }
    const List& slots() const { return slots_; }
    size_t live() const { return slots_.size() - dead_; }
    // Items reached through the owner index since the last reset (tests use it to show a removal stays
    // local).
    size_t touched() const { return touched_; }
    void resetTouched() { touched_ = 0; }

  private:
    void drop(Iter it) {
        it->dead = true;
        ++touched_;
        if (walking_ == 0) {
            slots_.erase(it);
        } else {
            ++dead_;
        }
    }

    // Entries come and go with their nodes, many in one frame: their blocks are pooled.
    List slots_;
    std::unordered_map<const void*, Owned, std::hash<const void*>, std::equal_to<const void*>,
                       SmallAllocator<std::pair<const void* const, Owned>>>
        index_;
    size_t dead_ = 0;
    int walking_ = 0;
    mutable size_t touched_ = 0;
};

}  // namespace ph
