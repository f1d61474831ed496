// The engine's lists stay local and its orders are kept: removing a node reaches only its own timers,
// actions and listeners; drawing and touch orders are rebuilt only after a change; effects keep the game's
// random draws.
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/Action.h"
#include "engine/NullRenderer.h"
#include "engine/OwnedList.h"
#include "engine/Particles.h"
#include "engine/Random.h"
#include "tests/engine/EngineFixture.h"

using namespace ph;

namespace {

// A node with a timer, an action and a touch listener.
RefPtr<Node> busyNode() {
    // The node has no parent yet, so its entries are registered before it enters a scene. It
    // brings one timer, one action and one listener, which lets the tests below compare the totals
    // with the number of nodes.
    auto n = Node::create();
    n->schedule([](float) {}, 1, "tick");
    // A RepeatForever does not finish by itself, so the action is still registered when the node
    // is removed, however many frames have run.
    n->runAction(RepeatForever::create(RotateBy::create(1, 90)));
    auto l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [](Touch*, Event*) { return false; };
    EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(l, n.get());
    return n;
}

}  // namespace

// Makes the same removal among 3 and among 2000 other nodes and compares how many entries each
// list touched. Equal counts mean that the cost does not grow with the length of the lists.
TEST_F(EngineTest, RemovingANodeReachesOnlyItsOwnEntriesHoweverManyOthersThereAre) {
    struct Reached {
        size_t timers, actions, listeners;
    };
    auto removeOneAmong = [&](int others) {
        auto scene = Scene::create();
        for (int i = 0; i < others; ++i) scene->addChild(busyNode());
        auto victim = busyNode();
        // The local victim keeps its reference through the removal, so the entries must go because
        // the node left its parent, not because it was destroyed.
        Node* raw = victim.get();
        scene->addChild(victim);
        start(scene);
        auto& timers = SceneDirector::getInstance().getScheduler();
        auto& actions = ActionManager::getInstance();
        auto& events = EventDispatcher::getInstance();
        // Cleared after the scene is built and started, so that the counters hold the work of the
        // removal alone.
        timers.resetEntriesTouched();
        actions.resetEntriesTouched();
        events.resetEntriesTouched();
        const size_t before = timers.timerCount();
        raw->removeFromParent();
        EXPECT_EQ(timers.timerCount(), before - 1);
        // Each other node still has its one action and one listener, so these totals are the
        // number of others.
        EXPECT_EQ(actions.actionCount(), static_cast<size_t>(others));
        EXPECT_EQ(events.listenerCount(), static_cast<size_t>(others));
        Reached r{timers.entriesTouched(), actions.entriesTouched(), events.entriesTouched()};
        // The next run expects exactly its own 2000 actions and listeners, so the entries of this
        // run must be gone first.
        SceneDirector::getInstance().reset();
        return r;
    };
    Reached few = removeOneAmong(3), many = removeOneAmong(2000);
    // A counter that never moved would make the equalities below pass without proving anything.
    EXPECT_GT(few.timers, 0u);
    EXPECT_EQ(few.timers, many.timers);
    EXPECT_EQ(few.actions, many.actions);
    EXPECT_EQ(few.listeners, many.listeners);
    // Equal counts could still both be large. This bounds the work itself, at three touched
    // entries per list on average for a node that has one entry in each.
    EXPECT_LE(many.timers + many.actions + many.listeners, 9u);
}

TEST_F(EngineTest, RemovingManySiblingsSweepsTheirParentOnce) {
    // Removed in arrival order, from the back, and every other one; what stays keeps its order.
    struct Case {
        const char* what;
        // Takes a child's index in arrival order and says whether that child is removed.
        std::function<bool(int)> removed;
    };
    // These leave no child, the 1000 with odd indexes, and the single child 1999.
    const Case cases[] = {
        {"all", [](int) { return true; }},
        {"every other", [](int i) { return i % 2 == 0; }},
        {"all but the last", [](int i) { return i < 1999; }},
    };
    for (const Case& c : cases) {
        auto scene = Scene::create();
        // Bare pointers: a child not held elsewhere may be gone once it is removed, so after the
        // removal loop only those in kept are followed.
        std::vector<Node*> kids, kept;
        for (int i = 0; i < 2000; ++i) {
            auto n = busyNode();
            kids.push_back(n.get());
            scene->addChild(n);
        }
        Scene* s = start(scene);
        const size_t swept = Node::childSlotsSwept();
        for (int i = 0; i < 2000; ++i) {
            if (c.removed(i)) {
                kids[static_cast<size_t>(i)]->removeFromParent();
            } else {
                kept.push_back(kids[static_cast<size_t>(i)]);
            }
        }
        // The count must be right at once, before a frame has run, while the child list is read
        // only after one.
        EXPECT_EQ(s->getChildrenCount(), kept.size()) << c.what;
        frames(1);
        std::vector<Node*> now;
        for (auto& k : s->getChildren()) now.push_back(k.get());
        EXPECT_EQ(now, kept) << c.what;
        // One pass over the 2000 slots for the whole batch. A sweep for each removal would add up
        // to far more, about two million slots if half the children went and each sweep saw most
        // of the list.
        EXPECT_LE(Node::childSlotsSwept() - swept, 2000u) << c.what;
        EXPECT_EQ(SceneDirector::getInstance().getScheduler().timerCount(), kept.size()) << c.what;
        // The loop walks the test's own vector, so removing children does not disturb it.
        for (Node* k : kept) {
            // Without this reference the removal could destroy the node before its parent is read.
            RefPtr<Node> held(k);
            k->removeFromParent();
            EXPECT_EQ(held->getParent(), nullptr);
        }
        EXPECT_EQ(s->getChildrenCount(), 0u) << c.what;
        SceneDirector::getInstance().reset();
    }
}

