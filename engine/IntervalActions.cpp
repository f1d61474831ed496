// Actions over a duration.
#include "engine/IntervalActions.h"

#include <cmath>

#include "engine/Node.h"

namespace ph {

// Turns progress t, 0 at the start and 1 at the end, into node properties. In most actions
// startWithTarget records the node's present state and update computes the new state from that
// record, not from the last frame, so rounding does not build up and the step size does not
// matter. The variants with an absolute goal reuse the relative ones, or the reverse, by
// converting the goal once the start is known. Hence startWithTarget has to run before update, and
// a derived one calls its base first.
RefPtr<MoveTo> MoveTo::create(float d, Vec2 to) {
    return RefPtr<MoveTo>(new MoveTo(d, to));
}
void MoveTo::startWithTarget(Node* t) {
    FiniteTimeAction::startWithTarget(t);
    from_ = t->getPosition();
}
void MoveTo::update(float t) {
    target_->setPosition(from_ + (to_ - from_) * t);
}
RefPtr<MoveBy> MoveBy::create(float d, Vec2 by) {
    return RefPtr<MoveBy>(new MoveBy(d, by));
}
void MoveBy::startWithTarget(Node* t) {
    FiniteTimeAction::startWithTarget(t);
    // A second run has to count from zero again, or its first update would take back the movement
    // of the run before.
    moved_ = {};
}
void MoveBy::update(float t) {
    Vec2 now = by_ * t;
    // Adds only what is new since the last update: with by_ at 100, updates at 0.25 and 0.5 add 25
    // each. Movement from other actions in between is kept.
    target_->setPosition(target_->getPosition() + (now - moved_));
    moved_ = now;
}

RefPtr<JumpBy> JumpBy::create(float d, Vec2 by, float h, int j) {
    return RefPtr<JumpBy>(new JumpBy(d, by, h, j));
}
void JumpBy::startWithTarget(Node* t) {
    FiniteTimeAction::startWithTarget(t);
    from_ = t->getPosition();
}
void JumpBy::update(float t) {
    // The place within the current jump, from 0 to 1: with 2 jumps, t = 0.25 is halfway through
    // the first and t = 0.75 halfway through the second.
    float frac = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    // The end always lies on the ground, also if t goes past 1.
    if (t >= 1.0f) frac = 0;
    // A parabola that is 0 at both ends and reaches height_ at frac 0.5, where 4 * 0.5 * 0.5 is 1.
    float y = height_ * 4 * frac * (1 - frac);
    target_->setPosition(from_ + by_ * t + Vec2(0, y));
}
RefPtr<JumpTo> JumpTo::create(float d, Vec2 to, float h, int j) {
    return RefPtr<JumpTo>(new JumpTo(d, to, h, j));
}
void JumpTo::startWithTarget(Node* t) {
    JumpBy::startWithTarget(t);
    // Needs the from_ that the base has just read. Worked out at each start, so a rerun from
    // another place still lands on to_.
    by_ = to_ - from_;
}

// One coordinate of a cubic Bézier curve: it is a at t = 0 and d at t = 1, while b and c pull the
// curve without it having to pass through them.
static float bezier(float a, float b, float c, float d, float t) {
    float u = 1 - t;
    return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}
RefPtr<BezierBy> BezierBy::create(float d, const BezierConfig& c) {
    return RefPtr<BezierBy>(new BezierBy(d, c));
}
void BezierBy::startWithTarget(Node* t) {
    FiniteTimeAction::startWithTarget(t);
    from_ = t->getPosition();
}
void BezierBy::update(float t) {
    // The curve starts at 0 because the points are offsets from from_, which is added last.
    float x = bezier(0, config_.controlPoint_1.x, config_.controlPoint_2.x, config_.endPosition.x, t);
    float y = bezier(0, config_.controlPoint_1.y, config_.controlPoint_2.y, config_.endPosition.y, t);
    target_->setPosition(from_ + Vec2(x, y));
}
RefPtr<BezierTo> BezierTo::create(float d, const BezierConfig& c) {
    return RefPtr<BezierTo>(new BezierTo(d, c));
}
void BezierTo::startWithTarget(Node* t) {
    BezierBy::startWithTarget(t);
    // Turns the absolute points into the offsets that BezierBy::update expects; from_ has been set
    // by the base call above.
    config_.controlPoint_1 = absolute_.controlPoint_1 - from_;
    config_.controlPoint_2 = absolute_.controlPoint_2 - from_;
    config_.endPosition = absolute_.endPosition - from_;
}

// --- scale, rotation, opacity, colour
RefPtr<ScaleTo> ScaleTo::create(float d, float s) {
    return RefPtr<ScaleTo>(new ScaleTo(d, s, s));
}
RefPtr<ScaleTo> ScaleTo::create(float d, float sx, float sy) {
    return RefPtr<ScaleTo>(new ScaleTo(d, sx, sy));
}
void ScaleTo::startWithTarget(Node* t) {
    FiniteTimeAction::startWithTarget(t);
    fromX_ = t->getScaleX();
    fromY_ = t->getScaleY();
}
void ScaleTo::update(float t) {
    target_->setScale(fromX_ + (toX_ - fromX_) * t, fromY_ + (toY_ - fromY_) * t);
}
RefPtr<ScaleBy> ScaleBy::create(float d, float s) {
    return RefPtr<ScaleBy>(new ScaleBy(d, s, s));
}
RefPtr<ScaleBy> ScaleBy::create(float d, float sx, float sy) {
    return RefPtr<ScaleBy>(new ScaleBy(d, sx, sy));
}
void ScaleBy::startWithTarget(Node* t) {
    ScaleTo::startWithTarget(t);
    // The goal depends on the scale found at the start: a node at 1.5 with a factor of 2 goes to
    // 3.
    toX_ = fromX_ * byX_;
    toY_ = fromY_ * byY_;
}

RefPtr<RotateTo> RotateTo::create(float d, float deg) {
    return RefPtr<RotateTo>(new RotateTo(d, deg));
}
void RotateTo::startWithTarget(Node* t) {
    FiniteTimeAction::startWithTarget(t);
    // Whole turns are dropped from the start angle, which looks the same on screen but keeps the
    // sums small.
    from_ = std::fmod(t->getRotation(), 360.0f);
    delta_ = std::fmod(to_ - from_, 360.0f);
    // Picks the shorter way round: from 350 to 10 the difference is -340, which becomes +20, so
    // the node ends at 370, the same direction as 10. A difference of exactly 180 is kept as it
    // is.
    if (delta_ > 180) delta_ -= 360;
    if (delta_ < -180) delta_ += 360;
}
void RotateTo::update(float t) {
    target_->setRotation(from_ + delta_ * t);
}
RefPtr<RotateBy> RotateBy::create(float d, float deg) {
    return RefPtr<RotateBy>(new RotateBy(d, deg));
}
void RotateBy::startWithTarget(Node* t) {
    FiniteTimeAction::startWithTarget(t);
    // Kept whole, unlike in RotateTo, so a turn of 720 degrees really goes round twice.
    from_ = t->getRotation();
}
void RotateBy::update(float t) {
    target_->setRotation(from_ + by_ * t);
}

RefPtr<FadeTo> FadeTo::create(float d, int o) {
    return RefPtr<FadeTo>(new FadeTo(d, o));
}
void FadeTo::startWithTarget(Node* t) {
    FiniteTimeAction::startWithTarget(t);
    from_ = t->getOpacity();
}
void FadeTo::update(float t) {
    // Rounds to the nearest step instead of cutting off: halfway from 255 to 0 is 127.5, which
    // becomes 128.
    target_->setOpacity(static_cast<int>(std::lround(from_ + (to_ - from_) * t)));
}
RefPtr<FadeIn> FadeIn::create(float d) {
    return RefPtr<FadeIn>(new FadeIn(d));
}
RefPtr<FadeOut> FadeOut::create(float d) {
    return RefPtr<FadeOut>(new FadeOut(d));
}

RefPtr<TintTo> TintTo::create(float d, Color3B to) {
    return RefPtr<TintTo>(new TintTo(d, to));
}
void TintTo::startWithTarget(Node* t) {
    FiniteTimeAction::startWithTarget(t);
    from_ = t->getColor();
}
void TintTo::update(float t) {
    // The difference is taken as an int, so a falling channel works: from 255 to 166 at t = 0.5
    // gives 210.5, rounded to 211.
    auto mix = [t](uint8_t a, uint8_t b) { return static_cast<uint8_t>(std::lround(a + (b - a) * t)); };
    target_->setColor({mix(from_.r, to_.r), mix(from_.g, to_.g), mix(from_.b, to_.b)});
}

RefPtr<Blink> Blink::create(float d, int b) {
    return RefPtr<Blink>(new Blink(d, b));
}
void Blink::startWithTarget(Node* t) {
    FiniteTimeAction::startWithTarget(t);
    wasVisible_ = t->isVisible();
}
void Blink::update(float t) {
    // The end restores what the node had before, so a node that was hidden ends hidden.
    if (t >= 1.0f) {
        target_->setVisible(wasVisible_);
        return;
    }
    float slice = 1.0f / static_cast<float>(blinks_);
    // Each blink is hidden for its first half and shown for its second: with 2 blinks a slice is
    // 0.5, so t = 0.1 hides and t = 0.3 shows.
    target_->setVisible(std::fmod(t, slice) > slice / 2);
}
void Blink::stop() {
    // A blink cut short may have left the node hidden, so its visibility is put back here. target_
    // may be null if the action never started.
    if (target_) target_->setVisible(wasVisible_);
    FiniteTimeAction::stop();
}

RefPtr<DelayTime> DelayTime::create(float d) {
    return RefPtr<DelayTime>(new DelayTime(d));
}

}  // namespace ph
