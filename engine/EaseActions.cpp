// Easing curves.
#include "engine/EaseActions.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace ph {

// Bends the progress of an inner action: update() maps t through ease() and passes the result on,
// while start and stop go straight through. Both actions have the same duration, so only the pace
// within it changes.
RefPtr<EaseAction> EaseAction::create(ActionPtr inner, Kind k, float rate) {
    if (!inner) return nullptr;
    return RefPtr<EaseAction>(new EaseAction(std::move(inner), k, rate));
}
void EaseAction::startWithTarget(Node* t) {
    FiniteTimeAction::startWithTarget(t);
    inner_->startWithTarget(t);
}
void EaseAction::update(float t) {
    inner_->update(ease(kind_, rate_, t));
}
void EaseAction::stop() {
    inner_->stop();
    FiniteTimeAction::stop();
}
float EaseAction::ease(Kind k, float rate, float t) {
    constexpr float pi = std::numbers::pi_v<float>;
    // The ends are exact for every curve; ExponentialIn, for one, would otherwise begin at 2^-10
    // instead of 0.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (k) {
        case Kind::In:
            return std::pow(t, rate);
        case Kind::Out:
            return std::pow(t, 1.0f / rate);
        // Two mirrored halves meeting at 0.5: with rate 2, t = 0.25 gives 0.125 and t = 0.75 gives
        // 0.875.
        case Kind::InOut: {
            float u = t * 2;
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
        // Dips below 0 first: t = 0.5 gives about -0.088. BackOut mirrors it with about 1.088.
        case Kind::BackIn: {
            constexpr float s = 1.70158f;
            return t * t * ((s + 1) * t - s);
        }
        case Kind::BackOut: {
            constexpr float s = 1.70158f;
            float u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
        // A sine that dies away around 1; t = 0.15 gives about 1.35, well past the end value.
        case Kind::ElasticOut: {
            constexpr float period = 0.3f;
            return std::pow(2.0f, -10 * t) * std::sin((t - period / 4) * pi * 2 / period) + 1;
        }
        // Four parabolas that meet at 1, with low points of 0.75, 0.9375 and 0.984375 between the
        // touches. Each branch shifts t to the middle of its own arc.
        case Kind::BounceOut: {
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
    return t;
}

}  // namespace ph
