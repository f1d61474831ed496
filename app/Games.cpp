// The games of this build, one line each: hall button name and the game's entry point.
#include "app/Games.h"

#include "hall/GameRegistry.h"

#ifdef PH_HAVE_TZFE
#include "tzfe/TzfeEntry.h"
#endif
#ifdef PH_HAVE_SUDU
#include "sudu/SuduEntry.h"
#endif
#ifdef PH_HAVE_HR
#include "hr/HREntry.h"
#endif
#ifdef PH_HAVE_ELSFK
#include "elsfk/ElsfkEntry.h"
#endif
#ifdef PH_HAVE_STAR
#include "star/StarEntry.h"
#endif
#ifdef PH_HAVE_BLOCKGO
#include "blockgo/BlockgoEntry.h"
#endif
#ifdef PH_HAVE_FLOW
#include "flow/FlowEntry.h"
#endif

namespace ph {

void registerGames() {
#ifdef PH_HAVE_TZFE
    GameRegistry::add("2048", tzfe::openFromHall);
#endif
#ifdef PH_HAVE_SUDU
    GameRegistry::add("sudu", sudu::openFromHall);
#endif
#ifdef PH_HAVE_HR
    GameRegistry::add("hr", hr::openFromHall);
#endif
#ifdef PH_HAVE_ELSFK
    GameRegistry::add("elsfk", elsfk::openFromHall);
#endif
#ifdef PH_HAVE_STAR
    GameRegistry::add("star", star::openFromHall);
#endif
#ifdef PH_HAVE_BLOCKGO
    GameRegistry::add("blockgo", blockgo::openFromHall);
#endif
#ifdef PH_HAVE_FLOW
    GameRegistry::add("lianxian", flow::openFromHall);
#endif
}

}  // namespace ph
