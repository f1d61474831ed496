// The level bonus effect: a flower of particles flying along an arc to the top-left corner.
#pragma once

#include "engine/Action.h"
#include "engine/Geometry.h"
#include "engine/Node.h"

class ElsfkParabola {
  public:
    // A cubic Bezier flight with sine ease-out, lifted by the x offset.
    static ph::RefPtr<ph::FiniteTimeAction> createUp(float duration, float offset);
};

class ElsfkEffect {
  public:
    static constexpr const char* kParticlePicture = "gameScene/bonus_particle.png";
    static ElsfkEffect& getInstance();
    // Plays one bonus effect on the parent (z-order 1, tag 1).
    void gameSuc(ph::Node* parent);
    const ph::Size& visibleSize() const { return size_; }

  private:
    ElsfkEffect();
    ph::Size size_;
};
