// Process-wide values of the number puzzle.
#pragma once

class HRGameLayer;

// The play layer of the current play screen, null when there is none.
extern HRGameLayer* hrgameLayer;
