// The line-connecting game: a frame of the 9 x 9 play screen with every cell drawn, a drag step on it,
// and the covering solver on the largest level.
#include <benchmark/benchmark.h>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/NullRenderer.h"
#include "engine/Renderer.h"
#include "engine/SettingsStore.h"
#include "flow/CFlowGameLayer.h"
#include "flow/CMydata.h"
#include "flow/FlowGlobals.h"
#include "flow/FlowSolver.h"

namespace {

// Measures the play screen, a drag on it and the solver, all on this one level of nine pairs.
// startPlay solves the level and draws the solution through real touch events, leaving out the
// last path; the frame and drag benchmarks then work on that board. The solver benchmark needs no
// screen. The text lists the two end cells of each pair, with cells numbered from 0 to 80 on the 9
// x 9 board.
const char* const kLevel0_81 = "34,76;58,53;51,49;80,77;40,50;25,13;59,44;24,66;65,12";

ph::Vec2 centre(int cell) {
    ph::Vec2 p;
    flowCellCentre(9, 540, 960, cell, p.x, p.y);
    return p;
}

// The play screen of "level0_81" with every path but the last drawn.
CFlowGameLayer* startPlay() {
    ph::Log::setEcho(false);
    ph::FileUtils::getInstance().setAssetRoot(PH_ASSET_BUILD_DIR);
    ph::SettingsStore::getInstance().openInMemory();
    CMydata().isHaveSaveFile();
    // The layer is created without arguments and takes its level from these globals, so they must
    // choose the level written in kLevel0_81. Otherwise the solution drawn below would not fit the
    // board.
    whichGame = 4;
    persentLevel = 1;
    kindIndex = 0;
    sectionIndex = 81;
    auto& d = ph::SceneDirector::getInstance();
    d.reset();
    auto scene = ph::Scene::create();
    auto layer = CFlowGameLayer::create();
    if (!layer) return nullptr;
    CFlowGameLayer* raw = layer.get();
    scene->addChild(layer);
    d.runWithScene(scene);
    // The scene has had a frame before the touches are sent.
    d.mainLoop(1.0f / 60);
    FlowSolveResult solved = solveFlow(9, stringToIntarry(kLevel0_81), 1);
    auto& events = ph::EventDispatcher::getInstance();
    // With nine paths k runs from 0 to 7. Adding to k instead of subtracting from the size keeps
    // an empty result from wrapping round.
    for (size_t k = 0; k + 1 < solved.paths.size(); ++k) {
        events.dispatchTouch(ph::TouchPhase::Began, centre(solved.paths[k].front()));
        for (int cell : solved.paths[k]) events.dispatchTouch(ph::TouchPhase::Moved, centre(cell));
        events.dispatchTouch(ph::TouchPhase::Ended, centre(solved.paths[k].back()));
    }
    d.mainLoop(1.0f / 60);
    // The running scene owns the layer, so the pointer holds until the director is reset.
    return raw;
}

// Must run before a benchmark's local renderer goes out of scope; it does no harm where none was
// set.
void finish() {
    ph::SceneDirector::getInstance().setRenderer(nullptr);
    ph::SceneDirector::getInstance().reset();
}

void BM_PlayFrame9x9(benchmark::State& state) {
    if (!startPlay()) {
        state.SkipWithError("no play screen");
        return;
    }
    ph::NullRenderer r;
    auto& d = ph::SceneDirector::getInstance();
    d.setRenderer(&r);
    for (auto _ : state) d.mainLoop(1.0f / 60);
    state.counters["draws/frame"] = double(r.draws()) / double(state.iterations());
    finish();
}
BENCHMARK(BM_PlayFrame9x9);

// A drag that crosses a drawn path and back: each move erases or redraws a path and updates the pictures.
void BM_DragMove9x9(benchmark::State& state) {
    CFlowGameLayer* layer = startPlay();
    if (!layer) {
        state.SkipWithError("no play screen");
        return;
    }
    auto& events = ph::EventDispatcher::getInstance();
    // A reference into the layer, so it may not be used after finish().
    const FlowPairList& pairs = layer->pairs();
    const int start = pairs.back().first;
    // No frame runs in this loop: the figure is the touch handling alone.
    for (auto _ : state) {
        events.dispatchTouch(ph::TouchPhase::Began, centre(start));
        events.dispatchTouch(ph::TouchPhase::Moved, centre(start));
        // Jumps straight to the middle cell, 4 * 9 + 4 = 40, without touching the cells between.
        events.dispatchTouch(ph::TouchPhase::Moved, centre(40));
        events.dispatchTouch(ph::TouchPhase::Ended, centre(40));
    }
    finish();
}
BENCHMARK(BM_DragMove9x9);

void BM_CountCoverings9x9(benchmark::State& state) {
    // Parsed once outside the timing.
    const FlowPairList pairs = stringToIntarry(kLevel0_81);
    for (auto _ : state) benchmark::DoNotOptimize(solveFlow(9, pairs, 2).solutions);
}
BENCHMARK(BM_CountCoverings9x9);

}  // namespace
