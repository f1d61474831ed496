// Timed actions on nodes: move, scale, fade, rotate, tint, jump, Bézier, ease, sequence, spawn, delay,
// call, remove-self, show/hide, repeat; and the manager that runs them.
#pragma once

#include <functional>
#include <vector>

#include "engine/Geometry.h"
#include "engine/OwnedList.h"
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
    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int t) { tag_ = t; }

  protected:
    Node* target_ = nullptr;
    bool done_ = false;
    int tag_ = -1;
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

class MoveTo : public FiniteTimeAction {
  public:
    static RefPtr<MoveTo> create(float d, Vec2 to);
    void startWithTarget(Node* t) override;
    void update(float t) override;

  protected:
    MoveTo(float d, Vec2 to) : FiniteTimeAction(d), to_(to) {}
    Vec2 from_, to_;
};
// Adds its movement to the node's place, so moves running together add up.
class MoveBy : public FiniteTimeAction {
  public:
    static RefPtr<MoveBy> create(float d, Vec2 by);
    void startWithTarget(Node* t) override;
    void update(float t) override;

  private:
    MoveBy(float d, Vec2 by) : FiniteTimeAction(d), by_(by) {}
    Vec2 by_, moved_;
};
class JumpBy : public FiniteTimeAction {
  public:
    static RefPtr<JumpBy> create(float d, Vec2 by, float height, int jumps);
    void startWithTarget(Node* t) override;
    void update(float t) override;

  protected:
    JumpBy(float d, Vec2 by, float h, int j)
        : FiniteTimeAction(d), by_(by), height_(h), jumps_(j < 1 ? 1 : j) {}
    Vec2 from_, by_;
    float height_;
    int jumps_;
};
class JumpTo : public JumpBy {
  public:
    static RefPtr<JumpTo> create(float d, Vec2 to, float height, int jumps);
    void startWithTarget(Node* t) override;

  private:
    JumpTo(float d, Vec2 to, float h, int j) : JumpBy(d, {}, h, j), to_(to) {}
    Vec2 to_;
};

struct BezierConfig {
    Vec2 endPosition, controlPoint_1, controlPoint_2;
};
class BezierBy : public FiniteTimeAction {
  public:
    static RefPtr<BezierBy> create(float d, const BezierConfig& c);
    void startWithTarget(Node* t) override;
    void update(float t) override;

  protected:
    BezierBy(float d, const BezierConfig& c) : FiniteTimeAction(d), config_(c) {}
    BezierConfig config_;
    Vec2 from_;
};
class BezierTo : public BezierBy {
  public:
    static RefPtr<BezierTo> create(float d, const BezierConfig& c);
    void startWithTarget(Node* t) override;

  private:
    BezierTo(float d, const BezierConfig& c) : BezierBy(d, c), absolute_(c) {}
    BezierConfig absolute_;
};

class ScaleTo : public FiniteTimeAction {
  public:
    static RefPtr<ScaleTo> create(float d, float s);
    static RefPtr<ScaleTo> create(float d, float sx, float sy);
    void startWithTarget(Node* t) override;
    void update(float t) override;

  protected:
    ScaleTo(float d, float sx, float sy) : FiniteTimeAction(d), toX_(sx), toY_(sy) {}
    float fromX_ = 1, fromY_ = 1, toX_, toY_;
};
class ScaleBy : public ScaleTo {
  public:
    static RefPtr<ScaleBy> create(float d, float s);
    static RefPtr<ScaleBy> create(float d, float sx, float sy);
    void startWithTarget(Node* t) override;

  private:
    ScaleBy(float d, float sx, float sy) : ScaleTo(d, sx, sy), byX_(sx), byY_(sy) {}
    float byX_, byY_;
};

class RotateTo : public FiniteTimeAction {
  public:
    static RefPtr<RotateTo> create(float d, float degrees);
    void startWithTarget(Node* t) override;
    void update(float t) override;

  protected:
    RotateTo(float d, float deg) : FiniteTimeAction(d), to_(deg) {}
    float from_ = 0, to_, delta_ = 0;
};
class RotateBy : public FiniteTimeAction {
  public:
    static RefPtr<RotateBy> create(float d, float degrees);
    void startWithTarget(Node* t) override;
    void update(float t) override;

  private:
    RotateBy(float d, float deg) : FiniteTimeAction(d), by_(deg) {}
    float from_ = 0, by_;
};

class FadeTo : public FiniteTimeAction {
  public:
    static RefPtr<FadeTo> create(float d, int opacity);
    void startWithTarget(Node* t) override;
    void update(float t) override;

  protected:
    FadeTo(float d, int o) : FiniteTimeAction(d), to_(o) {}
    int from_ = 255, to_;
};
class FadeIn : public FadeTo {
  public:
    static RefPtr<FadeIn> create(float d);

  private:
    explicit FadeIn(float d) : FadeTo(d, 255) {}
};
class FadeOut : public FadeTo {
  public:
    static RefPtr<FadeOut> create(float d);

  private:
    explicit FadeOut(float d) : FadeTo(d, 0) {}
};
class TintTo : public FiniteTimeAction {
  public:
    static RefPtr<TintTo> create(float d, Color3B to);
    void startWithTarget(Node* t) override;
    void update(float t) override;

  private:
    TintTo(float d, Color3B to) : FiniteTimeAction(d), to_(to) {}
    Color3B from_, to_;
};
class Blink : public FiniteTimeAction {
  public:
    static RefPtr<Blink> create(float d, int blinks);
    void startWithTarget(Node* t) override;
    void update(float t) override;
    void stop() override;

