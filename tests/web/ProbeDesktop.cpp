// The probe scene drawn by the desktop backend's software renderer, written as PNG (the picture the
// browser's is compared with). Usage: probe_desktop ASSET_DIR OUT.png
#include <cstdio>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Window.h"
#include "tests/web/ProbeScene.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s ASSET_DIR OUT.png\n", argv[0]);
        return 2;
    }
    ph::FileUtils::getInstance().setAssetRoot(argv[1]);
    auto& director = ph::SceneDirector::getInstance();
    director.runWithScene(ph::probe::makeScene("hallScene/blockgo_item1.png"));
    for (int i = 0; i < 3; ++i) director.mainLoop(1.0f / 60);
    auto writer = ph::createSoftwareFrameWriter();
    return writer && writer->write(argv[2]) ? 0 : 1;
}
