// The headless backend.
#include "engine/NullWindow.h"

#include "engine/Director.h"
#include "engine/Log.h"

namespace ph {

// Makes the headless backend, whose present runs the director's drawing between beginFrame and
// endFrame so that clips are checked per frame. The pictures writer serves screenshot alone and
// may be null.
std::unique_ptr<WindowBackend> createNullWindow(std::unique_ptr<FrameWriter> pictures) {
    return std::make_unique<NullWindow>(std::move(pictures));
}

void NullWindow::present() {
    renderer_.beginFrame();
    SceneDirector::getInstance().drawFrame(renderer_);
    renderer_.endFrame();
}

bool NullWindow::screenshot(const std::string& file) {
    if (!pictures_) {
        log("screenshot %s: this build draws no pictures", file.c_str());
        return false;
    }
    return pictures_->write(file);
}

}  // namespace ph
