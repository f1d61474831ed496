// The desktop window: letterboxed drawing of the director's frame, mouse as touch, keys, screenshots, sound.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/Window.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/Viewport.h"

namespace ph {

class SdlWindow : public WindowBackend {
  public:
    SdlWindow() = default;
    ~SdlWindow() override;

    bool open(const std::string& title, float scale) override;
    bool pollEvents() override;
    void present() override;
    bool screenshot(const std::string& file) override;
    AudioBackend* audio() override { return audio_.get(); }
    void waitFrame(double seconds) override;
    std::optional<CacheFacts> caches() const override;

    // The letterbox of the window as it is now (output pixels).
    Viewport viewport() const;
    // A window position (SDL's mouse coordinates) as a design point.
    Vec2 toDesign(int x, int y) const;
    SDL_Window* window() const { return window_; }

  private:
    void handle(const SDL_Event& e);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<SdlAudio> audio_;
    bool mouseDown_ = false;
    bool closed_ = false;
    bool opened_ = false;
    Uint64 lastFrame_ = 0;
};

// Draws the director's frame at design size into an RGBA surface (for screenshots and tests); null on
// failure.
SDL_Surface* renderDesignFrame(SDL_Renderer* r, SdlRenderer& renderer);
// The same frame written as PNG; false (with a log line) when it cannot be.
bool writeDesignFrame(SDL_Renderer* r, SdlRenderer& renderer, const std::string& file);

}  // namespace ph
