// Process-wide values of the collection hall.
#pragma once

// True while the hall's background music is wanted; in memory only, true at every start.
extern bool m_musicOn;

namespace ph {
// The switches in the games stand for the same background music as the hall's: switching one pauses or
// resumes it and keeps m_musicOn in step, so every switch shows what is heard.
void setHallMusic(bool on);
// True while the background music is heard.
bool hallMusicHeard();
}  // namespace ph
