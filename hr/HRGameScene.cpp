// The play screen's shared instance and the ways into and out of it.
#include "hr/HRGameScene.h"

#include "engine/Director.h"
#include "engine/Sprite.h"
#include "hr/HRGameLayer.h"
#include "hr/HRGlobals.h"
#include "hr/HRRecords.h"
#include "hr/HRSelectLevel.h"
#include "hr/HRSettings.h"
#include "hr/HRVisibleRect.h"

using namespace ph;

// Keeps one play screen at a time and switches between it and the level choice. showPlayScreen
// drops the old instance, builds a new one from the stored level and falls back to the level
// choice if that fails.
HRGameLayer* hrgameLayer = nullptr;

namespace {

RefPtr<HRGameScene>& instance() {
    static RefPtr<HRGameScene> scene;
    return scene;
}

}  // namespace

HRGameScene* HRGameScene::getInstance() {
    // When init fails nothing is stored, so the next call tries again.
    if (!instance()) instance() = createNode<HRGameScene>();
    return instance().get();
}

// Drops only the reference held here; a scene that has the screen as a child still holds its own.
void HRGameScene::clear() {
    instance() = nullptr;
    hrgameLayer = nullptr;
}

void HRGameScene::showPlayScreen() {
    clear();
    HRGameScene* content = getInstance();
    if (!content) {
        showSelectLevel();
        return;
    }
    auto scene = Scene::create();
    scene->addChild(RefPtr<Node>(content));
    SceneDirector::getInstance().replaceScene(scene);
}

void HRGameScene::showSelectLevel() {
    SceneDirector::getInstance().replaceScene(HRSelectLevel::createScene());
}

bool HRGameScene::init() {
    if (!Layer::init()) return false;
    auto bg = Sprite::create("hallScene/hall_bg.png");
    bg->setPosition(HRVisibleRect::center());
    bg->setScale(0.75f);
    bg->setName("hr_bg");
    addChild(bg, -1);
    auto layer = HRGameLayer::create();
    if (!layer) return false;
    layer->setPosition(25, 220);
    layer->setName("hr_game_layer");
    ph::KeyValue& store = hrSettings();
    // The play layer's init took its level label and best time from this same key, so the grid
    // must be loaded for that level too.
    if (!layer->createGrid(store.getInt(kHRPresentLevelKey, 1))) return false;
    layer_ = layer.get();
    addChild(layer);
    // Set last, so a failed load never publishes a layer.
    hrgameLayer = layer_;
    return true;
}
