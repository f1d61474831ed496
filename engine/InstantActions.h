// Actions that take no time: call a function, remove the node, show, hide, place.
#pragma once

#include <functional>
#include <utility>

#include "engine/ActionBase.h"
#include "engine/Geometry.h"

namespace ph {

// One-shot steps that pass a duration of 0 to FiniteTimeAction, so they can stand wherever a timed
// action can. The work is done in update on the target that startWithTarget was given. The two
// callback actions also keep a flag so that they fire once per start.
class CallFunc : public FiniteTimeAction {
  public:
    static RefPtr<CallFunc> create(std::function<void()> fn);
    void update(float t) override;

  private:
    explicit CallFunc(std::function<void()> fn) : FiniteTimeAction(0), fn_(std::move(fn)) {}
    std::function<void()> fn_;
    bool called_ = false;

  public:
    void startWithTarget(Node* t) override {
        FiniteTimeAction::startWithTarget(t);
        // Cleared on every start, so the same action fires again when it is run again, for
        // instance inside a repeat.
        called_ = false;
    }
};
class CallFuncN : public FiniteTimeAction {
  public:
    static RefPtr<CallFuncN> create(std::function<void(Node*)> fn);
    void startWithTarget(Node* t) override {
        FiniteTimeAction::startWithTarget(t);
        called_ = false;
    }
    void update(float t) override;

  private:
    explicit CallFuncN(std::function<void(Node*)> fn) : FiniteTimeAction(0), fn_(std::move(fn)) {}
    std::function<void(Node*)> fn_;
    // True once fn_ has had its turn in this run, even if fn_ is empty.
    bool called_ = false;
};
class RemoveSelf : public FiniteTimeAction {
  public:
    static RefPtr<RemoveSelf> create();
    void update(float t) override;

  private:
    RemoveSelf() : FiniteTimeAction(0) {}
};
class Show : public FiniteTimeAction {
  public:
    static RefPtr<Show> create();
    void update(float t) override;

  private:
    Show() : FiniteTimeAction(0) {}
};
class Hide : public FiniteTimeAction {
  public:
    static RefPtr<Hide> create();
    void update(float t) override;

  private:
    Hide() : FiniteTimeAction(0) {}
};
// Sets the position outright. Repeating the update gives the same result, so no flag is needed.
class Place : public FiniteTimeAction {
  public:
    static RefPtr<Place> create(Vec2 p);
    void update(float t) override;

  private:
    explicit Place(Vec2 p) : FiniteTimeAction(0), p_(p) {}
    Vec2 p_;
};

}  // namespace ph
