// The interface of a window backend (the SDL program implements it; headless runs have none).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/AudioPlayer.h"
#include "engine/Renderer.h"

namespace ph {

class WindowBackend {
  public:
    virtual ~WindowBackend() = default;
    // Opens a window of the design size times scale; false (with a log line) when no display is there.
    virtual bool open(const std::string& title, float scale) = 0;
    // Turns pending window events into touches (design points) and keys through the EventDispatcher.
    // False once the window was closed.
    virtual bool pollEvents() = 0;
    // Draws the director's current frame and shows it.
    virtual void present() = 0;
    // Writes the last frame, in design size (540 × 960), as a PNG.
    virtual bool screenshot(const std::string& file) = 0;
    // Sound through the window's audio device; null when there is none (the game goes on silent).
    virtual AudioBackend* audio() = 0;
    // Real-time pacing between frames.
    virtual void waitFrame(double seconds) = 0;

    // Called with false when the window goes to the background (minimised), true when it comes back.
    std::function<void(bool foreground)> onLifecycle;
};

// Provided by engine/sdl when it is built.
std::unique_ptr<WindowBackend> createSdlWindow();

}  // namespace ph
