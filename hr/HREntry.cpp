// Opening the number puzzle's hall over the collection hall.
#include "hr/HREntry.h"

#include "engine/Log.h"
#include "hr/HRHallScene.h"

namespace hr {

void openFromHall(ph::Layer* hall) {
    if (!hall) return;
    if (auto layer = HRHallScene::create()) {
        hall->addChild(layer, 10);
    } else {
        ph::log("number puzzle: the hall cannot be shown");
    }
}

}  // namespace hr
