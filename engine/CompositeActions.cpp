// Sequence, spawn and the repeats.
#include "engine/CompositeActions.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/Node.h"

namespace ph {

// Runs child actions by turning the parent's progress into progress for each child. The finite
// composites get t from 0 to 1 in update(), while RepeatForever gets raw seconds in step().
// startWithTarget() has to come first, since it resets the place kept between frames (current_,
// finished_, loop_ or elapsed_). In the finite ones a child that reaches 1 is stopped at once, so
// stop() passes on only to children still under way.
RefPtr<Sequence> Sequence::create(ActionList actions) {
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
// With children of 1, 2 and 1 seconds, t = 0.5 gives el = 2: the first child is finished, start
// becomes 1 and the second gets (2 - 1) / 2 = 0.5. One long frame can finish several children in
// order.
void Sequence::update(float t) {
    float el = t * duration_;
    float start = 0;
    for (size_t i = 0; i < current_; ++i) start += actions_[i]->getDuration();
    while (current_ < actions_.size()) {
        RefPtr<FiniteTimeAction> a = actions_[current_];
        if (!currentStarted_) {
            a->startWithTarget(target_);
            currentStarted_ = true;
        }
        float d = a->getDuration();
        float local = d <= 0 ? 1.0f : (el - start) / d;
        // A child without duration finishes at once, and t = 1 finishes all that are left,
        // whatever rounding did to their shares.
        if (local >= 1.0f - 1e-6f || t >= 1.0f) {
            a->update(1.0f);
            a->stop();
            start += d;
            ++current_;
            currentStarted_ = false;
            if (done_) return;  // stopped from inside a callback
            continue;
        }
        a->update(std::max(0.0f, local));
        break;
    }
}
void Sequence::stop() {
    if (current_ < actions_.size() && currentStarted_) actions_[current_]->stop();
    FiniteTimeAction::stop();
}

RefPtr<Spawn> Spawn::create(ActionList actions) {
    std::erase_if(actions, [](const ActionPtr& a) { return !a; });
    float d = 0;
    for (auto& a : actions) d = std::max(d, a->getDuration());
    return RefPtr<Spawn>(new Spawn(std::move(actions), d));
}
void Spawn::startWithTarget(Node* t) {
    FiniteTimeAction::startWithTarget(t);
    finished_.assign(actions_.size(), false);
    for (auto& a : actions_) a->startWithTarget(t);
}
// Children of 1 and 2 seconds at t = 0.25 get 0.5 and 0.25; from t = 0.5 on the first is finished
// and skipped.
void Spawn::update(float t) {
    float el = t * duration_;
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        float d = actions_[i]->getDuration();
        float local = d <= 0 || t >= 1.0f ? 1.0f : std::min(1.0f, el / d);
        actions_[i]->update(local);
        if (local >= 1.0f) {
            finished_[i] = true;
            actions_[i]->stop();
        }
    }
}
void Spawn::stop() {
    // finished_ is empty until the first start, so a spawn that never started stops no child.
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
// Three rounds at t = 0.5 give total = 1.5: one round is completed, the inner action starts again
// and gets 0.5.
void Repeat::update(float t) {
    float total = t * static_cast<float>(times_);
    while (loop_ < times_ && (total >= static_cast<float>(loop_ + 1) - 1e-6f || t >= 1.0f)) {
        inner_->update(1.0f);
        inner_->stop();
        ++loop_;
        if (loop_ < times_) inner_->startWithTarget(target_);
        if (t >= 1.0f && loop_ >= times_) return;
    }
    if (loop_ < times_) inner_->update(std::clamp(total - static_cast<float>(loop_), 0.0f, 1.0f));
}
void Repeat::stop() {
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
    // A round without length runs once per step; the loop below would never use up elapsed_, and
    // the division would be by zero.
    if (d <= 0) {
        inner_->update(1.0f);
        inner_->startWithTarget(target_);
        return;
    }
    elapsed_ += dt;
    int guard = 0;
    // The remainder carries over: with d = 0.5 and 1.2 seconds elapsed, two rounds complete and
    // the third gets 0.2 / 0.5 = 0.4.
    while (elapsed_ >= d && guard++ < 1000) {
        inner_->update(1.0f);
        elapsed_ -= d;
        if (done_) return;
        inner_->startWithTarget(target_);
    }
    inner_->update(elapsed_ / d);
}
void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

}  // namespace ph