TEST_F(EngineTest, DrawingOrderIsSortedAgainOnlyAfterAChange) {
    auto scene = Scene::create();
    auto a = Node::create(), b = Node::create(), c = Node::create();
    Node *ra = a.get(), *rb = b.get(), *rc = c.get();
    scene->addChild(a, 2);
    scene->addChild(b, 1);
    scene->addChild(c, 1);
    Scene* s = start(scene);
    NullRenderer r;
    // The first visit does the sort left over from adding the children, so the baseline below is
    // taken with the order already settled.
    s->visit(r, Affine{}, true);
    const size_t sorted = Node::drawOrderSorts();
    for (int i = 0; i < 5; ++i) s->visit(r, Affine{}, true);
    EXPECT_EQ(Node::drawOrderSorts(), sorted);
    // b and c share z 1 and keep the order in which they were added; a, added first but at z 2,
    // comes last.
    EXPECT_EQ(s->drawOrder(), (std::vector<Node*>{rb, rc, ra}));

    rb->setLocalZOrder(1);  // the same z: nothing to sort
    s->visit(r, Affine{}, true);
    EXPECT_EQ(Node::drawOrderSorts(), sorted);

    struct Change {
        const char* what;
        std::function<void()> change;
        std::vector<Node*> order;
    };
    // The changes build on each other. From b 1, c 1, a 2, raising b to 3 gives c, a, b; moving a
    // to 0 gives a, c, b; removing c gives a, b. The last row has an empty order because its new
    // node has no pointer here to compare with.
    const Change changes[] = {
        {"z raised", [&] { rb->setLocalZOrder(3); }, {rc, ra, rb}},
        {"reordered", [&] { s->reorderChild(ra, 0); }, {ra, rc, rb}},
        {"removed", [&] { rc->removeFromParent(); }, {ra, rb}},
        {"added", [&] { s->addChild(Node::create(), -1); }, {}},
    };
    for (const auto& ch : changes) {
        const size_t n = Node::drawOrderSorts();
        ch.change();
        s->visit(r, Affine{}, true);
        // Exactly one more: a missed sort would draw in the old order, and a second one would be
        // wasted work.
        EXPECT_EQ(Node::drawOrderSorts(), n + 1) << ch.what;
        if (!ch.order.empty()) {
            EXPECT_EQ(s->drawOrder(), ch.order) << ch.what;
        }
    }
    // Checks the row skipped above: the new child at z -1 comes first, which moves a to index 1.
    EXPECT_EQ(s->drawOrder().size(), 3u);
    EXPECT_EQ(s->drawOrder()[1], ra);
}

TEST_F(EngineTest, TouchOrderIsKeptUntilTheTreeOrTheListenersChange) {
    auto scene = Scene::create();
    std::vector<char> heard;
    auto claimer = [&](char who, Node* n) {
        auto l = EventListenerTouchOneByOne::create();
        // The front listener claims the touch and swallows it, so each tap adds one letter to
        // heard, that of the frontmost node.
        l->setSwallowTouches(true);
        // The letter is captured by value because the parameter is gone by the time a tap calls
        // this; heard belongs to the test and is shared.
        l->onTouchBegan = [&heard, who](Touch*, Event*) {
            heard.push_back(who);
            return true;
        };
        EventDispatcher::getInstance().addEventListenerWithSceneGraphPriority(l, n);
    };
    auto a = Node::create(), b = Node::create();
    Node *ra = a.get(), *rb = b.get();
    scene->addChild(a, 1);
    scene->addChild(b, 2);
    claimer('a', ra);
    claimer('b', rb);
    start(scene);
    auto& events = EventDispatcher::getInstance();
    // This tap has the order built if it was not yet, so that the count below is a settled
    // baseline.
    tap(10, 10);
    const size_t builds = events.orderBuilds();
    tap(10, 10);
    frames(2);
    tap(10, 10);
    EXPECT_EQ(events.orderBuilds(), builds);
    // Three taps, each taken by b at z 2 before a at z 1 could hear it.
    EXPECT_EQ(heard, (std::vector<char>{'b', 'b', 'b'}));

    // a z change, a disabled listener, a new node in front: each is heard at once
    heard.clear();
    // a at z 3 now stands before b at 2, then c at 9 before both, and once c is removed a is in
    // front again, which gives a, c, a.
    ra->setLocalZOrder(3);
    tap(10, 10);
    auto c = Node::create();
    Node* rc = c.get();
    scene->addChild(c, 9);
    claimer('c', rc);
    tap(10, 10);
    rc->removeFromParent();
    tap(10, 10);
    EXPECT_EQ(heard, (std::vector<char>{'a', 'c', 'a'}));
    EXPECT_GT(events.orderBuilds(), builds);
}

