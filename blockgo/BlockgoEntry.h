// The block escape puzzle's entry from the collection hall's "blockgo" button.
#pragma once

namespace ph {
class Layer;
}

namespace blockgo {

void openFromHall(ph::Layer* hall);

}  // namespace blockgo
