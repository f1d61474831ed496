// The block escape result dialog.
#include "blockgo/BlockgoGameover.h"

#include "blockgo/BlockgoGameLayer.h"
#include "blockgo/BlockgoHallScene.h"
#include "blockgo/BlockgoPlay.h"
#include "blockgo/Profile.h"
#include "engine/Director.h"

namespace blockgo {

bool BlockgoGameover::init() {
    return Layer::init() && initDialog(BlockgoProgress::kGameCountKey);
}

void BlockgoGameover::onBack() {
    if (auto hall = BlockgoHallScene::createScene()) ph::SceneDirector::getInstance().replaceScene(hall);
}

void BlockgoGameover::onAgain() {
    BlockgoGameLayer::openLevelOrHall();
}

void BlockgoGameover::onNext() {
    // The level number counts from 1, so it is the index of the next level.
    Profile::getInstance()->setSeleLevelID(getLevelNumber());
    BlockgoGameLayer::openLevelOrHall();
}

}  // namespace blockgo
