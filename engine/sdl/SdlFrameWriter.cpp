// Headless screenshots: SDL's software renderer draws the frame into memory, no display involved.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/sdl/SdlWindow.h"

namespace ph {
namespace {

class SdlFrameWriter : public FrameWriter {
  public:
    ~SdlFrameWriter() override {
        renderer_.reset();
        if (sdl_) SDL_DestroyRenderer(sdl_);
        if (canvas_) SDL_FreeSurface(canvas_);
        if (started_) {
            if (TTF_WasInit()) TTF_Quit();
            IMG_Quit();
            SDL_Quit();
        }
    }

    bool write(const std::string& file) override {
        if (!renderer_ && !start()) return false;
        return writeDesignFrame(sdl_, *renderer_, file);
    }

  private:
    // Made at the first picture, so runs that take none never load SDL's renderer and fonts.
    bool start() {
        if (started_) return false;  // failed before
        started_ = true;
        Size d = SceneDirector::getInstance().getWinSize();
        canvas_ = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(d.width), static_cast<int>(d.height), 32,
                                                 SDL_PIXELFORMAT_ABGR8888);
        if (canvas_) sdl_ = SDL_CreateSoftwareRenderer(canvas_);
        if (!sdl_) {
            log("screenshot: no software renderer: %s", SDL_GetError());
            return false;
        }
        renderer_ = std::make_unique<SdlRenderer>(sdl_);
        return true;
    }

    bool started_ = false;
    SDL_Surface* canvas_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
};

}  // namespace

std::unique_ptr<FrameWriter> createSoftwareFrameWriter() {
    return std::make_unique<SdlFrameWriter>();
}

}  // namespace ph
