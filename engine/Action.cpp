// Timed actions and their manager.
#include "engine/Action.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Node.h"

namespace ph {

// Changes node properties over time and runs the changes frame by frame. ActionManager::update
// calls step, which turns elapsed seconds into a time t and hands it to update, where each kind
// sets the node's state. startWithTarget must come before update, because it stores the target and
// the starting values that update blends from. Sequence, Spawn, Repeat and EaseAction drive their
// children through update directly, so a child's own elapsed time plays no part there.
void FiniteTimeAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    started_ = true;
    finished_ = false;
}

void FiniteTimeAction::step(float dt) {
    if (done_) return;
    elapsed_ += dt;
    // A zero duration gives t = 1 at once, so the action finishes on its first step and nothing
    // divides by zero.
    float t = duration_ <= 0 ? 1.0f : std::min(1.0f, elapsed_ / duration_);
    // Frame times summed as floats can end a hair short of the duration; the tolerance saves an
    // extra frame.
    if (duration_ > 0 && elapsed_ + 1e-6f >= duration_) t = 1.0f;
    update(t);
    if (t >= 1.0f) {
        finished_ = true;
        done_ = true;
    }
}

// --- movement
RefPtr<MoveTo> MoveTo::create(float d, Vec2 to) {
    return RefPtr<MoveTo>(new MoveTo(d, to));
}
void MoveTo::startWithTarget(Node* t) {
    FiniteTimeAction::startWithTarget(t);
    // Read at start and not at creation, so the move begins wherever the node is by then.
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
    // Without this reset a second run would first subtract the whole distance of the previous one.
    moved_ = {};
}
void MoveBy::update(float t) {
    Vec2 now = by_ * t;
    // Adds only the distance gained since the last update, so other movement of the node in the
    // meantime is kept. For a move of 100, t = 0.25 and then 0.5 add 25 each.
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
    // The fraction within the current hop. With 2 jumps, t = 0.25 gives 0.5, the top of the first
    // hop.
    float frac = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    // At the end, or when an easing overshoots 1, no hop height is added.
    if (t >= 1.0f) frac = 0;
    // A parabola that is 0 at both ends of a hop and exactly height_ at its middle.
    float y = height_ * 4 * frac * (1 - frac);
    target_->setPosition(from_ + by_ * t + Vec2(0, y));
}
RefPtr<JumpTo> JumpTo::create(float d, Vec2 to, float h, int j) {
    return RefPtr<JumpTo>(new JumpTo(d, to, h, j));
}
void JumpTo::startWithTarget(Node* t) {
    JumpBy::startWithTarget(t);
    // Needs from_, which the base start has just read. It is worked out anew at each start, so a
    // repeat from another place still ends at to_.
    by_ = to_ - from_;
}

// Cubic Bézier for one axis: a is the start, b and c the control points, d the end. At t = 0.5 the
// weights are 1/8, 3/8, 3/8 and 1/8.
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
    // The curve is relative to from_, hence the start value 0.
    float x = bezier(0, config_.controlPoint_1.x, config_.controlPoint_2.x, config_.endPosition.x, t);
    float y = bezier(0, config_.controlPoint_1.y, config_.controlPoint_2.y, config_.endPosition.y, t);
    target_->setPosition(from_ + Vec2(x, y));
}
RefPtr<BezierTo> BezierTo::create(float d, const BezierConfig& c) {
    return RefPtr<BezierTo>(new BezierTo(d, c));
}
void BezierTo::startWithTarget(Node* t) {
    BezierBy::startWithTarget(t);
    // The absolute points stay untouched and only config_ is rewritten, so a restart from another
    // position converts them correctly again.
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
    // The factor applies to the scale found at start: 2 with a factor of 1.5 ends at 3, and a
    // repeat multiplies once more.
    toX_ = fromX_ * byX_;
    toY_ = fromY_ * byY_;
}

RefPtr<RotateTo> RotateTo::create(float d, float deg) {
    return RefPtr<RotateTo>(new RotateTo(d, deg));
}
void RotateTo::startWithTarget(Node* t) {
    FiniteTimeAction::startWithTarget(t);
    from_ = std::fmod(t->getRotation(), 360.0f);
    // Picks the shorter way round. From 350 to 10 the difference is -340, which becomes +20, so
    // the node ends at 370, the same heading as 10.
    delta_ = std::fmod(to_ - from_, 360.0f);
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
    from_ = t->getRotation();
}
void RotateBy::update(float t) {
    // The angle is not wrapped, so 720 makes two full turns.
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
    // Rounds to the nearest step: fading 255 to 0 gives 127.5 at half time, set as 128.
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
    // The subtraction is done in int, so a channel that gets darker has a negative difference and
    // does not wrap.
    auto mix = [t](uint8_t a, uint8_t b) { return static_cast<uint8_t>(std::lround(a + (b - a) * t)); };
    target_->setColor({mix(from_.r, to_.r), mix(from_.g, to_.g), mix(from_.b, to_.b)});
}

