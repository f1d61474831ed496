// The calendar clock for what must carry a date or follow whole seconds; scripted runs fix it.
#pragma once

#include <cstdint>

namespace ph {

// Seconds since 1970-01-01 UTC: the system's clock, or the fixed one.
int64_t wallSeconds();
// From now on wallSeconds() is start plus the frames run since, at the director's frame interval, so a
// scripted run sees the same times on every run.
void fixWallClock(int64_t start);
// Back to the system's clock (tests).
void releaseWallClock();

}  // namespace ph
