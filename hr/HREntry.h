// The number puzzle's entry from the collection hall's "hr" button.
#pragma once

namespace ph {
class Layer;
}

namespace hr {
// Opens the number puzzle's hall over the collection hall.
void openFromHall(ph::Layer* hall);
}  // namespace hr
