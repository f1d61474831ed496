// Particle emitters.
#include "engine/Particles.h"

#include <algorithm>
#include <cmath>

#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Turns.h"

namespace ph {
namespace {
// Uniform draws in [0, 1) for one emission, 24 bits each: the top bits of a 64-bit linear congruential
// sequence started from the effects' stream (a multiply and an add a draw; ample for where a particle goes).
struct Draws {
    uint64_t state = effectBits();
    float next() {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<float>(static_cast<uint32_t>(state >> 40)) * 0x1p-24f;
    }
};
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
            p->additive_ = true;
            break;
        default:
            break;
    }
    p->style_ = style;
    p->rate_ = p->styleRate();
    return p;
}

float ParticleSystem::styleRate() const {
    const auto n = static_cast<float>(total_);
    switch (style_) {
        case Style::Explosion:
            return n / 0.1f;
        case Style::Flower:
            return n / 4;
        default:
            return n / std::max(0.1f, life_);
    }
}

void ParticleSystem::resetSystem(int totalParticles) {
    setTotalParticles(totalParticles);
    rate_ = styleRate();
    particles_.clear();
    elapsed_ = emitAcc_ = 0;
    active_ = true;
    rgbVaries_ = false;
}

void ParticleSystem::setTotalParticles(int n) {
    total_ = std::clamp(n, 0, 5000);
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::emit(int n) {
    if (n <= 0) return;
    if (particles_.capacity() < static_cast<size_t>(total_)) takeBuffers();
    Draws d;
    // base + var * u, u uniform in [-1, 1); no draw when there is no variance.
    auto vary = [&d](float base, float var) { return var == 0 ? base : base + var * (d.next() * 2 - 1); };
    auto unit = [](float x) { return std::min(std::max(x, 0.0f), 1.0f); };
    // Red, green and blue without variance are the same for every particle: worked out once.
    const bool fixedRgb = startColorVar_.r == 0 && startColorVar_.g == 0 && startColorVar_.b == 0 &&
                          endColorVar_.r == 0 && endColorVar_.g == 0 && endColorVar_.b == 0;
    // Filled from scalars: a colour changed field by field and then copied whole would wait for its own
    // stores at every particle.
    const float r0 = unit(startColor_.r), g0 = unit(startColor_.g), b0 = unit(startColor_.b);
    const float r1 = unit(endColor_.r), g1 = unit(endColor_.g), b1 = unit(endColor_.b);
    const size_t from = particles_.size();
    for (int i = 0; i < n; ++i) {
        float sin, cos;
        sinCosTurns(vary(angle_, angleVar_) / 360, sin, cos);
        const float sp = vary(speed_, speedVar_);
        const float life = std::max(0.05f, vary(life_, lifeVar_));
        const float s0 = std::max(0.0f, vary(startSize_, startSizeVar_));
        const Vec2 at(vary(0, posVar_.x), vary(0, posVar_.y));
        Color4F c0(r0, g0, b0, 0), c1(r1, g1, b1, 0);
        if (!fixedRgb) {
            c0 = Color4F(unit(vary(startColor_.r, startColorVar_.r)),
                         unit(vary(startColor_.g, startColorVar_.g)),
                         unit(vary(startColor_.b, startColorVar_.b)), 0);
        }
        const float a0 = unit(vary(startColor_.a, startColorVar_.a));
        if (!fixedRgb) {
            c1 = Color4F(unit(vary(endColor_.r, endColorVar_.r)), unit(vary(endColor_.g, endColorVar_.g)),
                         unit(vary(endColor_.b, endColorVar_.b)), 0);
        }
        const float a1 = unit(vary(endColor_.a, endColorVar_.a));
        particles_.push_back({at, Vec2(cos * sp, sin * sp), life, 1 / life, s0, endSize_ < 0 ? s0 : endSize_,
                              Color4F(c0.r, c0.g, c0.b, a0), Color4F(c1.r, c1.g, c1.b, a1)});
    }
    // Does some live particle's red, green or blue now differ from the first's, or change?
    const Particle& first = particles_.front();
    auto sameAsFirst = [&first](const Particle& p) {
        return p.c0.r == p.c1.r && p.c0.g == p.c1.g && p.c0.b == p.c1.b && p.c0.r == first.c0.r &&
               p.c0.g == first.c0.g && p.c0.b == first.c0.b;
    };
    if (fixedRgb) {
        if (!sameAsFirst(particles_[from])) rgbVaries_ = true;
    } else {
        for (size_t i = from; i < particles_.size() && !rgbVaries_; ++i)
            if (!sameAsFirst(particles_[i])) rgbVaries_ = true;
    }
}

void ParticleSystem::update(float dt) {
    if (active_) {
        elapsed_ += dt;
        emitAcc_ += rate_ * dt;
        int n = 0;
        while (emitAcc_ >= 1 && static_cast<int>(particles_.size()) + n < total_) {
            ++n;
            emitAcc_ -= 1;
        }
        emit(n);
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
            float k = 1 - p.life * p.perSecond;
            float s = p.size0 + (p.size1 - p.size0) * k;
            const auto alpha = static_cast<uint8_t>(mix(p.c0.a, p.c1.a, k) * o);
            if (alpha == 0 || s <= 0) continue;
            *out++ = {p.pos.x - s / 2, p.pos.y - s / 2, s, Color4B(r, g, b, alpha)};
        }
    } else {
        for (const auto& p : particles_) {
            float k = 1 - p.life * p.perSecond;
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
