// Picture files from anywhere: the header gives a size or none, and nodes showing the picture lay out and
// draw with it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/NullRenderer.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "fuzz/FuzzInput.h"

namespace fs = std::filesystem;

// Files go to the working folder: the same path on every run, so the same comparisons.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fs::path dir = [] {
        ph::Log::setEcho(false);
        auto d = fs::absolute("fuzz_picture.files");
        fs::create_directories(d);
        ph::FileUtils::getInstance().setAssetRoot(d.string());
        return d;
    }();
    std::ofstream(dir / "p.png", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), size);
    auto& files = ph::FileUtils::getInstance();
    files.clearCache();
    const auto picture = files.pictureSize("p.png");
    if (size < 24) PH_FUZZ_CHECK(!picture);
    if (picture) PH_FUZZ_CHECK(picture->width >= 1 && picture->height >= 1);

    auto root = ph::Node::create();
    root->addChild(ph::Sprite::create("p.png"));
    root->addChild(ph::ImageView::create("p.png"));
    auto button = ph::Button::create("p.png", "p.png", "p.png");
    button->setTitleText("12");
    root->addChild(button);
    root->addChild(ph::LoadingBar::create("p.png", 50));
    root->addChild(ph::TextAtlas::create("0123", "p.png", 10, 12, '0'));
    auto panel = ph::Panel::create();
    panel->setBackGroundImage("p.png");
    panel->setClippingEnabled(true);
    root->addChild(panel);
    for (const auto& child : root->getChildren()) {
        (void)child->getBoundingBox();
        (void)child->getWorldBoundingBox();
    }
    ph::NullRenderer r;
    r.beginFrame();
    root->visit(r, ph::Affine(), true);
    r.endFrame();
    ph::Log::clear();
    return 0;
}
