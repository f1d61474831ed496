// The star game's entry from the collection hall's "star" button.
#pragma once

namespace ph {
class Layer;
}

namespace star {
void openFromHall(ph::Layer* hall);
}
