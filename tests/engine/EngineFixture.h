// A clean director, dispatcher, store and log for each engine test, with frame stepping.
#pragma once

#include <gtest/gtest.h>

#include "engine/AudioPlayer.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"

// Gives each engine test the same starting state and the means to drive it. The engine objects are
// singletons that outlive a test, so SetUp clears what an earlier one left and TearDown resets the
// director again. A test calls start() first, then steps frames or sends touches.
class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ph::Log::setEcho(false);
        ph::Log::clear();
        ph::SceneDirector::getInstance().reset();
        ph::SettingsStore::getInstance().openInMemory();
        ph::AudioPlayer::getInstance().clearRecording();
        ph::FileUtils::getInstance().setAssetRoot(PH_SOURCE_DIR "/assets");
    }
    void TearDown() override { ph::SceneDirector::getInstance().reset(); }

    // Runs scene and one frame so it is entered.
    ph::Scene* start(ph::RefPtr<ph::Scene> scene) {
        ph::SceneDirector::getInstance().runWithScene(scene);
        frames(1);
        // The caller may pass a temporary reference, so this raw pointer relies on the director
        // holding the running scene.
        return ph::SceneDirector::getInstance().getRunningScene();
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) ph::SceneDirector::getInstance().mainLoop(1.0f / 60);
    }
    static void tap(float x, float y) {
        // Both phases go out at the same point with no frame between them.
        ph::EventDispatcher::getInstance().dispatchTouch(ph::TouchPhase::Began, {x, y});
        ph::EventDispatcher::getInstance().dispatchTouch(ph::TouchPhase::Ended, {x, y});
    }
};
