// The win dialog's buttons: the level choice, the same level again, the next level.
#include "flow/CFlowWinLayer.h"

#include "engine/AudioPlayer.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "flow/CFlowManagement.h"
#include "flow/FlowGlobals.h"
#include "flow/FlowLevelTable.h"

using namespace ph;

namespace {

void menuSound() {
    if (SettingsStore::getInstance().getBoolForKey(kFlowSoundKey))
        AudioPlayer::getInstance().playEffect("music/menu.mp3");
}

}  // namespace

bool CFlowWinLayer::init() {
    return Layer::init() && initDialog(kFlowWinCountKey);
}

void CFlowWinLayer::changeIndex(int size, int level) {
    ::changeIndex(size, level, kindIndex, sectionIndex);
}

void CFlowWinLayer::onBack() {
    CFlowManagement().goSectionSelectLayer();
}

void CFlowWinLayer::onAgain() {
    menuSound();
    CFlowManagement().replayGameLayer();
}

void CFlowWinLayer::goToNextSection() {
    if (persentLevel >= kFlowLevelsPerSize) {
        // No level follows the last of a size: the size choice shows every size's progress instead.
        log("line-connecting: level %d is the last of its size; next shows the size choice", persentLevel);
        menuSound();
        CFlowManagement().goSelectSectionLayer();
        return;
    }
    ++persentLevel;
    changeIndex(whichGame, persentLevel);
    menuSound();
    CFlowManagement().goGameLayer();
}
