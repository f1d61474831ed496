// Actions that take no time.
#include "engine/InstantActions.h"

#include <utility>

#include "engine/Node.h"

namespace ph {

// Carries out each zero-length action in update: the callbacks and the removal wait until t
// reaches 1, while show, hide and place act on whatever t they get.
RefPtr<CallFunc> CallFunc::create(std::function<void()> fn) {
    return RefPtr<CallFunc>(new CallFunc(std::move(fn)));
}
void CallFunc::update(float t) {
    if (t >= 1.0f && !called_) {
        // Set before the call, so an update made from inside the callback cannot run it a second
        // time.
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
    // A node that has already lost its parent is left alone, so repeated updates do no harm.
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

}  // namespace ph
