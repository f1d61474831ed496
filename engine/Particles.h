// Particle emitters with the usual parameters; simulated on the frame clock.
#pragma once

#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Renderer.h"

namespace ph {

class ParticleSystem : public Node {
  public:
    enum class Style {
        Custom,
        Explosion,
        Flower,
        Fire,
        Galaxy,
        Meteor,
        Spiral,
        Snow,
        Rain,
        Sun,
        Smoke,
        Fireworks
    };
    static constexpr float kDurationInfinity = -1;

    static RefPtr<ParticleSystem> create(int totalParticles, Style style = Style::Custom);
    static RefPtr<ParticleSystem> createExplosion(int totalParticles) {
        return create(totalParticles, Style::Explosion);
    }
    static RefPtr<ParticleSystem> createFlower(int totalParticles) {
        return create(totalParticles, Style::Flower);
    }
    const char* typeName() const override { return "ParticleSystem"; }

    void setTexture(const std::string& picture) { texture_ = picture; }
    const std::string& getTexture() const { return texture_; }
    void setTotalParticles(int n);
    void setDuration(float d) { duration_ = d; }
    void setLife(float l) { life_ = l; }
    void setLifeVar(float l) { lifeVar_ = l; }
    void setSpeed(float s) { speed_ = s; }
    void setSpeedVar(float s) { speedVar_ = s; }
    void setGravity(Vec2 g) { gravity_ = g; }
    void setStartSize(float s) { startSize_ = s; }
    void setStartColor(Color4F c) { startColor_ = c; }
    void setStartColorVar(Color4F c) { startColorVar_ = c; }
    void setEndColor(Color4F c) { endColor_ = c; }
    void setEndColorVar(Color4F c) { endColorVar_ = c; }
    void setEmissionRate(float r) { rate_ = r; }
    void setBlendAdditive(bool a) { additive_ = a; }
    void setAutoRemoveOnFinish(bool r) { autoRemove_ = r; }
    size_t getParticleCount() const { return particles_.size(); }
    // Starts again with no particles and this many to emit, at the rate its style gives that many; every
    // other parameter stays. An emitter that removed itself when done can so be shown again.
    void resetSystem(int totalParticles);

    // Particle buffers are kept when an emitter goes and handed to the next: after the pool holds enough, a
    // burst allocates none. reservePool fills it ahead (buffers of `each` particles, their pages touched),
    // outside the frames that emit.
    static void reservePool(size_t buffers, size_t each);
    // Buffers made new (not taken from the pool) so far (tests).
    static size_t buffersMade();

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& r, const Affine& world) override;
    void describe(Json& out) const override;

  protected:
    ~ParticleSystem() override;

  private:
    ParticleSystem() = default;
    // Starts n particles (n ≤ the room left).
    void emit(int n);
    float styleRate() const;
    struct Particle {
        Vec2 pos, vel;
        float life, perSecond, size0, size1;  // perSecond: 1 / the particle's whole life
        Color4F c0, c1;
    };
    struct Buffers {
        std::vector<Particle> particles;
        std::vector<Renderer::Square> squares;  // kept between frames
    };
    static std::vector<Buffers>& pool();
    // Takes a pooled buffer that holds total_ particles, or makes one.
    void takeBuffers();
    std::vector<Particle> particles_;
    std::vector<Renderer::Square> squares_;
    std::string texture_;
    int total_ = 100;
    float duration_ = kDurationInfinity, elapsed_ = 0, emitAcc_ = 0;
    float life_ = 1, lifeVar_ = 0, speed_ = 100, speedVar_ = 0, angle_ = 90, angleVar_ = 360;
    Vec2 gravity_, posVar_;
    float startSize_ = 20, startSizeVar_ = 0, endSize_ = 0;
    Color4F startColor_, startColorVar_{0, 0, 0, 0}, endColor_{1, 1, 1, 0}, endColorVar_{0, 0, 0, 0};
    float rate_ = 100;
    Style style_ = Style::Custom;
    bool additive_ = false, autoRemove_ = false, active_ = true;
    bool rgbVaries_ = false;  // some live particle's red, green or blue differs from the first's or changes
};

}  // namespace ph
