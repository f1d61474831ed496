// Stand-ins when the program is built without the SDL backend.
#include "engine/Log.h"
#include "engine/Window.h"

namespace ph {
std::unique_ptr<WindowBackend> createSdlWindow() {
    log("this build has no window backend");
    return nullptr;
}
std::unique_ptr<FrameWriter> createSoftwareFrameWriter() {
    return nullptr;
}
}  // namespace ph
