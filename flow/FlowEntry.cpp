// Opening the line-connecting game from the collection hall.
#include "flow/FlowEntry.h"

#include "engine/Director.h"
#include "flow/CFlowManagement.h"

namespace flow {

void openFromHall(ph::Layer*) {
    CFlowManagement management;
    if (auto scene = management.goLoadLayer()) ph::SceneDirector::getInstance().replaceScene(scene);
}

}  // namespace flow
