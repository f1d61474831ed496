// Items in order of arrival with an index by owner: one owner's items are found, changed and removed without
// walking everyone else's.
#pragma once

#include <algorithm>
#include <cstdint>
#include <list>
#include <utility>
#include <vector>

#include "engine/SmallPool.h"

namespace ph {

// Owner → value, by open addressing on the owner's address: a power-of-two table probed in a line, so that
// a look costs a multiply and a probe or two (the standard map divides by a prime at every look, and most
// looks, at a node's entering and leaving, find nothing). References stay valid until the next insertion.
template <class V>
class OwnerIndex {
  public:
    V* find(const void* key) {
        if (cells_.empty()) return nullptr;
        for (size_t i = home(key);; i = (i + 1) & mask_) {
            if (cells_[i].key == key) return &cells_[i].value;
            if (!cells_[i].key) return nullptr;
        }
    }
    const V* find(const void* key) const { return const_cast<OwnerIndex*>(this)->find(key); }
    // The owner's value, made empty when it has none.
    V& operator[](const void* key) {
        if ((size_ + 1) * 2 > cells_.size()) grow();
        for (size_t i = home(key);; i = (i + 1) & mask_) {
            Cell& c = cells_[i];
            if (c.key == key) return c.value;
            if (!c.key) {
                c.key = key;
                ++size_;
                return c.value;
            }
        }
    }
    void erase(const void* key) {
        if (cells_.empty()) return;
        size_t i = home(key);
        while (cells_[i].key != key) {
            if (!cells_[i].key) return;
            i = (i + 1) & mask_;
        }
        // Later cells of the same run move back into the gap unless their home lies between it and them.
        for (size_t j = (i + 1) & mask_; cells_[j].key; j = (j + 1) & mask_) {
            const size_t k = home(cells_[j].key);
            const bool stays = i <= j ? (i < k && k <= j) : (i < k || k <= j);
            if (stays) continue;
            cells_[i] = std::move(cells_[j]);
            i = j;
        }
        cells_[i] = Cell{};
        --size_;
    }
    void clear() {
        for (Cell& c : cells_) c = Cell{};
        size_ = 0;
    }
    size_t size() const { return size_; }

  private:
    struct Cell {
        const void* key = nullptr;
        V value{};
    };
    size_t home(const void* p) const {
        uint64_t x = reinterpret_cast<uintptr_t>(p);
        x ^= x >> 33;
        x *= 0xff51afd7ed558ccdull;
        x ^= x >> 33;
        return static_cast<size_t>(x) & mask_;
    }
    void grow() {
        std::vector<Cell> old = std::move(cells_);
        cells_ = std::vector<Cell>(old.empty() ? 64 : old.size() * 2);
        mask_ = cells_.size() - 1;
        size_ = 0;
        for (Cell& c : old)
            if (c.key) (*this)[c.key] = std::move(c.value);
    }
    std::vector<Cell> cells_;
    size_t mask_ = 0, size_ = 0;
};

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
        const Owned* f = index_.find(owner);
        if (!f) return none;
        touched_ += f->size();
        return *f;
    }
    // Removes one item: at once, or marked dead until the walk in progress ends.
    void kill(Iter it) {
        if (it->dead) return;
        if (Owned* v = index_.find(it->owner)) {
            v->erase(std::find(v->begin(), v->end(), it));
            if (v->empty()) index_.erase(it->owner);
        }
        drop(it);
    }
    void killAll(const void* owner) {
        Owned* f = index_.find(owner);
        if (!f) return;
        Owned v = std::move(*f);
        index_.erase(owner);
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
    OwnerIndex<Owned> index_;
    size_t dead_ = 0;
    int walking_ = 0;
    mutable size_t touched_ = 0;
};

}  // namespace ph
