// The scene director: the running scene, replacement (at once or through a fade), the frame loop.
#pragma once

#include <atomic>

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"

namespace ph {

class Renderer;

// Sent when the application goes to the background or is closed: every screen stores now what its
// continue path needs.
inline constexpr const char* kStoreStateEvent = "store_state";

class SceneDirector {
  public:
    static SceneDirector& getInstance();

    void runWithScene(RefPtr<Scene> scene);
    // Takes effect at the start of the next frame.
    void replaceScene(RefPtr<Scene> scene);
    // Fades the old scene out to the colour and the new one in, over duration seconds in all.
    void replaceSceneWithFade(RefPtr<Scene> scene, float duration, Color3B color = Color3B::BLACK);
    Scene* getRunningScene() const { return running_.get(); }
    // The scene that will be running from the next frame on (the pending replacement, else the running one).
    Scene* getNextScene() const {
        return hasPending_ ? pending_.get() : fade_.active ? fade_.next.get() : running_.get();
    }
    bool isInTransition() const { return fade_.active; }

    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    // Ends the main loop; the program leaves after the current frame. Safe from any thread.
    void end();
    bool hasEnded() const { return ended_.load(); }
    // Asks the running screens to store their state (kStoreStateEvent).
    void storeState();
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }

    void setAnimationInterval(double s) { interval_ = s; }
    double getAnimationInterval() const { return interval_; }
    void setDesignResolutionSize(float w, float h) { design_ = {w, h}; }
    Size getWinSize() const { return design_; }
    Size getVisibleSize() const { return design_; }
    Vec2 getVisibleOrigin() const { return {0, 0}; }
    void setDisplayStats(bool s) { stats_ = s; }

    Scheduler& getScheduler() { return scheduler_; }

    // One frame: pending scene swap, timers and actions (dt seconds), then drawing if a renderer is set.
    void mainLoop(float dt);
    void setRenderer(Renderer* r) { renderer_ = r; }
    // Draws the shown scene (and the fade) through the renderer.
    void drawFrame(Renderer& r);
    // Seconds of virtual time run so far.
    double getTotalTime() const { return totalTime_; }
    unsigned long getFrameCount() const { return frames_; }

    // Drops every scene, timer, action and listener (program end, tests).
    void reset();

  private:
    SceneDirector() = default;
    void swapTo(RefPtr<Scene> next);

    struct Fade {
        bool active = false;
        RefPtr<Scene> next;
        float duration = 0, elapsed = 0;
        Color3B color;
        bool swapped = false;
    };

    RefPtr<Scene> running_;
    RefPtr<Scene> pending_;
    bool hasPending_ = false;
    Fade fade_;
    Scheduler scheduler_;
    Renderer* renderer_ = nullptr;
    Size design_{540, 960};
    double interval_ = 1.0 / 60;
    double totalTime_ = 0;
    unsigned long frames_ = 0;
    bool paused_ = false, animating_ = true, stats_ = false;
    std::atomic<bool> ended_{false};  // set by the exit request, maybe from another thread
};

}  // namespace ph
