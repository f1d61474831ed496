// The star board's random source: a callable of non-negative 31-bit values, and the shared generator.
#pragma once

#include <cstdint>
#include <functional>

#include "common/Rand48.h"

namespace star {

// A source of non-negative 31-bit values, as the board's random fill and recolour draw them.
using StarDraw = std::function<uint32_t()>;

using Rand48 = ph::Rand48;

}  // namespace star
