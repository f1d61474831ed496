// One headless frame of the collection hall, and flushed store writes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/NullRenderer.h"
#include "engine/Renderer.h"
#include "engine/SettingsStore.h"
#include "hall/AppDelegate.h"
#include "hall/HallScene.h"

namespace {
void BM_HallFrame(benchmark::State& state) {
    ph::Log::setEcho(false);
    ph::FileUtils::getInstance().setAssetRoot(PH_ASSET_BUILD_DIR);
    ph::SettingsStore::getInstance().openInMemory();
    auto& d = ph::SceneDirector::getInstance();
    d.reset();
    d.runWithScene(ph::HallScene::createScene());
    ph::NullRenderer r;
    d.setRenderer(&r);
    for (auto _ : state) d.mainLoop(1.0f / 60);
    d.setRenderer(nullptr);
    state.counters["draws/frame"] = static_cast<double>(r.draws()) / static_cast<double>(state.iterations());
    d.reset();
}
BENCHMARK(BM_HallFrame);

void BM_StoreWrites1000(benchmark::State& state) {
    ph::Log::setEcho(false);
    auto dir = std::filesystem::temp_directory_path() / ("ph-bench-store-" + std::to_string(::getpid()));
    auto& s = ph::SettingsStore::getInstance();
    s.open(dir.string());
    int v = 0;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            s.setIntegerForKey("key_" + std::to_string(i % 50), ++v);
            s.flush();
        }
    }
    s.openInMemory();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StoreWrites1000)->Unit(benchmark::kMillisecond);
// Start-up as content grows: opening a store of N keys, launching, and the hall's first frame.
void BM_StartUp(benchmark::State& state) {
    ph::Log::setEcho(false);
    ph::FileUtils::getInstance().setAssetRoot(PH_ASSET_BUILD_DIR);
    auto dir = std::filesystem::temp_directory_path() / ("ph-bench-start-" + std::to_string(::getpid()));
    auto& s = ph::SettingsStore::getInstance();
    s.open(dir.string());
    s.beginBatch();
    for (int i = 0; i < state.range(0); ++i)
        s.setStringForKey("level0_" + std::to_string(i), "1,2,3,4,5,6,7,8,9,10");
    s.commitBatch();
    auto& d = ph::SceneDirector::getInstance();
    for (auto _ : state) {
        s.open(dir.string());
        d.reset();
        ph::AppDelegate().applicationDidFinishLaunching();
        d.mainLoop(1.0f / 60);
    }
    d.reset();
    s.openInMemory();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StartUp)->Arg(0)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);
}  // namespace
