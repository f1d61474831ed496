// The line-connecting game's screen changes.
#include "flow/CFlowManagement.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "flow/CFlowGameLayer.h"
#include "flow/CFlowSelectSectionLayer.h"
#include "flow/FlowSelectLevelLayer.h"

using namespace ph;

namespace {

// Turns each screen change into two steps: a fresh scene is built around one new layer, then the
// director is given that scene. A layer that cannot be built yields a null scene, and the
// operations that show a scene then do nothing, so the current screen stays. No size or level is
// passed along, so callers set the shared selection before they call.
template <class L>
RefPtr<Scene> sceneWith(const char* what) {
    auto scene = Scene::create();
    if (auto layer = L::create()) {
        scene->addChild(layer);
    } else {
        log("line-connecting: the %s cannot be built", what);
        return nullptr;
    }
    return scene;
}

void fadeTo(RefPtr<Scene> scene) {
    if (scene)
        SceneDirector::getInstance().replaceSceneWithFade(scene, CFlowManagement::kFadeSeconds,
                                                          Color3B::WHITE);
}

}  // namespace

// The result is null when the layer cannot be built, so the caller checks it before showing it.
RefPtr<Scene> CFlowManagement::goLoadLayer() {
    return sceneWith<CFlowSelectSectionLayer>("size choice");
}

void CFlowManagement::goSelectSectionLayer() {
    fadeTo(sceneWith<CFlowSelectSectionLayer>("size choice"));
}

void CFlowManagement::goSectionSelectLayer() {
    fadeTo(sceneWith<FlowSelectLevelLayer>("level choice"));
}

void CFlowManagement::goGameLayer() {
    fadeTo(sceneWith<CFlowGameLayer>("play screen"));
}

void CFlowManagement::replayGameLayer() {
    if (auto scene = sceneWith<CFlowGameLayer>("play screen"))
        SceneDirector::getInstance().replaceScene(scene);
}
