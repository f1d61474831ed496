// The base of every timed action: a target node, a step per frame, and the finite-time kind driven by
// normalised time.
#pragma once

#include "engine/Ref.h"

namespace ph {

class Node;

class Action : public Ref {
  public:
    virtual void startWithTarget(Node* target) {
        target_ = target;
        done_ = false;
    }
    // Advances by dt seconds (already time-scaled).
    virtual void step(float dt) = 0;
    virtual void stop() { done_ = true; }
    virtual bool isDone() const { return done_; }

  protected:
    Node* target_ = nullptr;
    bool done_ = false;
};

// An action of known duration, driven by normalised time t in [0, 1].
class FiniteTimeAction : public Action {
  public:
    float getDuration() const { return duration_; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    virtual void update(float t) = 0;
    bool isDone() const override { return done_ || (started_ && elapsed_ + 1e-6f >= duration_ && finished_); }

  protected:
    explicit FiniteTimeAction(float d) : duration_(d < 0 ? 0 : d) {}
    float duration_;
    float elapsed_ = 0;
    bool started_ = false;
    bool finished_ = false;
};

using ActionPtr = RefPtr<FiniteTimeAction>;

}  // namespace ph
