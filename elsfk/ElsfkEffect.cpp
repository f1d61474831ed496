// The level bonus effect: a flower of particles flying along an arc to the top-left corner.
#include "elsfk/ElsfkEffect.h"

#include "engine/Director.h"
#include "engine/Particles.h"

using namespace ph;

RefPtr<FiniteTimeAction> ElsfkParabola::createUp(float duration, float offset) {
    BezierConfig c;
    c.endPosition = Vec2(20, 921);
    c.controlPoint_1 = Vec2(offset + 241, offset + 780);
    c.controlPoint_2 = Vec2(20, offset + 780);
    return EaseSineOut(BezierTo::create(duration, c));
}

ElsfkEffect::ElsfkEffect() : size_(SceneDirector::getInstance().getVisibleSize()) {}

ElsfkEffect& ElsfkEffect::getInstance() {
    static ElsfkEffect instance;
    return instance;
}

void ElsfkEffect::gameSuc(Node* parent) {
    if (!parent) return;
    auto flower = ParticleSystem::createFlower(300);
    flower->setName("bonusEffect");
    flower->setTexture(kParticlePicture);
    flower->setScale(1.0f);
    flower->setLife(1.0f);
    flower->setLifeVar(0.2f);
    // All 300 particles within the first second of their one-second life.
    flower->setEmissionRate(300.0f);
    flower->setBlendAdditive(true);
    flower->setPosition(462, 639);
    flower->setDuration(1.0f);
    flower->setAutoRemoveOnFinish(true);
    flower->runAction(Sequence::create(ElsfkParabola::createUp(1.0f, 130), DelayTime::create(1.0f),
                                       RemoveSelf::create(), nullptr));
    parent->addChild(flower, 1, 1);
}
