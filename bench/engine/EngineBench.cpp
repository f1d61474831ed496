// One headless frame of the collection hall, flushed store writes, and reading the layout files.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Json.h"
#include "engine/LayoutLoader.h"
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

// Every layout file of the source tree, read once into memory.
std::vector<std::string> layoutTexts() {
    std::vector<std::string> texts;
    for (auto& e : std::filesystem::recursive_directory_iterator(PH_SOURCE_DIR "/assets")) {
        const auto ext = e.path().extension();
        if (ext != ".csb" && ext != ".ExportJson") continue;
        std::ifstream in(e.path(), std::ios::binary);
        texts.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return texts;
}

// Parsing and building the node trees of all layouts (pictures are looked up, not drawn).
void BM_LayoutLoadAll(benchmark::State& state) {
    ph::Log::setEcho(false);
    ph::FileUtils::getInstance().setAssetRoot(PH_ASSET_BUILD_DIR);
    const auto texts = layoutTexts();
    std::string err;
    for (auto _ : state)
        for (auto& t : texts) benchmark::DoNotOptimize(ph::LayoutLoader::createNodeFromText(t, err));
    state.counters["files"] = static_cast<double>(texts.size());
}
BENCHMARK(BM_LayoutLoadAll)->Unit(benchmark::kMicrosecond);

// The JSON of all layouts parsed and written back, as the driver's dumps write.
void BM_JsonParseDumpAll(benchmark::State& state) {
    const auto texts = layoutTexts();
    for (auto _ : state) {
        for (auto& t : texts) {
            ph::Json doc;
            std::string err;
            ph::Json::parse(t, doc, err);
            benchmark::DoNotOptimize(doc.dump());
        }
    }
}
BENCHMARK(BM_JsonParseDumpAll)->Unit(benchmark::kMicrosecond);
}  // namespace
