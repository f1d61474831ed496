// The platform log: one formatted line per call, kept for the driver and printed to standard error.
#pragma once

#include <string>
#include <vector>

namespace ph {

#if defined(__GNUC__)
#define PH_PRINTF(a, b) __attribute__((format(printf, a, b)))
#else
#define PH_PRINTF(a, b)
#endif

void log(const char* fmt, ...) PH_PRINTF(1, 2);
// Logs the line only the first time this exact line is seen (missing assets and widgets).
void logOnce(const char* fmt, ...) PH_PRINTF(1, 2);

namespace Log {
// Lines logged since the last call.
std::vector<std::string> take();
// Lines kept so far, without clearing.
const std::vector<std::string>& lines();
void setEcho(bool toStderr);
void clear();
}  // namespace Log

}  // namespace ph
