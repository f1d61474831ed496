// The number puzzle's settings: the program's store, and the board size in play.
#pragma once

#include "engine/SettingsStore.h"
#include "hr/HRRecords.h"

// The store the records are kept in.
inline ph::KeyValue& hrSettings() {
    return ph::SettingsStore::getInstance();
}

// The board size in play, from "hr_which_game"; a value outside 3..10 is logged and taken as 3.
int hrCurrentSize();
