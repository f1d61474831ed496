// Process-wide values of the collection hall.
#pragma once

// True while the hall's background music is wanted; in memory only, true at every start.
extern bool m_musicOn;
