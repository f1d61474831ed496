// One headless frame of a 6 x 6 classic 2048 game in play, idle and with a swipe.
#include <benchmark/benchmark.h>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/NullRenderer.h"
#include "engine/Renderer.h"
#include "engine/SettingsStore.h"
#include "tzfe/GameScene_1.h"

namespace {

// A 6 x 6 game with a few moves made.
void startSixBySix() {
    ph::Log::setEcho(false);
    ph::FileUtils::getInstance().setAssetRoot(PH_ASSET_BUILD_DIR);
    auto& store = ph::SettingsStore::getInstance();
    store.openInMemory();
    store.setIntegerForKey("game_mode", 204);
    store.setBoolForKey("is_game_continue_3", false);
    auto& d = ph::SceneDirector::getInstance();
    d.reset();
    d.runWithScene(tzfe::GameScene_1::createScene());
    d.mainLoop(1.0f / 60);
}

void swipe(float x1, float y1, float x2, float y2) {
    ph::EventDispatcher::getInstance().dispatchTouch(ph::TouchPhase::Began, {x1, y1});
    ph::EventDispatcher::getInstance().dispatchTouch(ph::TouchPhase::Ended, {x2, y2});
}

void BM_TzfeSixBySixFrame(benchmark::State& state) {
    startSixBySix();
    for (int i = 0; i < 20; ++i) swipe(100 + (i % 2) * 300, 400, 400 - (i % 2) * 300, 420);
    auto& d = ph::SceneDirector::getInstance();
    ph::NullRenderer r;
    d.setRenderer(&r);
    for (auto _ : state) d.mainLoop(1.0f / 60);
    d.setRenderer(nullptr);
    state.counters["draws/frame"] = static_cast<double>(r.draws()) / static_cast<double>(state.iterations());
    d.reset();
}
BENCHMARK(BM_TzfeSixBySixFrame);

// A frame in which the player swipes: the slide, the new tile, the 36 cell keys and the score saved.
void BM_TzfeSixBySixSwipeFrame(benchmark::State& state) {
    startSixBySix();
    auto& d = ph::SceneDirector::getInstance();
    ph::NullRenderer r;
    d.setRenderer(&r);
    int i = 0;
    for (auto _ : state) {
        const float dir = (i++ % 4) < 2 ? 1.0f : -1.0f;
        if (i % 2) {
            swipe(270, 400, 270 + 200 * dir, 410);
        } else {
            swipe(270, 400, 280, 400 + 200 * dir);
        }
        d.mainLoop(1.0f / 60);
    }
    d.setRenderer(nullptr);
    d.reset();
}
BENCHMARK(BM_TzfeSixBySixSwipeFrame);

}  // namespace