TEST_F(EngineTest, ParticlesLeaveTheGamesRandomDrawsAlone) {
    seedRandom(42);
    std::vector<int> alone;
    for (int i = 0; i < 5; ++i) alone.push_back(randomInt(0, 1000000));

    // The same seed starts the same sequence, so a single draw taken by the particles from this
    // generator would shift the five numbers compared below.
    seedRandom(42);
    Scene* s = start(Scene::create());
    auto burst = ParticleSystem::createExplosion(300);
    burst->setTexture("star/game/star.png");
    s->addChild(burst);
    frames(10);
    // If no particle were alive, equal numbers would say nothing about emission.
    EXPECT_GT(burst->getParticleCount(), 0u);
    std::vector<int> withParticles;
    for (int i = 0; i < 5; ++i) withParticles.push_back(randomInt(0, 1000000));
    EXPECT_EQ(withParticles, alone);
}

TEST_F(EngineTest, BurstsTakeTheBuffersOfFinishedOnesAndMakeNone) {
    ParticleSystem::reservePool(10, 50);
    // Read after the reservation, so that only buffers made by the bursts themselves can raise it.
    const size_t made = ParticleSystem::buffersMade();
    Scene* s = start(Scene::create());
    auto burst = [&](int bursts, int each) {
        for (int i = 0; i < bursts; ++i) {
            auto b = ParticleSystem::createExplosion(each);
            b->setTexture("star/game/star.png");
            s->addChild(b);
        }
        // The bursts are run for a few frames before the caller reads the buffer count, so a
        // buffer made late, during emission, would show as well.
        frames(3);
    };
    burst(10, 50);
    EXPECT_EQ(ParticleSystem::buffersMade(), made);
    frames(180);  // every burst has ended and removed itself
    EXPECT_EQ(s->getChildrenCount(), 0u);
    burst(10, 40);  // smaller bursts fit the buffers the first ones left
    EXPECT_EQ(ParticleSystem::buffersMade(), made);
    burst(1, 5000);  // larger than any kept buffer
    EXPECT_EQ(ParticleSystem::buffersMade(), made + 1);
}

// The owner index against the standard map over a long run of inserts and removals: owners close together
// (runs in the table, removals from their middle) and far apart, the table growing on the way.
TEST(OwnerIndexTest, AgreesWithTheStandardMapThroughInsertsAndRemovals) {
    OwnerIndex<int> index;
    std::unordered_map<const void*, int> expected;
    // Only the addresses serve as keys; the bytes are not read. Neighbouring elements give keys
    // one apart, the closest that distinct pointers can be.
    static char owners[4096];
    // The fixed start makes each run take the same steps, so a failing step number can be
    // reproduced. The unsigned multiplication wraps, which is well defined.
    uint64_t state = 12345;
    auto next = [&state] {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        // The low bits of such a generator repeat after short periods, and the remainders taken
        // below would show it, so only the upper 31 bits are used.
        return static_cast<size_t>(state >> 33);
    };
    for (int step = 0; step < 200000; ++step) {
        // The first half draws from 300 owners, so each comes up about 333 times and is often
        // inserted again after a removal. The second half spreads over all 4096, which makes the
        // table grow.
        const void* owner = &owners[next() % (step < 100000 ? 300 : sizeof owners)];
        switch (next() % 3) {
            case 0:
                // An owner not yet present must start from zero, as it does in the standard map.
                index[owner] += 1;
                expected[owner] += 1;
                break;
            case 1:
                // The owner is often absent here, and erasing it must then change nothing.
                index.erase(owner);
                expected.erase(owner);
                break;
            default: {
                const int* found = index.find(owner);
                auto it = expected.find(owner);
                // The run stops at the first disagreement, since later steps would only repeat its
                // consequences.
                ASSERT_EQ(found != nullptr, it != expected.end()) << "step " << step;
                if (found) {
                    ASSERT_EQ(*found, it->second) << "step " << step;
                }
            }
        }
        // Checked after each step, because a duplicate or lost entry of another owner would not
        // show in the lookup of this one.
        ASSERT_EQ(index.size(), expected.size());
    }
    // Each expected owner is found with its count, and the sizes are equal, so the index holds no
    // owner beyond these.
    for (const auto& [owner, count] : expected) {
        ASSERT_NE(index.find(owner), nullptr);
        EXPECT_EQ(*index.find(owner), count);
    }
    index.clear();
    EXPECT_EQ(index.size(), 0u);
    EXPECT_EQ(index.find(&owners[0]), nullptr);
}
