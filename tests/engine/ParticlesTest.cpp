// Particle emission: the quarter-turn sine and cosine, and what a burst's first frame draws.
#include <cmath>
#include <vector>

#include "engine/NullRenderer.h"
#include "engine/Particles.h"
#include "engine/Turns.h"
#include "tests/engine/EngineFixture.h"

using namespace ph;

TEST(Turns, SineAndCosineWithinTwoMillionthsEverywhere) {
    // Quarter turns, values just beside them, negatives and large values. At 8388608 floats are a
    // whole number apart, so 8388608.5f is stored as 8388608, a whole turn.
    std::vector<float> turns = {0,     0.125f, 0.25f,        0.2499f,    0.2501f, 0.5f,
                                -0.5f, 0.75f,  -0.25f,       -0.75f,     1.0f,    1.3f,
                                -2.7f, 100.1f, 1e6f + 0.25f, 8388608.5f, -1e7f};
    // 997 is prime, so these steps over three turns each way meet a quarter turn only at whole
    // turns.
    for (int i = -3000; i <= 3000; ++i) turns.push_back(static_cast<float>(i) / 997);
    for (float t : turns) {
        float s = 0, c = 0;
        sinCosTurns(t, s, c);
        // Computed in double from the float actually passed, so the rounding of the literal does
        // not count as an error.
        const double x = 2 * 3.14159265358979323846 * static_cast<double>(t);
        EXPECT_NEAR(s, std::sin(x), 2e-6) << "t = " << t;
        EXPECT_NEAR(c, std::cos(x), 2e-6) << "t = " << t;
    }
}

namespace {
struct SquareLog : NullRenderer {
    std::vector<Square> squares;
    void drawSquares(const std::string& picture, const Affine& world,
                     const std::vector<Square>& batch) override {
        // Records the batch, then passes it on so that the base class's counts stay right.
        squares.insert(squares.end(), batch.begin(), batch.end());
        NullRenderer::drawSquares(picture, world, batch);
    }
};
}  // namespace

TEST_F(EngineTest, ABurstSpreadsItsParticlesAllRoundAtItsSpeed) {
    auto burst = ParticleSystem::createExplosion(600);
    burst->setTexture("star/game/star.png");
    burst->setSpeed(200);
    burst->setSpeedVar(10);
    burst->setStartSize(20);
    burst->setStartColor({1, 0, 0, 1});
    burst->setEndColor({1, 0, 0, 1});
    burst->setStartColorVar({0, 0, 0, 1});
    burst->update(1.0f / 60);  // a sixth of the 0.1 s of emission: 100 particles, moved once
    SquareLog log;
    burst->draw(log, Affine{});
    ASSERT_EQ(log.squares.size(), 100u);
    int quadrants[4] = {};
    for (const auto& q : log.squares) {
        const float x = q.x + q.size / 2, y = q.y + q.size / 2;
        // The square's middle has travelled speed / 60 from the origin, so multiplying by 60 gives
        // back the speed, 200 ± 10.
        const float moved = std::sqrt(x * x + y * y) * 60;  // one frame at the particle's speed
        EXPECT_GE(moved, 190 - 0.01f);
        EXPECT_LE(moved, 210 + 0.01f);
        // Left adds 1 and below adds 2, so up and left is index 1.
        ++quadrants[(x >= 0 ? 0 : 1) + (y >= 0 ? 0 : 2)];
        EXPECT_EQ(q.tint.r, 255);
        EXPECT_EQ(q.tint.g, 0);
    }
    // An even spread would put about 25 of the 100 in each quarter.
    for (int n : quadrants) EXPECT_GT(n, 10);
}
