// Easing wraps an action and bends its time.
#pragma once

#include "engine/ActionBase.h"

namespace ph {

// Wraps one action and changes its pace but not its length. The curve is chosen by Kind at
// creation, and ease() is static, so it can be used without an action.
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
    // Null for a null inner action. rate shapes In, Out and InOut only; the other curves ignore
    // it.
    static RefPtr<EaseAction> create(ActionPtr inner, Kind kind, float rate = 2.0f);
    void startWithTarget(Node* t) override;
    void update(float t) override;
    void stop() override;
    // Takes any t and holds it to 0 and 1 at the ends, but between them the Back and Elastic
    // curves can leave that range.
    static float ease(Kind k, float rate, float t);

  private:
    EaseAction(ActionPtr inner, Kind k, float rate)
        : FiniteTimeAction(inner->getDuration()), inner_(std::move(inner)), kind_(k), rate_(rate) {}
    ActionPtr inner_;
    Kind kind_;
    float rate_;
};
inline RefPtr<EaseAction> EaseOut(ActionPtr a, float rate) {
    return EaseAction::create(std::move(a), EaseAction::Kind::Out, rate);
}
inline RefPtr<EaseAction> EaseSineOut(ActionPtr a) {
    return EaseAction::create(std::move(a), EaseAction::Kind::SineOut);
}

}  // namespace ph