RefPtr<Blink> Blink::create(float d, int b) {
    return RefPtr<Blink>(new Blink(d, b));
}
void Blink::startWithTarget(Node* t) {
    FiniteTimeAction::startWithTarget(t);
    // Saved so that both the normal end and an early stop can put the node back as it was.
    wasVisible_ = t->isVisible();
}
void Blink::update(float t) {
    if (t >= 1.0f) {
        target_->setVisible(wasVisible_);
        return;
    }
    float slice = 1.0f / static_cast<float>(blinks_);
    // Each blink hides the node for the first half of its slice and shows it for the second. With
    // 2 blinks a slice is 0.5, so t = 0.1 is hidden and t = 0.3 is shown.
    target_->setVisible(std::fmod(t, slice) > slice / 2);
}
void Blink::stop() {
    // The target is null if the action was never started.
    if (target_) target_->setVisible(wasVisible_);
    FiniteTimeAction::stop();
}

RefPtr<DelayTime> DelayTime::create(float d) {
    return RefPtr<DelayTime>(new DelayTime(d));
}

// --- instants
RefPtr<CallFunc> CallFunc::create(std::function<void()> fn) {
    return RefPtr<CallFunc>(new CallFunc(std::move(fn)));
}
void CallFunc::update(float t) {
    if (t >= 1.0f && !called_) {
        // Set before the call, so a callback that leads back into update does not run twice.
        called_ = true;
        if (fn_) fn_();
    }
}
RefPtr<CallFuncN> CallFuncN::create(std::function<void(Node*)> fn) {
    return RefPtr<CallFuncN>(new CallFuncN(std::move(fn)));
}
void CallFuncN::update(float t) {
    if (t >= 1.0f && !called_) {
        called_ = true;
        if (fn_) fn_(target_);
    }
}
RefPtr<RemoveSelf> RemoveSelf::create() {
    return RefPtr<RemoveSelf>(new RemoveSelf());
}
void RemoveSelf::update(float t) {
    // The parent test makes a second update harmless once the node is detached.
    if (t >= 1.0f && target_ && target_->getParent()) target_->removeFromParent();
}
RefPtr<Show> Show::create() {
    return RefPtr<Show>(new Show());
}
void Show::update(float) {
    target_->setVisible(true);
}
RefPtr<Hide> Hide::create() {
    return RefPtr<Hide>(new Hide());
}
void Hide::update(float) {
    target_->setVisible(false);
}
RefPtr<Place> Place::create(Vec2 p) {
    return RefPtr<Place>(new Place(p));
}
void Place::update(float) {
    target_->setPosition(p_);
}

// --- composites
RefPtr<Sequence> Sequence::create(std::vector<ActionPtr> actions) {
    // Null entries are dropped first, because the duration sum and the later updates dereference
    // every child.
    std::erase_if(actions, [](const ActionPtr& a) { return !a; });
    float d = 0;
    for (auto& a : actions) d += a->getDuration();
    return RefPtr<Sequence>(new Sequence(std::move(actions), d));
}
void Sequence::startWithTarget(Node* t) {
    FiniteTimeAction::startWithTarget(t);
    current_ = 0;
    currentStarted_ = false;
}
void Sequence::update(float t) {
    float el = t * duration_;
    float start = 0;
    for (size_t i = 0; i < current_; ++i) start += actions_[i]->getDuration();
    // One update can finish several children, so a long frame skips none. With durations 1, 0 and
    // 2, t = 0.5 means 1.5 seconds: the first two finish and the third gets 0.25.
    while (current_ < actions_.size()) {
        // Holds the child while its callback runs, even if that callback drops other references to
        // it.
        RefPtr<FiniteTimeAction> a = actions_[current_];
        if (!currentStarted_) {
            a->startWithTarget(target_);
            currentStarted_ = true;
        }
        float d = a->getDuration();
        float local = d <= 0 ? 1.0f : (el - start) / d;
        // At t = 1 all remaining children are run to their end, whatever rounding did to el.
        if (local >= 1.0f - 1e-6f || t >= 1.0f) {
            a->update(1.0f);
            a->stop();
            start += d;
            ++current_;
            currentStarted_ = false;
            if (done_) return;  // stopped from inside a callback
            continue;
        }
        // The tolerance above can end a child slightly early, which would make the next one's time
        // negative.
        a->update(std::max(0.0f, local));
        break;
    }
}
void Sequence::stop() {
    // Earlier children were stopped as they finished and later ones have not started, so only the
    // current one needs stopping.
    if (current_ < actions_.size() && currentStarted_) actions_[current_]->stop();
    FiniteTimeAction::stop();
}

