// Actions that run over a duration: move, jump, Bézier, scale, rotate, fade, tint, blink and delay.
#pragma once

#include "engine/ActionBase.h"
#include "engine/Geometry.h"

namespace ph {

// Timed actions that change one property of a node as progress goes from 0 to 1. The goal is fixed
// by create, while the starting state is read in startWithTarget, so an action can be built long
// before it runs and begins from wherever the node is then. Names in To aim at an absolute value
// and names in By at a change from the start. Most subclasses only convert their goal or fix a
// parameter and leave update to the base.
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
    // by_ is the whole movement and moved_ the part of it already added to the node in this run.
    Vec2 by_, moved_;
};
// Moves along a straight line with hops on top. Unlike MoveBy it sets the place from its own
// start, so it overrides other moves of the same node.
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
    // At least 1, raised by the constructor, since with 0 the height would never show.
    int jumps_;
};
class JumpTo : public JumpBy {
  public:
    static RefPtr<JumpTo> create(float d, Vec2 to, float height, int jumps);
    void startWithTarget(Node* t) override;

  private:
    // The offset is left empty because it cannot be known before the start position is.
    JumpTo(float d, Vec2 to, float h, int j) : JumpBy(d, {}, h, j), to_(to) {}
    Vec2 to_;
};

// The start of the curve is implied: it is the node's own position. BezierBy reads the three
// points as offsets from it, BezierTo as positions in the parent's space.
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
    // The points as given. config_ is overwritten with offsets at each start, so a rerun needs
    // this untouched copy.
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
    // Not const in effect: ScaleBy rewrites the goal at every start.
    float fromX_ = 1, fromY_ = 1, toX_, toY_;
};
class ScaleBy : public ScaleTo {
  public:
    static RefPtr<ScaleBy> create(float d, float s);
    static RefPtr<ScaleBy> create(float d, float sx, float sy);
    void startWithTarget(Node* t) override;

  private:
    ScaleBy(float d, float sx, float sy) : ScaleTo(d, sx, sy), byX_(sx), byY_(sy) {}
    // The factors are kept apart from toX_ and toY_, so running the action twice multiplies twice:
    // a factor of 2 takes 1 to 2 and then to 4.
    float byX_, byY_;
};

class RotateTo : public FiniteTimeAction {
  public:
    static RefPtr<RotateTo> create(float d, float degrees);
    void startWithTarget(Node* t) override;
    void update(float t) override;

  protected:
    RotateTo(float d, float deg) : FiniteTimeAction(d), to_(deg) {}
    // delta_ is the signed turn from from_, between -180 and 180, so the node never goes the long
    // way round.
    float from_ = 0, to_, delta_ = 0;
};
// Turns by the full amount in the direction of its sign, with no shortening.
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
    // The start is read from the node at each run; 255 is only a placeholder until then.
    int from_ = 255, to_;
};
// Begins at the node's present opacity and does not set it to 0 first, so on a node already at 255
// nothing changes.
class FadeIn : public FadeTo {
  public:
    static RefPtr<FadeIn> create(float d);

  private:
    explicit FadeIn(float d) : FadeTo(d, 255) {}
};
// Only the opacity changes: at the end the node is still in the tree and still marked visible.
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
// Switches visibility on and off and gives back the original state both at the end and when
// stopped early.
class Blink : public FiniteTimeAction {
  public:
    static RefPtr<Blink> create(float d, int blinks);
    void startWithTarget(Node* t) override;
    void update(float t) override;
    void stop() override;

  private:
    // At least one blink, because update divides by the count.
    Blink(float d, int b) : FiniteTimeAction(d), blinks_(b < 1 ? 1 : b) {}
    int blinks_;
    // The node's visibility at the start, which update and stop return to.
    bool wasVisible_ = true;
};

// Does nothing to the node; its only effect is the duration handed to the base, which holds up
// whatever follows it in a sequence.
class DelayTime : public FiniteTimeAction {
  public:
    static RefPtr<DelayTime> create(float d);
    void update(float) override {}

  private:
    explicit DelayTime(float d) : FiniteTimeAction(d) {}
};

}  // namespace ph
