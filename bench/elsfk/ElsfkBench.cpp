// One headless frame of the falling-block play screen while the down control is held: a row a frame,
// landings, clears and the three-piece preview, on a level with a tall starting pattern.
#include <benchmark/benchmark.h>

#include "elsfk/ElsfkGamesScence.h"
#include "elsfk/ElsfkGlobals.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/NullRenderer.h"
#include "engine/Renderer.h"
#include "engine/SettingsStore.h"

namespace {

ElsfkGamesScence* startLevel() {
    auto& d = ph::SceneDirector::getInstance();
    d.reset();
    ph::SettingsStore::getInstance().setIntegerForKey("Elsfk_at_present_level", 52);
    elsfk::selectGameType = 1;
    d.runWithScene(ElsfkGamesScence::createScene());
    d.mainLoop(1.0f / 60);
    auto* s = dynamic_cast<ElsfkGamesScence*>(d.getRunningScene()->getChildByName("ElsfkGamesScence"));
    s->downPressed();
    return s;
}

void BM_ElsfkFastFallFrame(benchmark::State& state) {
    ph::Log::setEcho(false);
    ph::FileUtils::getInstance().setAssetRoot(PH_ASSET_BUILD_DIR);
    ph::SettingsStore::getInstance().openInMemory();
    auto& d = ph::SceneDirector::getInstance();
    ElsfkGamesScence* s = startLevel();
    ph::NullRenderer r;
    d.setRenderer(&r);
    long frames = 0;
    for (auto _ : state) {
        d.mainLoop(1.0f / 60);
        ++frames;
        if (s->board()->model().gameOver() || s->board()->model().paused()) {
            state.PauseTiming();
            d.setRenderer(nullptr);
            s = startLevel();
            d.setRenderer(&r);
            state.ResumeTiming();
        }
        if (ph::Log::lines().size() > 1000) ph::Log::clear();
    }
    d.setRenderer(nullptr);
    state.counters["draws/frame"] = static_cast<double>(r.draws()) / static_cast<double>(frames);
    d.reset();
}
BENCHMARK(BM_ElsfkFastFallFrame);

}  // namespace
