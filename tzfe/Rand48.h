// The 2048 boards draw from the shared 48-bit generator.
#pragma once

#include "common/Rand48.h"

namespace tzfe {
using Rand48 = ph::Rand48;
}  // namespace tzfe
