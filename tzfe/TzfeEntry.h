// The 2048 game's entry from the collection hall.
#pragma once

namespace ph {
class Layer;
}

namespace tzfe {

// Adds a new 2048 hall on top of the collection hall (z-order 10).
void openFromHall(ph::Layer* hall);

}  // namespace tzfe
