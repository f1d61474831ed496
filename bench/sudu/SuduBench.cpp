// A headless frame of the Sudoku play screen, one digit entry (redraw and save), and proving every table.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/NullRenderer.h"
#include "engine/Renderer.h"
#include "engine/SettingsStore.h"
#include "hall/UIUtils.h"
#include "sudu/SuduGameScene.h"
#include "sudu/SuduKeys.h"
#include "sudu/SuduPuzzleTable.h"
#include "sudu/SuduSolver.h"

namespace {

// Runs the X board's level 1 on a store in a temporary folder, so saves cost what they cost on a phone.
SuduGameScene* startX(const std::filesystem::path& dir) {
    ph::Log::setEcho(false);
    ph::FileUtils::getInstance().setAssetRoot(PH_ASSET_BUILD_DIR);
    auto& store = ph::SettingsStore::getInstance();
    store.open(dir.string());
    store.setIntegerForKey(kSuduTypeKey, kSuduX);
    store.setIntegerForKey(kSuduLevelKey, 1);
    auto& d = ph::SceneDirector::getInstance();
    d.reset();
    d.runWithScene(SuduGameScene::createScene());
    d.mainLoop(1.0f / 60);
    return dynamic_cast<SuduGameScene*>(ph::UIUtils::seekNodeByName(d.getRunningScene(), "SuduGameScene"));
}

void finish(const std::filesystem::path& dir) {
    ph::SceneDirector::getInstance().reset();
    ph::SettingsStore::getInstance().close();
    std::filesystem::remove_all(dir);
}

std::filesystem::path tempDir(const char* what) {
    return std::filesystem::temp_directory_path() /
           (std::string("ph-bench-sudu-") + what + std::to_string(::getpid()));
}

void BM_SuduPlayFrame(benchmark::State& state) {
    const auto dir = tempDir("frame");
    startX(dir);
    auto& d = ph::SceneDirector::getInstance();
    ph::NullRenderer r;
    d.setRenderer(&r);
    for (auto _ : state) d.mainLoop(1.0f / 60);
    d.setRenderer(nullptr);
    state.counters["draws/frame"] = static_cast<double>(r.draws()) / static_cast<double>(state.iterations());
    finish(dir);
}
BENCHMARK(BM_SuduPlayFrame);

// A digit entry: the conflict redraw of all 81 cells and the save of all 81 cell keys.
void BM_SuduDigitEntry(benchmark::State& state) {
    const auto dir = tempDir("entry");
    SuduGameScene* screen = startX(dir);
    int d = 1;
    for (auto _ : state) {
        screen->clickNum(d);
        d = d % 9 + 1;
    }
    finish(dir);
}
BENCHMARK(BM_SuduDigitEntry);

// Parses the four shipped tables and proves every question has exactly one solution.
void BM_SuduProveTables(benchmark::State& state) {
    std::vector<std::pair<SuduShape, SuduPuzzleTable>> tables;
    for (int type : {kSuduFour, kSuduSix, kSuduNine, kSuduX}) {
        std::ifstream f(std::string(PH_SOURCE_DIR) + "/assets/" + suduTableFile(type));
        std::stringstream text;
        text << f.rdbuf();
        tables.emplace_back(*suduShapeOf(type), parseSuduPuzzles(text.str(), *suduShapeOf(type), "bench"));
    }
    for (auto _ : state) {
        int unique = 0;
        for (const auto& [shape, table] : tables) {
            for (const auto& p : table.puzzles) unique += suduCountSolutions(shape, p.question, 2) == 1;
        }
        benchmark::DoNotOptimize(unique);
    }
}
BENCHMARK(BM_SuduProveTables)->Unit(benchmark::kMillisecond);

}  // namespace