RefPtr<Spawn> Spawn::create(std::vector<ActionPtr> actions) {
    std::erase_if(actions, [](const ActionPtr& a) { return !a; });
    float d = 0;
    // Children run side by side, so the longest one sets the duration.
    for (auto& a : actions) d = std::max(d, a->getDuration());
    return RefPtr<Spawn>(new Spawn(std::move(actions), d));
}
void Spawn::startWithTarget(Node* t) {
    FiniteTimeAction::startWithTarget(t);
    // One flag per child, separate from the base class flag of the same name.
    finished_.assign(actions_.size(), false);
    for (auto& a : actions_) a->startWithTarget(t);
}
void Spawn::update(float t) {
    float el = t * duration_;
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        float d = actions_[i]->getDuration();
        // Each child runs on its own clock. With durations 1 and 2, t = 0.75 is 1.5 seconds: the
        // first is capped at 1 and ends, the second gets 0.75.
        float local = d <= 0 || t >= 1.0f ? 1.0f : std::min(1.0f, el / d);
        actions_[i]->update(local);
        if (local >= 1.0f) {
            finished_[i] = true;
            actions_[i]->stop();
        }
    }
}
void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i)
        if (i < finished_.size() && !finished_[i]) actions_[i]->stop();
    FiniteTimeAction::stop();
}

RefPtr<Repeat> Repeat::create(ActionPtr inner, unsigned times) {
    if (!inner) return nullptr;
    return RefPtr<Repeat>(new Repeat(std::move(inner), times));
}
void Repeat::startWithTarget(Node* t) {
    FiniteTimeAction::startWithTarget(t);
    loop_ = 0;
    if (times_ > 0) inner_->startWithTarget(t);
}
void Repeat::update(float t) {
    // Whole part is rounds done, fraction is progress in the current one. With 3 rounds, t = 0.5
    // gives 1.5: the first round is closed and the second stands at 0.5.
    float total = t * static_cast<float>(times_);
    while (loop_ < times_ && (total >= static_cast<float>(loop_ + 1) - 1e-6f || t >= 1.0f)) {
        inner_->update(1.0f);
        inner_->stop();
        ++loop_;
        // Starting again reads the node's current state, so relative moves carry on from where the
        // last round ended.
        if (loop_ < times_) inner_->startWithTarget(target_);
        if (t >= 1.0f && loop_ >= times_) return;
    }
    if (loop_ < times_) inner_->update(std::clamp(total - static_cast<float>(loop_), 0.0f, 1.0f));
}
void Repeat::stop() {
    // Once all rounds are done the inner action has already been stopped; with zero rounds it was
    // never started.
    if (loop_ < times_) inner_->stop();
    FiniteTimeAction::stop();
}

RefPtr<RepeatForever> RepeatForever::create(ActionPtr inner) {
    if (!inner) return nullptr;
    return RefPtr<RepeatForever>(new RepeatForever(std::move(inner)));
}
void RepeatForever::startWithTarget(Node* t) {
    Action::startWithTarget(t);
    elapsed_ = 0;
    inner_->startWithTarget(t);
}
void RepeatForever::step(float dt) {
    if (done_) return;
    float d = inner_->getDuration();
    // An action without length runs once per frame; the loop below could not use up time with it.
    if (d <= 0) {
        inner_->update(1.0f);
        inner_->startWithTarget(target_);
        return;
    }
    elapsed_ += dt;
    int guard = 0;
    // Time left over carries into the next round: 1.2 seconds with a length of 0.5 ends two rounds
    // and enters the third at 0.4. The guard limits one step to 1000 rounds.
    while (elapsed_ >= d && guard++ < 1000) {
        inner_->update(1.0f);
        elapsed_ -= d;
        // A callback in the inner action may have stopped this one, and it must not be restarted
        // then.
        if (done_) return;
        inner_->startWithTarget(target_);
    }
    inner_->update(elapsed_ / d);
}
void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

