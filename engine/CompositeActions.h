// Actions made of actions: sequence, spawn, repeat and repeat-forever.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/ActionBase.h"
#include "engine/SmallPool.h"

namespace ph {

// A composite's steps: a short list made with every sequence, its block pooled like the actions'.
using ActionList = std::vector<ActionPtr, SmallAllocator<ActionPtr>>;

// The actions of a composite's argument list; nulls (a trailing nullptr) are dropped.
inline void collectInto(ActionList&, std::nullptr_t) {}
// Builds actions out of other actions, which the composite holds by counted reference. The
// variadic create() functions gather their arguments through collectInto() into one ActionList, in
// argument order, and pass it to the list version, which works out the total duration. The objects
// keep only their children and the place reached, so one object runs on one target at a time and
// can be started again from the beginning.
template <class T>
void collectInto(ActionList& v, T&& a) {
    ActionPtr p(std::forward<T>(a));
    if (p) v.push_back(std::move(p));
}
template <class... A>
ActionList collectActions(A&&... a) {
    // The reserve is an upper bound, as dropped nulls leave the list shorter.
    ActionList v;
    v.reserve(sizeof...(A));
    (collectInto(v, std::forward<A>(a)), ...);
    return v;
}

class Sequence : public FiniteTimeAction {
  public:
    // Null entries are skipped, so a trailing nullptr is allowed.
    static RefPtr<Sequence> create(ActionList actions);
    // The collected list picks the plain overload above, since a non-template wins over an equally
    // good template; the call does not come back here.
    template <class... A>
    static RefPtr<Sequence> create(A&&... a) {
        return create(collectActions(std::forward<A>(a)...));
    }
    void startWithTarget(Node* t) override;
    void update(float t) override;
    void stop() override;

  private:
    explicit Sequence(ActionList a, float d) : FiniteTimeAction(d), actions_(std::move(a)) {}
    ActionList actions_;
    // Index of the child under way; equal to the list's size once all have finished.
    size_t current_ = 0;
    // Whether the child at current_ has had its startWithTarget(); a child starts only when its
    // turn comes, so it sees the target as its predecessors left it.
    bool currentStarted_ = false;
};

class Spawn : public FiniteTimeAction {
  public:
    static RefPtr<Spawn> create(ActionList actions);
    template <class... A>
    static RefPtr<Spawn> create(A&&... a) {
        return create(collectActions(std::forward<A>(a)...));
    }
    void startWithTarget(Node* t) override;
    void update(float t) override;
    void stop() override;

  private:
    explicit Spawn(ActionList a, float d) : FiniteTimeAction(d), actions_(std::move(a)) {}
    ActionList actions_;
    // One flag per child, set when it has had its final update and stop.
    std::vector<bool> finished_;
};

class Repeat : public FiniteTimeAction {
  public:
    static RefPtr<Repeat> create(ActionPtr inner, unsigned times);
    void startWithTarget(Node* t) override;
    void update(float t) override;
    void stop() override;

  private:
    // The base is initialised before inner_, so the duration is read before the pointer is moved
    // from. inner must not be null, which create() ensures.
    Repeat(ActionPtr inner, unsigned times)
        : FiniteTimeAction(inner->getDuration() * static_cast<float>(times)),
          inner_(std::move(inner)),
          times_(times) {}
    ActionPtr inner_;
    unsigned times_;
    unsigned loop_ = 0;
};

class RepeatForever : public Action {
  public:
    static RefPtr<RepeatForever> create(ActionPtr inner);
    void startWithTarget(Node* t) override;
    void step(float dt) override;
    // There is no duration to run out, so only done_ ends it.
    bool isDone() const override { return done_; }
    void stop() override;

  private:
    explicit RepeatForever(ActionPtr inner) : inner_(std::move(inner)) {}
    ActionPtr inner_;
    float elapsed_ = 0;
};

}  // namespace ph
