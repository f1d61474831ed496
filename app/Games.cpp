// The games of this build: every folder of PH_GAMES that is built, with the hall button its ph_game() names.
#include "app/Games.h"

#include "app/BuiltGames.h"

namespace ph {

void registerGames() {
    addBuiltGames();
}

}  // namespace ph
