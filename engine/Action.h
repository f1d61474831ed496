// Timed actions on nodes: move, scale, fade, rotate, tint, jump, Bézier, ease, sequence, spawn, delay,
// call, remove-self, show/hide, repeat; and the manager that runs them. One header per family.
#pragma once

#include "engine/ActionBase.h"
#include "engine/ActionManager.h"
#include "engine/CompositeActions.h"
#include "engine/EaseActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
