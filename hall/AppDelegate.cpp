// The application object.
#include "hall/AppDelegate.h"

#include "engine/Director.h"
#include "hall/HallScene.h"

namespace ph {

// Sets the frame rate to 60 per second and the design size, then starts the hall scene. Going to
// the background stores the state before animation stops; coming back only starts animation again.
bool AppDelegate::applicationDidFinishLaunching() {
    auto& d = SceneDirector::getInstance();
    d.setDisplayStats(false);
    d.setAnimationInterval(1.0f / 60);
    d.setDesignResolutionSize(540, 960);
    d.runWithScene(HallScene::createScene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    SceneDirector::getInstance().storeState();
    SceneDirector::getInstance().stopAnimation();
}

void AppDelegate::applicationWillEnterForeground() {
    SceneDirector::getInstance().startAnimation();
}

}  // namespace ph
