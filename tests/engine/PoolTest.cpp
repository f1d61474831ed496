// Heap allocations on the paths that make and drop many nodes at once, counted by replacing the global
// operator new in this program; and the particle and picture shortcuts those paths take.
#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "EngineFixture.h"
#include "engine/Action.h"
#include "engine/EventDispatcher.h"
#include "engine/NullRenderer.h"
#include "engine/Particles.h"
#include "engine/SmallPool.h"
#include "engine/Sprite.h"

// The replacement below pairs malloc with free itself; GCC cannot see that through inlining.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace {
std::atomic<long> heapNews{0};
}  // namespace

// Every form is replaced, so that each allocation and its release meet the same pair of functions.
void* operator new(std::size_t n) {
    ++heapNews;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    return operator new(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    ++heapNews;
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept {
    return operator new(n, t);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

using namespace ph;

namespace {
// Adds `count` nodes, each with an action sequence, a timer, a per-frame update and a touch listener,
// runs a frame and removes them all; returns the heap allocations made meanwhile.
long churn(Node* parent, int count) {
    std::vector<Node*> made;
    made.reserve(static_cast<size_t>(count));
    const long before = heapNews.load();
    for (int i = 0; i < count; ++i) {
        auto n = Node::create();
        n->runAction(DelayTime::create(5.0f));
        n->runAction(Sequence::create(DelayTime::create(5.0f), RemoveSelf::create()));
        n->schedule([](float) {}, 1.0f, "tick");  // short name, nothing captured: no text or callback kept
        n->scheduleUpdate();
        auto l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [](Touch*, Event*) { return false; };
        EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(l, n.get());
        made.push_back(n.get());
        parent->addChild(n);
    }
    SceneDirector::getInstance().mainLoop(1.0f / 60);
    for (Node* n : made) n->removeFromParent();
    SceneDirector::getInstance().mainLoop(1.0f / 60);
    return heapNews.load() - before;
}
}  // namespace

TEST_F(EngineTest, MakingAndDroppingNodesWithActionsTimersAndListenersReusesTheirBlocks) {
    if (!smallPooled()) GTEST_SKIP() << "blocks come from the heap under AddressSanitizer";
    Scene* s = start(Scene::create());
    const int count = 300;
    // The first round cuts blocks from a few chunks and grows the lists' tables: far fewer allocations
    // than one per node (each node brings eight objects and list entries of its own).
    const size_t chunks = smallChunks();
    const long first = churn(s, count);
    EXPECT_LT(first, 2 * count);
    EXPECT_GT(smallChunks(), chunks);
    // The same again takes back what the first round freed, the sequences' lists of steps included: no
    // allocation from the heap at all.
    const size_t chunksAfterFirst = smallChunks();
    const long second = churn(s, count);
    EXPECT_EQ(smallChunks(), chunksAfterFirst);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(s->getChildrenCount(), 0u);
    EXPECT_EQ(ActionManager::getInstance().actionCount(), 0u);
    EXPECT_EQ(EventDispatcher::getInstance().listenerCount(), 0u);
}

TEST(SmallPoolTest, FreedBlocksAreHandedOutAgainPerSizeClass) {
    if (!smallPooled()) GTEST_SKIP() << "blocks come from the heap under AddressSanitizer";
    void* a = smallAlloc(40);
    smallFree(a, 40);
    void* c = smallAlloc(48);  // the same class of 16-byte steps takes the freed block
    EXPECT_EQ(c, a);
    smallFree(c, 48);
    void* d = smallAlloc(64);  // another class does not
    EXPECT_NE(d, a);
    smallFree(d, 64);
    // Past the largest class a block is the heap's own.
    const long before = heapNews.load();
    void* big = smallAlloc(4096);
    EXPECT_EQ(heapNews.load(), before + 1);
    smallFree(big, 4096);
}

namespace {
// Keeps the squares of each batch.
class SquareLog : public NullRenderer {
  public:
    std::vector<Square> squares;
    void drawSquares(const std::string&, const Affine&, const std::vector<Square>& batch) override {
        squares.insert(squares.end(), batch.begin(), batch.end());
    }
};
}  // namespace

TEST_F(EngineTest, ParticlesKeepTheColourTheyWereBornWith) {
    Scene* s = start(Scene::create());
    auto burst = ParticleSystem::create(400);
    burst->setTexture("star/game/star.png");
    burst->setEmissionRate(600);
    burst->setLife(3);
    const Color4F blue(0.2f, 0.4f, 0.8f, 1), red(0.9f, 0.1f, 0.3f, 1);
    burst->setStartColor(blue);
    burst->setEndColor(blue);
    burst->setStartColorVar({0, 0, 0, 0.5f});
    s->addChild(burst);
    frames(10);
    SquareLog first;
    s->visit(first, Affine{}, true);
    ASSERT_FALSE(first.squares.empty());
    const auto byte = [](float v) { return static_cast<uint8_t>(v * 255); };
    for (const auto& q : first.squares) {
        EXPECT_EQ(q.tint.r, byte(blue.r));
        EXPECT_EQ(q.tint.g, byte(blue.g));
        EXPECT_EQ(q.tint.b, byte(blue.b));
    }
    // Turned red while the blue ones live: each keeps its own.
    burst->setStartColor(red);
    burst->setEndColor(red);
    frames(10);
    SquareLog mixed;
    s->visit(mixed, Affine{}, true);
    size_t blues = 0, reds = 0;
    for (const auto& q : mixed.squares) {
        if (q.tint.r == byte(blue.r) && q.tint.g == byte(blue.g) && q.tint.b == byte(blue.b)) ++blues;
        if (q.tint.r == byte(red.r) && q.tint.g == byte(red.g) && q.tint.b == byte(red.b)) ++reds;
    }
    EXPECT_EQ(blues, first.squares.size());
    EXPECT_GT(reds, 0u);
    EXPECT_EQ(blues + reds, mixed.squares.size());
}

TEST_F(EngineTest, ASpriteTakesItsPicturesSizeOnEverySwap) {
    FileUtils::getInstance().setAssetRoot(PH_ASSET_BUILD_DIR);
    auto sprite = Sprite::create("star/game/star.png");
    const Size star = sprite->getContentSize();
    const Size logo = Sprite::sizeOfPicture("star/game/land_logo.png");
    ASSERT_NE(star.width, logo.width);
    sprite->setContentSize({1, 1});
    sprite->setTexture("star/game/star.png");  // the same picture again still resets the size
    EXPECT_EQ(sprite->getContentSize().width, star.width);
    EXPECT_EQ(sprite->getContentSize().height, star.height);
    sprite->setTexture("star/game/land_logo.png");
    EXPECT_EQ(sprite->getContentSize().width, logo.width);
    EXPECT_EQ(sprite->getContentSize().height, logo.height);
    sprite->setTexture("star/game/star.png");
    EXPECT_EQ(sprite->getContentSize().width, star.width);
}
