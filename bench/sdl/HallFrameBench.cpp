// Cost of drawing one frame of the collection hall with SDL's software renderer.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/sdl/SdlRenderer.h"
#include "hall/HallScene.h"

namespace {

// Draws into a memory surface of the size given by the benchmark arguments. The loop calls
// drawFrame and not mainLoop, so scene updates are not part of the measured time.
void drawHall(benchmark::State& state) {
    using namespace ph;
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    FileUtils::getInstance().setAssetRoot(PH_ASSET_BUILD_DIR);
    auto& d = SceneDirector::getInstance();
    d.reset();
    d.runWithScene(HallScene::createScene());
    d.mainLoop(1.0f / 60);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    {
        // The inner scope ends this wrapper before the SDL renderer it uses is destroyed.
        SdlRenderer renderer(sdl);
        for (auto _ : state) {
            SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
            SDL_RenderClear(sdl);
            renderer.begin(Viewport::fit(w, h));
            d.drawFrame(renderer);
            // SDL queues draw commands, so flushing makes their rasterising count in this
            // iteration.
            SDL_RenderFlush(sdl);
        }
    }
    // The renderer targets the surface, so it goes first.
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    d.reset();
}

}  // namespace

BENCHMARK(drawHall)->Args({540, 960})->Args({1080, 1920})->Args({1280, 800})->Unit(benchmark::kMillisecond);
