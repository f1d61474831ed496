// The star game: a frame of the endless play screen, frames of a whole-board removal, and the level solver.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/NullRenderer.h"
#include "engine/Renderer.h"
#include "engine/SettingsStore.h"
#include "star/StarGameLayer.h"
#include "star/StarGlobals.h"
#include "star/StarLevels.h"
#include "star/StarSolver.h"

namespace {

// A new endless layer; with `allBlue` the saved board it resumes is never written, so every star is blue.
void startPlay(bool allBlue) {
    ph::Log::setEcho(false);
    ph::FileUtils::getInstance().setAssetRoot(PH_ASSET_BUILD_DIR);
    auto& store = ph::SettingsStore::getInstance();
    store.openInMemory();
    store.setIntegerForKey("yx_isSelect", 1);
    // Both keys are set before the scene is created. They announce a saved game at level 1, while
    // the store just opened holds no board for it.
    if (allBlue) {
        store.setBoolForKey("isArchive", true);
        store.setIntegerForKey("level", 1);
    }
    star::resetGlobals();
    auto& d = ph::SceneDirector::getInstance();
    d.reset();
    d.runWithScene(star::StarGameLayer::createScene());
    d.mainLoop(1.0f / 60);
}

void BM_PlayFrame(benchmark::State& state) {
    startPlay(false);
    ph::NullRenderer r;
    auto& d = ph::SceneDirector::getInstance();
    d.setRenderer(&r);
    for (auto _ : state) d.mainLoop(1.0f / 60);
    state.counters["draws/frame"] = double(r.draws()) / double(state.iterations());
    // The director must let go of the renderer before this function ends, because r is a local.
    d.setRenderer(nullptr);
    d.reset();
}
BENCHMARK(BM_PlayFrame);

// Removing all 100 stars at once: 100 bursts of 300 particles, labels and falling, over the next 1.5 s.
void BM_FramesAfterWholeBoardRemoval(benchmark::State& state) {
    ph::NullRenderer r;
    auto& d = ph::SceneDirector::getInstance();
    // Starting at 90 makes the first iteration set up a board. With 200 iterations, boards are
    // built at the 1st, 91st and 181st, and each one is followed for up to 90 frames, which is 1.5
    // s at 60 frames a second.
    int frame = 90;
    long frames = 0;
    for (auto _ : state) {
        if (frame == 90) {
            state.PauseTiming();
            // With no renderer attached, the frame that startPlay runs adds nothing to the draw
            // count.
            d.setRenderer(nullptr);
            startPlay(true);
            // Began and Ended at the same point make a tap. It falls within the paused stretch, so
            // handling the touch is not timed, only the frames that follow.
            ph::EventDispatcher::getInstance().dispatchTouch(ph::TouchPhase::Began, {27, 132});
            ph::EventDispatcher::getInstance().dispatchTouch(ph::TouchPhase::Ended, {27, 132});
            d.setRenderer(&r);
            frame = 0;
            state.ResumeTiming();
        }
        d.mainLoop(1.0f / 60);
        ++frame;
        ++frames;
    }
    // The renderer outlives each rebuilt board, so this is an average over all the timed frames,
    // busy early ones and quieter late ones alike.
    state.counters["draws/frame"] = double(r.draws()) / double(frames);
    d.setRenderer(nullptr);
    d.reset();
}
BENCHMARK(BM_FramesAfterWholeBoardRemoval);

void BM_SolveAllLevels(benchmark::State& state) {
    std::ifstream in(std::string(PH_SOURCE_DIR) + "/assets/" + star::kLevelFile);
    std::ostringstream text;
    text << in.rdbuf();
    // Parsing happens once, before the loop, so the timing covers solving alone.
    star::StarLevels levels = star::StarLevels::parse(text.str());
    uint64_t nodes = 0;
    for (auto _ : state) {
        // Reset on each pass, so the counter reports the nodes of one run through all levels,
        // however many iterations are made.
        nodes = 0;
        for (int level = 1; level <= star::kLevelCount; ++level)
            nodes += star::solveLevel(*levels.layout(level), 2'000'000).nodes;
    }
    state.counters["nodes"] = double(nodes);
}
BENCHMARK(BM_SolveAllLevels)->Unit(benchmark::kMillisecond);

}  // namespace