  private:
    Blink(float d, int b) : FiniteTimeAction(d), blinks_(b < 1 ? 1 : b) {}
    int blinks_;
    bool wasVisible_ = true;
};

class DelayTime : public FiniteTimeAction {
  public:
    static RefPtr<DelayTime> create(float d);
    void update(float) override {}

  private:
    explicit DelayTime(float d) : FiniteTimeAction(d) {}
};

// Instant actions.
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
class Place : public FiniteTimeAction {
  public:
    static RefPtr<Place> create(Vec2 p);
    void update(float t) override;

  private:
    explicit Place(Vec2 p) : FiniteTimeAction(0), p_(p) {}
    Vec2 p_;
};

// The actions of a composite's argument list; nulls (a trailing nullptr) are dropped.
inline void collectInto(std::vector<ActionPtr>&, std::nullptr_t) {}
template <class T>
void collectInto(std::vector<ActionPtr>& v, T&& a) {
    ActionPtr p(std::forward<T>(a));
    if (p) v.push_back(std::move(p));
}
template <class... A>
std::vector<ActionPtr> collectActions(A&&... a) {
    std::vector<ActionPtr> v;
    (collectInto(v, std::forward<A>(a)), ...);
    return v;
}

class Sequence : public FiniteTimeAction {
  public:
    // Null entries are skipped, so a trailing nullptr is allowed.
    static RefPtr<Sequence> create(std::vector<ActionPtr> actions);
    template <class... A>
    static RefPtr<Sequence> create(A&&... a) {
        return create(collectActions(std::forward<A>(a)...));
    }
    void startWithTarget(Node* t) override;
    void update(float t) override;
    void stop() override;

  private:
    explicit Sequence(std::vector<ActionPtr> a, float d) : FiniteTimeAction(d), actions_(std::move(a)) {}
    std::vector<ActionPtr> actions_;
    size_t current_ = 0;
    bool currentStarted_ = false;
};

class Spawn : public FiniteTimeAction {
  public:
    static RefPtr<Spawn> create(std::vector<ActionPtr> actions);
    template <class... A>
    static RefPtr<Spawn> create(A&&... a) {
        return create(collectActions(std::forward<A>(a)...));
    }
    void startWithTarget(Node* t) override;
    void update(float t) override;
    void stop() override;

  private:
    explicit Spawn(std::vector<ActionPtr> a, float d) : FiniteTimeAction(d), actions_(std::move(a)) {}
    std::vector<ActionPtr> actions_;
    std::vector<bool> finished_;
};

class Repeat : public FiniteTimeAction {
  public:
    static RefPtr<Repeat> create(ActionPtr inner, unsigned times);
    void startWithTarget(Node* t) override;
    void update(float t) override;
    void stop() override;

  private:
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
    bool isDone() const override { return done_; }
    void stop() override;

  private:
    explicit RepeatForever(ActionPtr inner) : inner_(std::move(inner)) {}
    ActionPtr inner_;
    float elapsed_ = 0;
};

// Easing wraps an action and bends its time.
class EaseAction : public FiniteTimeAction {
  public:
    enum class Kind {
        In,
        Out,
        InOut,
        SineIn,
        SineOut,
        SineInOut,
        ExponentialIn,
        ExponentialOut,
        BackIn,
        BackOut,
        ElasticOut,
        BounceOut,
        QuadOut,
        CubicOut
    };
    static RefPtr<EaseAction> create(ActionPtr inner, Kind kind, float rate = 2.0f);
    void startWithTarget(Node* t) override;
    void update(float t) override;
    void stop() override;
    static float ease(Kind k, float rate, float t);

  private:
    EaseAction(ActionPtr inner, Kind k, float rate)
        : FiniteTimeAction(inner->getDuration()), inner_(std::move(inner)), kind_(k), rate_(rate) {}
    ActionPtr inner_;
    Kind kind_;
    float rate_;
};
inline RefPtr<EaseAction> EaseIn(ActionPtr a, float rate) {
    return EaseAction::create(std::move(a), EaseAction::Kind::In, rate);
}
inline RefPtr<EaseAction> EaseOut(ActionPtr a, float rate) {
    return EaseAction::create(std::move(a), EaseAction::Kind::Out, rate);
}
inline RefPtr<EaseAction> EaseInOut(ActionPtr a, float rate) {
    return EaseAction::create(std::move(a), EaseAction::Kind::InOut, rate);
}
inline RefPtr<EaseAction> EaseSineOut(ActionPtr a) {
    return EaseAction::create(std::move(a), EaseAction::Kind::SineOut);
}
inline RefPtr<EaseAction> EaseSineIn(ActionPtr a) {
    return EaseAction::create(std::move(a), EaseAction::Kind::SineIn);
}
inline RefPtr<EaseAction> EaseBackOut(ActionPtr a) {
    return EaseAction::create(std::move(a), EaseAction::Kind::BackOut);
}
inline RefPtr<EaseAction> EaseBounceOut(ActionPtr a) {
    return EaseAction::create(std::move(a), EaseAction::Kind::BounceOut);
}
inline RefPtr<EaseAction> EaseElasticOut(ActionPtr a) {
    return EaseAction::create(std::move(a), EaseAction::Kind::ElasticOut);
}

// Runs every node's actions; paused with its node.
class ActionManager {
  public:
    static ActionManager& getInstance();
    void add(Node* target, RefPtr<Action> action, bool paused);
    void remove(Action* action);
    void removeAllFromTarget(Node* target);
    void removeByTag(Node* target, int tag);
    Action* getByTag(const Node* target, int tag) const;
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
