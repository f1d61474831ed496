// Opening the star hall from the collection hall.
#include "star/StarEntry.h"

#include "engine/Director.h"
#include "star/StarHallScene.h"

namespace star {

void openFromHall(ph::Layer*) {
    ph::SceneDirector::getInstance().replaceScene(StarHallScene::createScene());
}

}  // namespace star
