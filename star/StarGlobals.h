// Process-wide values of the star game, the settings it keeps, and small helpers its screens share.
#pragma once

#include <functional>
#include <string>

#include "engine/Geometry.h"
#include "engine/Widgets.h"
#include "star/StarBoard.h"

namespace star {

// The level in play and the score of the game in play (both modes).
extern int level;
extern int grade;
// Continues left in the endless mode.
extern int starReviveNum;
// Which prop the prop dialog refills: 1 bomb, 2 colour change, 3 recolour.
extern int wh_property;
// Highest level reached in the level mode, as last computed.
extern int max_level;
// Set when a level's end is judged; while set the back key does nothing.
extern bool starBackLock;

// Back to the start values (a new program run; tests).
void resetGlobals();

// The program's settings store, for the rules that save and restore.
ph::KeyValue& settings();

// Writes and flushes at once.
void storeInt(const std::string& key, int value);
void storeBool(const std::string& key, bool value);
int readInt(const std::string& key, int def = 0);
bool readBool(const std::string& key, bool def = false);

// Non-zero "yx_isSelect": no sound effects and no praise pictures.
bool soundOffSetting();
void playEffectUnlessOff(bool soundOff, const std::string& file);

// Random draws for the board: non-negative 31-bit values from the platform's seeded source.
StarDraw platformDraw();

// The visible size (540 × 960).
ph::Size visibleSize();

// A named button at a place, scaled, that runs action when clicked.
ph::RefPtr<ph::Button> actionButton(const std::string& name, const std::string& normal,
                                    const std::string& pressed, ph::Vec2 at, std::function<void()> action,
                                    float scale = 1.0f);

// The level boards of the level mode, read once from the asset file; null when a level cannot be had.
const StarLayout* levelLayout(int levelNumber);
// Drops the cached level file (tests that swap assets).
void forgetLevelFile();

}  // namespace star
