// Process-wide values of the Sudoku game.
#pragma once

// Set by the play screen's pause button; the next back key resumes the clock instead of leaving.
extern bool suduPaused;
