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
#include "engine/Particles.h"
#include "engine/Renderer.h"
#include "engine/SettingsStore.h"
#include "hall/AppDelegate.h"
#include "hall/HallScene.h"

namespace {
// Times the engine's main costs apart from each other: a hall frame, particle bursts, flushed
// store writes, start-up with stores of growing size, and loading or rewriting the layout files.
// The frame and start-up benchmarks drive the shared director and reset it when done. The ones
// that need files on disk use a folder named after the process and move the store back to memory
// before they delete it. The layout texts are read before the timing, so disk speed stays out of
// those figures.
void BM_HallFrame(benchmark::State& state) {
    ph::Log::setEcho(false);
    ph::FileUtils::getInstance().setAssetRoot(PH_ASSET_BUILD_DIR);
    ph::SettingsStore::getInstance().openInMemory();
    auto& d = ph::SceneDirector::getInstance();
    d.reset();
    d.runWithScene(ph::HallScene::createScene());
    ph::NullRenderer r;
    d.setRenderer(&r);
    // No frame runs before this loop, so any extra work of the first one is part of the timing.
    for (auto _ : state) d.mainLoop(1.0f / 60);
    d.setRenderer(nullptr);
    state.counters["draws/frame"] = static_cast<double>(r.draws()) / static_cast<double>(state.iterations());
    d.reset();
}
BENCHMARK(BM_HallFrame);

// The star removal's bursts: 100 explosion emitters of 60 particles, their 0.1 s of emission (6 frames) and
// the same frames drawn through the null renderer.
void BM_ExplosionBurst(benchmark::State& state) {
    auto layer = ph::Node::create();
    ph::NullRenderer r;
    // Room for the largest argument, 100 emitters of 60 particles, is reserved before the timing
    // starts.
    ph::ParticleSystem::reservePool(100, 60);
    for (auto _ : state) {
        std::vector<ph::ParticleSystem*> bursts;
        for (int i = 0; i < state.range(0); ++i) {
            auto b = ph::ParticleSystem::createExplosion(60);
            b->setTexture("star/game/star.png");
            b->setStartColorVar({0, 0, 0, 1});
            b->setEndColorVar({0, 0, 0, 1});
            b->setLife(1.5f);
            b->setStartSize(20);
            b->setGravity({0, -300});
            b->setSpeed(200);
            b->setSpeedVar(10);
            // The plain pointers stay valid because the layer holds the emitters until
            // removeAllChildren; the list is not read after that.
            bursts.push_back(b.get());
            layer->addChild(b);
        }
        for (int f = 0; f < 6; ++f)
            for (auto* b : bursts) {
                // The layer is in no running scene, so the emitters are updated and drawn by hand:
                // 6 steps of 1/60 s make the 0.1 s.
                b->update(1.0f / 60);
                b->draw(r, ph::Affine{});
            }
        // Inside the timing, so releasing the emitters is measured too.
        layer->removeAllChildren();
    }
    state.counters["particles"] = 6000;
}
BENCHMARK(BM_ExplosionBurst)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_StoreWrites1000(benchmark::State& state) {
    ph::Log::setEcho(false);
    // The process id keeps two runs at the same time from sharing a folder.
    auto dir = std::filesystem::temp_directory_path() / ("ph-bench-store-" + std::to_string(::getpid()));
    auto& s = ph::SettingsStore::getInstance();
    s.open(dir.string());
    int v = 0;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            // Fifty keys are written 20 times each per iteration. The rising value makes each
            // write a real change, so none repeats what is stored.
            s.setIntegerForKey("key_" + std::to_string(i % 50), ++v);
            s.flush();
        }
    }
    // Moves the store off the folder before it is deleted.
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
    // One batch for the filling, which is not timed; with the argument 0 the store stays empty.
    s.beginBatch();
    for (int i = 0; i < state.range(0); ++i)
        s.setStringForKey("level0_" + std::to_string(i), "1,2,3,4,5,6,7,8,9,10");
    s.commitBatch();
    auto& d = ph::SceneDirector::getInstance();
    for (auto _ : state) {
        // Opens the same filled folder again, so the cost of reading its keys is in every
        // iteration.
        s.open(dir.string());
        d.reset();
        // The delegate is a temporary and is gone before the frame below runs.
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
    // PH_SOURCE_DIR has to be a string literal, as it is joined to the next one by the compiler.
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
    // DoNotOptimize keeps the result in use, so the work cannot be dropped.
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
            // A new document for each text, so nothing parsed before is carried over.
            ph::Json doc;
            std::string err;
            ph::Json::parse(t, doc, err);
            benchmark::DoNotOptimize(doc.dump());
        }
    }
}
BENCHMARK(BM_JsonParseDumpAll)->Unit(benchmark::kMicrosecond);
}  // namespace
