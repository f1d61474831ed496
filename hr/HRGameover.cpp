// The result dialog's buttons: the level choice, the same level again, or the next level.
#include "hr/HRGameover.h"

#include "engine/Log.h"
#include "hr/HRGameScene.h"
#include "hr/HRLevelSet.h"
#include "hr/HRRecords.h"
#include "hr/HRSettings.h"

bool HRGameover::init() {
    return Layer::init() && initDialog(kHRGameCountKey);
}

void HRGameover::onBack() {
    HRGameScene::clear();
    HRGameScene::showSelectLevel();
}

void HRGameover::onAgain() {
    ph::KeyValue& store = hrSettings();
    store.setInt(kHRPresentLevelKey, getLevelNumber());
    store.flush();
    HRGameScene::showPlayScreen();
}

void HRGameover::onNext() {
    const int next = getLevelNumber() + 1;
    if (next > kHRLevelCount) {
        // There is no level after the last one: the level choice, where every level stays open.
        ph::log("number puzzle: level %d is the last; next shows the level choice", getLevelNumber());
        onBack();
        return;
    }
    ph::KeyValue& store = hrSettings();
    store.setInt(kHRPresentLevelKey, next);
    store.flush();
    HRGameScene::showPlayScreen();
}
