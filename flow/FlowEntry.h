// The line-connecting game's entry from the collection hall's "lianxian" button.
#pragma once

namespace ph {
class Layer;
}

namespace flow {
// Replaces the running scene with the game's size choice.
void openFromHall(ph::Layer* hall);
}  // namespace flow
