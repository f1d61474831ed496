// The puzzle holder of a board type code.
#pragma once

#include "sudu/GlobalFather.h"

// The process-wide holder of type 200, 202, 204 or 206; null for any other code.
GlobalFather* suduHolderOf(int type);
