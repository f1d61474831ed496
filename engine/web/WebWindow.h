// The browser window: the director's frame letterboxed on the page's canvas at the screen's pixel density,
// pointer and touch as touches, keys and the browser's back button, Web Audio, the page's lifecycle.
#pragma once

#include <memory>
#include <string>

#include "engine/Window.h"
#include "engine/sdl/Viewport.h"
#include "engine/web/WebAudio.h"
#include "engine/web/WebRenderer.h"

namespace ph {

class WebWindow : public WindowBackend {
  public:
    bool open(const std::string& title, float scale) override;
    bool pollEvents() override;
    void present() override;
    // Draws the frame again at design size and writes the PNG into the (virtual) file system.
    bool screenshot(const std::string& file) override;
    AudioBackend* audio() override { return audio_.get(); }
    // The page paces frames (requestAnimationFrame): nothing to wait for here.
    void waitFrame(double /*seconds*/) override {}

    // The letterbox of the canvas as it is now (canvas pixels).
    Viewport viewport() const;
    // Canvas pixels as a design point.
    Vec2 toDesign(float x, float y) const { return viewport().toDesign(x, y); }

  private:
    static void lifecycle(void* self, int foreground);

    std::unique_ptr<WebRenderer> renderer_;
    std::unique_ptr<WebAudio> audio_;
    int width_ = 540, height_ = 960;
    bool opened_ = false;
};

std::unique_ptr<WindowBackend> createWebWindow();

}  // namespace ph
