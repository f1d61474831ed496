// The headless backend: the virtual clock's frames drawn through the null renderer.
#pragma once

#include <memory>
#include <string>

#include "engine/NullRenderer.h"
#include "engine/Window.h"

namespace ph {

// Stands in for a window: opening and polling succeed at once, waitFrame returns without waiting
// and there is no audio backend. Frames drawn by present leave their counts in renderer_, read
// through renderer(), while screenshots go to the owned writer.
class NullWindow : public WindowBackend {
  public:
    explicit NullWindow(std::unique_ptr<FrameWriter> pictures) : pictures_(std::move(pictures)) {}

    bool open(const std::string&, float) override { return true; }
    bool pollEvents() override { return true; }
    void present() override;
    bool screenshot(const std::string& file) override;
    AudioBackend* audio() override { return nullptr; }
    void waitFrame(double) override {}

    const NullRenderer& renderer() const { return renderer_; }

  private:
    NullRenderer renderer_;
    std::unique_ptr<FrameWriter> pictures_;
};

}  // namespace ph
