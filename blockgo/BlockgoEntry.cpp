// The block escape puzzle's entry from the collection hall.
#include "blockgo/BlockgoEntry.h"

#include "blockgo/BlockgoHallScene.h"
#include "engine/Director.h"

namespace blockgo {

void openFromHall(ph::Layer*) {
    if (auto scene = BlockgoHallScene::createScene()) ph::SceneDirector::getInstance().replaceScene(scene);
}

}  // namespace blockgo
