// The falling-block game's entry from the collection hall.
#pragma once

#include "engine/Node.h"

namespace elsfk {
void openFromHall(ph::Layer* hall);
}
