// The scene director.
#include "engine/Director.h"

#include "engine/ActionManager.h"
#include "engine/EventDispatcher.h"
#include "engine/Renderer.h"

namespace ph {

// Drives the game frame by frame and decides which scene is live. Requests only record a pending
// scene or a fade; mainLoop() carries them out through swapTo(), so a scene is not replaced in the
// middle of its own update. The exception is the very first scene, which enters at once. A fade
// also switches the event dispatcher off, and each path that ends the fade switches it on again.
SceneDirector& SceneDirector::getInstance() {
    static SceneDirector d;
    return d;
}

// The listeners run inside this call, so their storing is done when it returns.
void SceneDirector::storeState() {
    EventDispatcher::getInstance().dispatchCustomEvent(kStoreStateEvent);
}

void SceneDirector::runWithScene(RefPtr<Scene> scene) {
    if (!running_) {
        swapTo(std::move(scene));
    } else {
        replaceScene(std::move(scene));
    }
}

void SceneDirector::replaceScene(RefPtr<Scene> scene) {
    if (!scene) return;
    pending_ = std::move(scene);
    hasPending_ = true;
    if (fade_.active) {
        // A plain replacement during a fade ends the fade, and with it the fade's hold on touches.
        fade_ = Fade{};
        EventDispatcher::getInstance().setEnabled(true);
    }
}

void SceneDirector::replaceSceneWithFade(RefPtr<Scene> scene, float duration, Color3B color) {
    if (!scene) return;
    if (duration <= 0) {
        replaceScene(std::move(scene));
        return;
    }
    // The latest request wins: a replacement still waiting is dropped. A fade already running is
    // overwritten and starts again from zero.
    hasPending_ = false;
    pending_ = nullptr;
    fade_ = Fade{true, std::move(scene), duration, 0, color, false};
    EventDispatcher::getInstance().setEnabled(false);
}

// The old scene leaves before the new one enters, and old keeps it alive until the new one is in.
// running_ is set before onEnter(), so code there already finds the new scene as the running one.
void SceneDirector::swapTo(RefPtr<Scene> next) {
    RefPtr<Scene> old = running_;
    if (old) {
        old->onExit();
        old->cleanup();
    }
    running_ = std::move(next);
    if (running_) {
        running_->onEnter();
        running_->onEnterTransitionDidFinish();
    }
}

void SceneDirector::pause() {
    paused_ = true;
}
void SceneDirector::resume() {
    paused_ = false;
}
void SceneDirector::end() {
    ended_ = true;
}

void SceneDirector::mainLoop(float dt) {
    if (!animating_ || ended_) return;
    if (hasPending_) {
        // Cleared before the swap, so a replacement asked for in the new scene's onEnter() stays
        // pending for the next frame.
        hasPending_ = false;
        swapTo(std::move(pending_));
    }
    if (fade_.active) {
        // The old scene is shown fading out for the first half, the new one fading in for the second.
        fade_.elapsed += dt;
        if (!fade_.swapped && fade_.elapsed >= fade_.duration / 2) {
            // Set before the swap, so that a new fade begun from onEnter() keeps its own unset
            // flag.
            fade_.swapped = true;
            swapTo(fade_.next);
        }
        if (fade_.elapsed >= fade_.duration) {
            fade_ = Fade{};
            EventDispatcher::getInstance().setEnabled(true);
        }
    }
    // Frames count while paused too, and fades go on; only virtual time and the scheduler stand
    // still.
    ++frames_;
    if (!paused_) {
        totalTime_ += dt;
        scheduler_.update(dt);
    }
    if (renderer_) drawFrame(*renderer_);
}

void SceneDirector::drawFrame(Renderer& r) {
    if (running_) running_->visit(r, Affine{}, true);
    if (fade_.active && fade_.duration > 0) {
        float half = fade_.duration / 2;
        // Cover rises from 0 to 1 before the swap and falls back after it: in a 2 second fade it
        // is 0.5 at both 0.5 and 1.5 seconds.
        float k = fade_.swapped ? 1.0f - (fade_.elapsed - half) / half : fade_.elapsed / half;
        k = k < 0 ? 0 : (k > 1 ? 1 : k);
        r.drawRect(Affine{}, Rect(0, 0, design_.width, design_.height),
                   Color4B(fade_.color, static_cast<uint8_t>(k * 255)));
    }
}

void SceneDirector::reset() {
    fade_ = Fade{};
    pending_ = nullptr;
    hasPending_ = false;
    if (running_) {
        running_->onExit();
        running_->cleanup();
    }
    running_ = nullptr;
    EventDispatcher::getInstance().removeAll();
    // A fade cut short here would otherwise leave touches switched off.
    EventDispatcher::getInstance().setEnabled(true);
    ActionManager::getInstance().clear();
    scheduler_.setTimeScale(1.0f);
    paused_ = false;
    ended_ = false;
    animating_ = true;
    totalTime_ = 0;
    frames_ = 0;
}

}  // namespace ph
