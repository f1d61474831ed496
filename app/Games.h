// Registers every game built into this program with the hall.
#pragma once

namespace ph {
void registerGames();
}
