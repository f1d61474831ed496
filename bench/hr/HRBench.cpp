// The number puzzle: one frame of the 10 x 10 play screen, one swipe on it, and the level solvers.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/NullRenderer.h"
#include "engine/Renderer.h"
#include "engine/SettingsStore.h"
#include "hr/HRGameLayer.h"
#include "hr/HRGameScene.h"
#include "hr/HRLevelSet.h"
#include "hr/HRSolver.h"

namespace {

// Prepares a running play screen for board size n and returns its game layer, or null when no
// scene content could be had, which the callers turn into a skipped benchmark. The settings live
// in memory, so no run writes to a stored game.
HRGameLayer* startPlay(int n) {
    ph::Log::setEcho(false);
    ph::FileUtils::getInstance().setAssetRoot(PH_ASSET_BUILD_DIR);
    ph::SettingsStore::getInstance().openInMemory();
    ph::SettingsStore::getInstance().setIntegerForKey("hr_which_game", n);
    ph::SettingsStore::getInstance().setIntegerForKey("hr_at_present_level", 100);
    auto& d = ph::SceneDirector::getInstance();
    d.reset();
    HRGameScene::clear();
    HRGameScene* content = HRGameScene::getInstance();
    if (!content) return nullptr;
    auto scene = ph::Scene::create();
    scene->addChild(ph::RefPtr<ph::Node>(content));
    d.runWithScene(scene);
    // One frame runs before the layer is returned, so first-frame work stays out of the timed
    // loops.
    d.mainLoop(1.0f / 60);
    return content->getGameLayer();
}

// Detaches the renderer first: it is a local of the calling benchmark, and the director must not
// keep a pointer to it once that function returns.
void finish() {
    ph::SceneDirector::getInstance().setRenderer(nullptr);
    HRGameScene::clear();
    ph::SceneDirector::getInstance().reset();
}

void BM_PlayFrame10x10(benchmark::State& state) {
    if (!startPlay(10)) {
        state.SkipWithError("no play screen");
        return;
    }
    ph::NullRenderer r;
    auto& d = ph::SceneDirector::getInstance();
    d.setRenderer(&r);
    for (auto _ : state) d.mainLoop(1.0f / 60);
    // The renderer was attached after startPlay, so its total covers the loop's frames alone: 6000
    // draws over 100 iterations would give 60.
    state.counters["draws/frame"] = double(r.draws()) / double(state.iterations());
    finish();
}
BENCHMARK(BM_PlayFrame10x10);

// A swipe across the whole board, back and forth, each followed by a drawn frame.
void BM_SwipeAndFrame10x10(benchmark::State& state) {
    HRGameLayer* l = startPlay(10);
    if (!l) {
        state.SkipWithError("no play screen");
        return;
    }
    ph::NullRenderer r;
    auto& d = ph::SceneDirector::getInstance();
    d.setRenderer(&r);
    bool left = true;
    for (auto _ : state) {
        // Leftward swipes run from x = 510 to 310 and rightward ones from 30 to 230, both level at
        // y = 240.
        const float x = left ? 510 : 30;
        l->onSwipe(ph::Vec2(x, 240), ph::Vec2(left ? x - 200 : x + 200, 240));
        left = !left;
        d.mainLoop(1.0f / 60);
    }
    finish();
}
BENCHMARK(BM_SwipeAndFrame10x10);

void BM_Solve10x10Level100(benchmark::State& state) {
    std::ifstream f(std::string(PH_SOURCE_DIR) + "/assets/" + hrLevelSetFile(10), std::ios::binary);
    std::ostringstream text;
    text << f.rdbuf();
    HRBoard b(10);
    std::string error;
    // The level is loaded once, outside the loop, so file reading and parsing are not timed.
    if (!hrLoadLevel(text.str(), 10, 100, b, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    size_t steps = 0;
    for (auto _ : state) {
        // A new list for each run keeps steps at the length of one solution instead of a growing
        // sum.
        std::vector<HRStep> s;
        benchmark::DoNotOptimize(hrSolve(b, s));
        steps = s.size();
    }
    state.counters["steps"] = double(steps);
}
BENCHMARK(BM_Solve10x10Level100)->Unit(benchmark::kMicrosecond);

void BM_ThreeByThreeTable(benchmark::State& state) {
    for (auto _ : state) {
        // The solver is built inside the loop, so its construction is timed together with
        // maxDistance().
        HR3Solver s;
        benchmark::DoNotOptimize(s.maxDistance());
    }
}
BENCHMARK(BM_ThreeByThreeTable)->Unit(benchmark::kMillisecond);

}  // namespace
