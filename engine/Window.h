// The interface of a window backend: SDL's window on the desktop, the null one headless.
#pragma once

#include <functional>
#include <memory>
#include <optional>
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
    // The renderer's picture and text caches: bytes held now, the most held at the end of a frame, the
    // bound, all bytes ever taken in, and the most held at the end of a frame beyond both the bound and what
    // that frame drew. None for a window that keeps no pixels.
    struct CacheFacts {
        size_t bytes = 0, peak = 0, limit = 0, loaded = 0, over = 0;
    };
    virtual std::optional<CacheFacts> caches() const { return std::nullopt; }

    // Called with false when the window goes to the background (minimised), true when it comes back.
    std::function<void(bool foreground)> onLifecycle;
};

// Draws the director's frame off screen, with no display, and writes it as PNG (headless screenshots).
class FrameWriter {
  public:
    virtual ~FrameWriter() = default;
    virtual bool write(const std::string& file) = 0;
};

// Provided by engine/sdl when it is built.
std::unique_ptr<WindowBackend> createSdlWindow();
// SDL's software renderer drawing into memory; null when the build has no SDL.
std::unique_ptr<FrameWriter> createSoftwareFrameWriter();

// The headless backend: every frame drawn through a NullRenderer, no input, no sound, no pacing;
// screenshots through pictures (refused when it is null).
std::unique_ptr<WindowBackend> createNullWindow(std::unique_ptr<FrameWriter> pictures);

}  // namespace ph
