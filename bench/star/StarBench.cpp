// The star game: a frame of the endless play screen, frames of a whole-board removal, and the level solver.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/SettingsStore.h"
#include "star/StarGameLayer.h"
#include "star/StarGlobals.h"
#include "star/StarLevels.h"
#include "star/StarSolver.h"

namespace {

// Visits the tree the way a backend does, without pixels.
class CountingRenderer : public ph::Renderer {
  public:
    long calls = 0;
    void drawPicture(const std::string&, const ph::Affine&, ph::Size, const ph::Rect*, ph::Color4B, bool,
                     bool) override {
        ++calls;
    }
    void drawRect(const ph::Affine&, ph::Rect, ph::Color4B) override { ++calls; }
    void drawGradient(const ph::Affine&, ph::Rect, ph::Color4B, ph::Color4B, ph::Vec2) override { ++calls; }
    void drawText(const std::string&, const std::string&, float, const ph::Affine&, ph::Size, ph::Color4B,
                  int) override {
        ++calls;
    }
    void drawPolygon(const ph::Affine&, const std::vector<ph::Vec2>&, ph::Color4F, float,
                     ph::Color4F) override {
        ++calls;
    }
    void drawSegment(const ph::Affine&, ph::Vec2, ph::Vec2, float, ph::Color4F) override { ++calls; }
    void drawDot(const ph::Affine&, ph::Vec2, float, ph::Color4F) override { ++calls; }
    void pushClip(const ph::Affine&, ph::Rect) override {}
    void popClip() override {}
};

// A new endless layer; with `allBlue` the saved board it resumes is never written, so every star is blue.
void startPlay(bool allBlue) {
    ph::Log::setEcho(false);
    ph::FileUtils::getInstance().setAssetRoot(PH_ASSET_BUILD_DIR);
    auto& store = ph::SettingsStore::getInstance();
    store.openInMemory();
    store.setIntegerForKey("yx_isSelect", 1);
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
    CountingRenderer r;
    auto& d = ph::SceneDirector::getInstance();
    d.setRenderer(&r);
    for (auto _ : state) d.mainLoop(1.0f / 60);
    state.counters["draws/frame"] = double(r.calls) / double(state.iterations());
    d.setRenderer(nullptr);
    d.reset();
}
BENCHMARK(BM_PlayFrame);

// Removing all 100 stars at once: 100 bursts of 300 particles, labels and falling, over the next 1.5 s.
void BM_FramesAfterWholeBoardRemoval(benchmark::State& state) {
    CountingRenderer r;
    auto& d = ph::SceneDirector::getInstance();
    int frame = 90;
    long frames = 0;
    for (auto _ : state) {
        if (frame == 90) {
            state.PauseTiming();
            d.setRenderer(nullptr);
            startPlay(true);
            ph::EventDispatcher::instance().dispatchTouch(ph::TouchPhase::Began, {27, 132});
            ph::EventDispatcher::instance().dispatchTouch(ph::TouchPhase::Ended, {27, 132});
            d.setRenderer(&r);
            frame = 0;
            state.ResumeTiming();
        }
        d.mainLoop(1.0f / 60);
        ++frame;
        ++frames;
    }
    state.counters["draws/frame"] = double(r.calls) / double(frames);
    d.setRenderer(nullptr);
    d.reset();
}
BENCHMARK(BM_FramesAfterWholeBoardRemoval);

void BM_SolveAllLevels(benchmark::State& state) {
    std::ifstream in(std::string(PH_SOURCE_DIR) + "/assets/" + star::kLevelFile);
    std::ostringstream text;
    text << in.rdbuf();
    star::StarLevels levels = star::StarLevels::parse(text.str());
    uint64_t nodes = 0;
    for (auto _ : state) {
        nodes = 0;
        for (int level = 1; level <= star::kLevelCount; ++level)
            nodes += star::solveLevel(*levels.layout(level), 2'000'000).nodes;
    }
    state.counters["nodes"] = double(nodes);
}
BENCHMARK(BM_SolveAllLevels)->Unit(benchmark::kMillisecond);

}  // namespace
