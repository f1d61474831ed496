// The finite-time action: elapsed time to normalised time.
#include "engine/ActionBase.h"

#include <algorithm>

#include "engine/Node.h"

namespace ph {

// Turns the seconds added by each step into a time t from 0 to 1 for update, and marks the action
// done once t reaches 1.
void FiniteTimeAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    started_ = true;
    finished_ = false;
}

void FiniteTimeAction::step(float dt) {
    if (done_) return;
    elapsed_ += dt;
    float t = duration_ <= 0 ? 1.0f : std::min(1.0f, elapsed_ / duration_);
    // Absorbs float rounding in the sum.
    if (duration_ > 0 && elapsed_ + 1e-6f >= duration_) t = 1.0f;
    update(t);
    if (t >= 1.0f) {
        finished_ = true;
        done_ = true;
    }
}

}  // namespace ph
