// The lenient number rule of the level files: blanks, a sign, digits; anything else ends the number.
#pragma once

#include <string_view>

namespace blockgo {

// "  -12x" reads -12, "" and "x" read 0; values beyond int saturate instead of overflowing.
int lenientInt(std::string_view text);

}  // namespace blockgo
