// The application object: start-up, background and foreground.
#pragma once

namespace ph {

class AppDelegate {
  public:
    // Frame interval, design resolution, then the collection hall as the first scene.
    bool applicationDidFinishLaunching();
    // The running screen stores its state; drawing and timers stop (audio is left alone).
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();
};

}  // namespace ph
