// The block escape puzzle: one frame of the play screen and of the 200-level hall, a drag step, the solver.
#include <benchmark/benchmark.h>

#include "blockgo/BlockgoGameLayer.h"
#include "blockgo/BlockgoHallScene.h"
#include "blockgo/BlockgoSolver.h"
#include "blockgo/Profile.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/NullRenderer.h"
#include "engine/Renderer.h"
#include "engine/SettingsStore.h"

namespace {

// Each benchmark starts from this set-up: log echo off, an in-memory store, an empty director and
// loaded level data. The two frame benchmarks then pass a scene to runFrames, which times the
// director's main loop under a renderer that counts draws. The drag benchmark sends touches
// through the event dispatcher instead, and the solver benchmark works on a board without any
// scene.
void setUp() {
    ph::Log::setEcho(false);
    ph::FileUtils::getInstance().setAssetRoot(PH_ASSET_BUILD_DIR);
    ph::SettingsStore::getInstance().openInMemory();
    ph::SceneDirector::getInstance().reset();
    blockgo::BlockgoHallScene::loadLevelData();
    blockgo::Profile::initStatic();
}

void runFrames(benchmark::State& state, ph::RefPtr<ph::Scene> scene) {
    if (!scene) {
        state.SkipWithError("no scene");
        return;
    }
    auto& d = ph::SceneDirector::getInstance();
    d.runWithScene(scene);
    // An untimed frame before the renderer is attached, so neither the timing nor the draw count
    // holds the first frame's work.
    d.mainLoop(1.0f / 60);
    ph::NullRenderer r;
    d.setRenderer(&r);
    for (auto _ : state) d.mainLoop(1.0f / 60);
    state.counters["draws/frame"] = double(r.draws()) / double(state.iterations());
    // The renderer is a local of this function, so the director must drop it before the return.
    d.setRenderer(nullptr);
    d.reset();
}

void BM_PlayFrameLevel200(benchmark::State& state) {
    setUp();
    // Level ids count from 0, so 199 is level 200.
    blockgo::Profile::getInstance()->setSeleLevelID(199);
    runFrames(state, blockgo::BlockgoGameLayer::createScene());
}
BENCHMARK(BM_PlayFrameLevel200);

void BM_HallFrameAllOpen(benchmark::State& state) {
    setUp();
    // Must follow setUp, which opens the store, and precede createScene.
    ph::SettingsStore::getInstance().setIntegerForKey("blockgo_max_level", 200);
    runFrames(state, blockgo::BlockgoHallScene::createScene());
}
BENCHMARK(BM_HallFrameAllOpen);

// A touch that begins, moves a piece back and forth and ends: hit test, move test, map rebuild.
void BM_DragTouch(benchmark::State& state) {
    setUp();
    blockgo::Profile::getInstance()->setSeleLevelID(0);
    auto scene = blockgo::BlockgoGameLayer::createScene();
    if (!scene) {
        state.SkipWithError("no scene");
        return;
    }
    auto& d = ph::SceneDirector::getInstance();
    d.runWithScene(scene);
    d.mainLoop(1.0f / 60);
    auto& events = ph::EventDispatcher::getInstance();
    for (auto _ : state) {
        events.dispatchTouch(ph::TouchPhase::Began, {77, 277});
        events.dispatchTouch(ph::TouchPhase::Moved, {77, 300});
        // The touch ends 23 units above its start, and the frame after it is timed as well.
        events.dispatchTouch(ph::TouchPhase::Ended, {77, 300});
        d.mainLoop(1.0f / 60);
    }
    d.reset();
}
BENCHMARK(BM_DragTouch);

void BM_SolveLevel(benchmark::State& state) {
    setUp();
    // The argument counts from 1: Arg(200) reads index 199.
    const int index = static_cast<int>(state.range(0)) - 1;
    auto board =
        blockgo::BlockgoBoard::fromLevel(*blockgo::Level::s_levelVec.at(index), blockgo::Role::s_roleVec);
    if (!board) {
        state.SkipWithError("level refused");
        return;
    }
    int moves = 0;
    // A new solver is built in each iteration, so no run profits from an earlier search.
    for (auto _ : state) moves = blockgo::BlockgoSolver(*board).solve()->moves;
    state.counters["moves"] = moves;
}
BENCHMARK(BM_SolveLevel)->Arg(1)->Arg(100)->Arg(200);

}  // namespace