RefPtr<EaseAction> EaseAction::create(ActionPtr inner, Kind k, float rate) {
    if (!inner) return nullptr;
    return RefPtr<EaseAction>(new EaseAction(std::move(inner), k, rate));
}
void EaseAction::startWithTarget(Node* t) {
    FiniteTimeAction::startWithTarget(t);
    inner_->startWithTarget(t);
}
void EaseAction::update(float t) {
    // The eased value can leave the range 0 to 1 for the Back and Elastic kinds, so the inner
    // action may pass its end and come back.
    inner_->update(ease(kind_, rate_, t));
}
void EaseAction::stop() {
    inner_->stop();
    FiniteTimeAction::stop();
}
float EaseAction::ease(Kind k, float rate, float t) {
    constexpr float pi = std::numbers::pi_v<float>;
    // Exact ends, whatever the curve: the exponential formula alone would give about 0.001 at t =
    // 0, and children such as CallFunc wait for a full 1.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (k) {
        case Kind::In:
            return std::pow(t, rate);
        case Kind::Out:
            // The inverse of In: with rate 2, In maps 0.5 to 0.25 and Out maps 0.25 to 0.5.
            return std::pow(t, 1.0f / rate);
        case Kind::InOut: {
            float u = t * 2;
            // Two mirrored halves that meet at 0.5. With rate 2, t = 0.25 gives 0.125 and t = 0.75
            // gives 0.875.
            return u < 1 ? 0.5f * std::pow(u, rate) : 1.0f - 0.5f * std::pow(2 - u, rate);
        }
        case Kind::SineIn:
            return 1 - std::cos(t * pi / 2);
        case Kind::SineOut:
            return std::sin(t * pi / 2);
        case Kind::SineInOut:
            return -0.5f * (std::cos(pi * t) - 1);
        case Kind::ExponentialIn:
            return std::pow(2.0f, 10 * (t - 1));
        case Kind::ExponentialOut:
            return 1 - std::pow(2.0f, -10 * t);
        case Kind::BackIn: {
            constexpr float s = 1.70158f;
            // Pulls back first: t = 0.5 gives about -0.088.
            return t * t * ((s + 1) * t - s);
        }
        case Kind::BackOut: {
            constexpr float s = 1.70158f;
            float u = t - 1;
            // Overshoots, then settles: t = 0.5 gives about 1.088.
            return u * u * ((s + 1) * u + s) + 1;
        }
        case Kind::ElasticOut: {
            constexpr float period = 0.3f;
            // A fading sine wave around 1, which peaks near 1.35 at t = 0.15.
            return std::pow(2.0f, -10 * t) * std::sin((t - period / 4) * pi * 2 / period) + 1;
        }
        case Kind::BounceOut: {
            // Four arcs of one parabola. The first reaches 1 at t = 1/2.75; each later one is
            // centred on its own stretch and dips less, to 0.75, 0.9375 and 0.984375, and they
            // join at 1.
            if (t < 1 / 2.75f) return 7.5625f * t * t;
            if (t < 2 / 2.75f) {
                t -= 1.5f / 2.75f;
                return 7.5625f * t * t + 0.75f;
            }
            if (t < 2.5f / 2.75f) {
                t -= 2.25f / 2.75f;
                return 7.5625f * t * t + 0.9375f;
            }
            t -= 2.625f / 2.75f;
            return 7.5625f * t * t + 0.984375f;
        }
        case Kind::QuadOut:
            return -t * (t - 2);
        case Kind::CubicOut: {
            float u = t - 1;
            return u * u * u + 1;
        }
    }
    // A kind without a case above runs at even speed.
    return t;
}

// --- manager
ActionManager& ActionManager::getInstance() {
    static ActionManager m;
    return m;
}
void ActionManager::add(Node* target, RefPtr<Action> action, bool paused) {
    // The entry holds the action but only a plain pointer to the node, so a node's entries must be
    // removed before it is destroyed.
    entries_.add(target, Entry{target, std::move(action), paused});
}
void ActionManager::removeAllFromTarget(Node* target) {
    entries_.killAll(target);
}
size_t ActionManager::countForTarget(const Node* target) const {
    return entries_.of(target).size();
}
void ActionManager::pauseTarget(Node* target) {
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
            // The step may run a callback that removes the node or its actions; these two
            // references keep both alive until it returns.
            RefPtr<Node> keep(it->value.target);
            RefPtr<Action> a = it->value.action;
            a->step(dt);
            if (a->isDone()) entries_.kill(it);
        }
        // Tested after the step, so the last entry is still run.
        if (it == last) break;
    }
    entries_.endWalk();
}

}  // namespace ph
