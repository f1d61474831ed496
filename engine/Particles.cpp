// Particle emitters.
#include "engine/Particles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Random.h"
#include "engine/Renderer.h"

namespace ph {
namespace {
// base + var * u, u uniform in [-1, 1); no draw when there is no variance.
float vary(float base, float var) {
    return var == 0 ? base : base + var * static_cast<float>(effectRandom01() * 2 - 1);
}
Color4F vary(Color4F c, Color4F v) {
    auto k = [](float x) { return std::clamp(x, 0.0f, 1.0f); };
    return {k(vary(c.r, v.r)), k(vary(c.g, v.g)), k(vary(c.b, v.b)), k(vary(c.a, v.a))};
}
// Pooled particles beyond this many (about 1.4 MB with their squares) are freed.
constexpr size_t kPoolLimit = 16384;
size_t pooled = 0;  // particles the pooled buffers hold
size_t made = 0;
}  // namespace

std::vector<ParticleSystem::Buffers>& ParticleSystem::pool() {
    // Never destroyed: emitters may still go while the program's statics are torn down.
    static auto* spare = new std::vector<Buffers>();
    return *spare;
}

void ParticleSystem::reservePool(size_t buffers, size_t each) {
    auto& spare = pool();
    size_t ready = 0;
    for (const Buffers& b : spare)
        if (b.particles.capacity() >= each && b.squares.capacity() >= each) ++ready;
    for (; ready < buffers && pooled + each <= kPoolLimit; ++ready) {
        Buffers b;
        // Filled once so that their pages are in memory before a burst writes them.
        b.particles.resize(each);
        b.particles.clear();
        b.squares.resize(each);
        b.squares.clear();
        pooled += b.particles.capacity();
        spare.push_back(std::move(b));
    }
}

size_t ParticleSystem::buffersMade() {
    return made;
}

ParticleSystem::~ParticleSystem() {
    auto& spare = pool();
    if (particles_.capacity() == 0 || pooled + particles_.capacity() > kPoolLimit) return;
    pooled += particles_.capacity();
    particles_.clear();
    squares_.clear();
    spare.push_back({std::move(particles_), std::move(squares_)});
}

void ParticleSystem::takeBuffers() {
    const auto want = static_cast<size_t>(total_);
    auto& spare = pool();
    for (size_t i = spare.size(); particles_.empty() && i-- > 0;) {
        if (spare[i].particles.capacity() < want || spare[i].squares.capacity() < want) continue;
        pooled -= spare[i].particles.capacity();
        particles_ = std::move(spare[i].particles);
        squares_ = std::move(spare[i].squares);
        spare[i] = std::move(spare.back());
        spare.pop_back();
        return;
    }
    ++made;
    particles_.reserve(want);
    squares_.reserve(want);
}

RefPtr<ParticleSystem> ParticleSystem::create(int total, Style style) {
    RefPtr<ParticleSystem> p(new ParticleSystem());
    p->setTotalParticles(total);
    p->setAnchorPoint({0.5f, 0.5f});
    switch (style) {
        case Style::Explosion:
            p->duration_ = 0.1f;
            p->life_ = 1.0f;
            p->lifeVar_ = 0.5f;
            p->speed_ = 150;
            p->speedVar_ = 40;
            p->rate_ = static_cast<float>(p->total_) / 0.1f;
            p->startSize_ = 15;
            p->startSizeVar_ = 10;
            p->autoRemove_ = true;
            break;
        case Style::Flower:
            p->life_ = 4;
            p->lifeVar_ = 1;
            p->speed_ = 80;
            p->speedVar_ = 10;
            p->startSize_ = 30;
            p->startSizeVar_ = 10;
            p->rate_ = static_cast<float>(p->total_) / 4;
            p->additive_ = true;
            break;
        default:
            p->rate_ = static_cast<float>(p->total_) / std::max(0.1f, p->life_);
            break;
    }
    return p;
}

void ParticleSystem::setTotalParticles(int n) {
    total_ = std::clamp(n, 0, 5000);
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::emit() {
    constexpr float pi = std::numbers::pi_v<float>;
    if (particles_.capacity() < static_cast<size_t>(total_)) takeBuffers();
    float a = vary(angle_, angleVar_) * pi / 180;
    float sp = vary(speed_, speedVar_);
    float life = std::max(0.05f, vary(life_, lifeVar_));
    float s0 = std::max(0.0f, vary(startSize_, startSizeVar_));
    particles_.push_back(
        {Vec2(vary(0, posVar_.x), vary(0, posVar_.y)), Vec2(std::cos(a) * sp, std::sin(a) * sp), life, life,
         s0, endSize_ < 0 ? s0 : endSize_, vary(startColor_, startColorVar_), vary(endColor_, endColorVar_)});
    const Particle& p = particles_.back();
    const Particle& first = particles_.front();
    if (!(p.c0.r == p.c1.r && p.c0.g == p.c1.g && p.c0.b == p.c1.b && p.c0.r == first.c0.r &&
          p.c0.g == first.c0.g && p.c0.b == first.c0.b))
        rgbVaries_ = true;
}

void ParticleSystem::update(float dt) {
    if (active_) {
        elapsed_ += dt;
        emitAcc_ += rate_ * dt;
        while (emitAcc_ >= 1 && static_cast<int>(particles_.size()) < total_) {
            emit();
            emitAcc_ -= 1;
        }
        if (duration_ >= 0 && elapsed_ >= duration_) active_ = false;
    }
    // Moved and the spent ones dropped in one pass, order kept.
    auto kept = particles_.begin();
    for (auto it = particles_.begin(); it != particles_.end(); ++it) {
        it->life -= dt;
        it->vel += gravity_ * dt;
        it->pos += it->vel * dt;
        if (it->life <= 0) continue;
        if (kept != it) *kept = *it;
        ++kept;
    }
    particles_.erase(kept, particles_.end());
    if (particles_.empty()) rgbVaries_ = false;
    if (!active_ && particles_.empty() && autoRemove_ && getParent()) {
        unscheduleUpdate();
        removeFromParent();
    }
}

void ParticleSystem::draw(Renderer& r, const Affine& world) {
    if (texture_.empty()) return;
    float o = static_cast<float>(getDisplayedOpacity()) / 255.0f;
    // Written in place (the buffer holds total_ squares), then cut to the squares kept.
    squares_.resize(particles_.size());
    Renderer::Square* out = squares_.data();
    // Both ends lie in [0, 1] (emit clamps them) and k in [0, 1): the mix needs no clamp.
    auto mix = [](float a, float b, float k) { return static_cast<uint8_t>((a + (b - a) * k) * 255); };
    // When every particle starts and ends with the red, green and blue of the first, the mix of those is the
    // same at any k: worked out once for the emitter.
    if (!rgbVaries_ && !particles_.empty()) {
        const Particle& first = particles_.front();
        const uint8_t r = mix(first.c0.r, first.c1.r, 0), g = mix(first.c0.g, first.c1.g, 0),
                      b = mix(first.c0.b, first.c1.b, 0);
        for (const auto& p : particles_) {
            float k = 1 - p.life / p.total;
            float s = p.size0 + (p.size1 - p.size0) * k;
            const auto alpha = static_cast<uint8_t>(mix(p.c0.a, p.c1.a, k) * o);
            if (alpha == 0 || s <= 0) continue;
            *out++ = {p.pos.x - s / 2, p.pos.y - s / 2, s, Color4B(r, g, b, alpha)};
        }
    } else {
        for (const auto& p : particles_) {
            float k = 1 - p.life / p.total;
            float s = p.size0 + (p.size1 - p.size0) * k;
            const auto alpha = static_cast<uint8_t>(mix(p.c0.a, p.c1.a, k) * o);
            if (alpha == 0 || s <= 0) continue;
            *out++ = {p.pos.x - s / 2, p.pos.y - s / 2, s,
                      Color4B(mix(p.c0.r, p.c1.r, k), mix(p.c0.g, p.c1.g, k), mix(p.c0.b, p.c1.b, k), alpha)};
        }
    }
    squares_.resize(static_cast<size_t>(out - squares_.data()));
    if (squares_.empty()) return;
    if (additive_) r.setAdditive(true);
    r.drawSquares(texture_, world, squares_);
    if (additive_) r.setAdditive(false);
}

void ParticleSystem::describe(Json& out) const {
    out.set("picture", texture_);
    out.set("particles", static_cast<int>(particles_.size()));
    out.set("opacity", getOpacity());
}

}  // namespace ph
