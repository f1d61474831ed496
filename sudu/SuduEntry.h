// The Sudoku game's entry point from the collection hall.
#pragma once

namespace ph {
class Layer;
}

namespace sudu {
// Adds the Sudoku hall over the collection hall.
void openFromHall(ph::Layer* hall);
}  // namespace sudu
