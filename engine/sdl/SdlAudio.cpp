// SDL2_mixer playback: one music stream, effects on a pool of channels.
#include "engine/sdl/SdlAudio.h"

#include <SDL.h>

#include <algorithm>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace ph {

// Plays one music stream and a pool of 16 effect channels through SDL2_mixer. Each playMusic frees
// the stream before it, while effects go through chunk, which loads a file at the first request,
// by preload or playEffect, and keeps it until the destructor. playEffect hands out growing ids
// and notes the channel of each in channels_, where stopEffect looks them up. open has to bring up
// both SDL's audio and the mixer, and undoes the first when the second fails.
std::unique_ptr<SdlAudio> SdlAudio::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("no sound: %s", SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024) != 0) {
        log("no sound: %s", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(16);
    return std::unique_ptr<SdlAudio>(new SdlAudio());
}

// Playback stops before the music and chunks are freed, and the mixer closes after them, since
// freeing needs it open.
SdlAudio::~SdlAudio() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& [path, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::playMusic(const std::string& path, bool loop) {
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    std::string full = FileUtils::getInstance().fullPathForFilename(path);
    SDL_RWops* rw = full.empty() ? nullptr : SDL_RWFromFile(full.c_str(), "rb");
    // MUS_NONE: the type comes from the content, so ".mp3" names holding WAV play.
    if (rw) music_ = Mix_LoadMUSType_RW(rw, MUS_NONE, 1);
    if (!music_) {
        logOnce("music %s cannot be played: %s", path.c_str(),
                full.empty() ? "bad name"
                : rw         ? Mix_GetError()
                             : "missing");
        return false;
    }
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) {
        logOnce("music %s cannot be played: %s", path.c_str(), Mix_GetError());
        return false;
    }
    return true;
}

void SdlAudio::stopMusic() {
    Mix_HaltMusic();
}
void SdlAudio::pauseMusic() {
    Mix_PauseMusic();
}
void SdlAudio::resumeMusic() {
    Mix_ResumeMusic();
}

// A failed load is stored as null too, so a missing sound costs one look at the disk and later
// calls get null at once.
Mix_Chunk* SdlAudio::chunk(const std::string& path) {
    auto it = chunks_.find(path);
    if (it != chunks_.end()) return it->second;
    std::string full = FileUtils::getInstance().fullPathForFilename(path);
    SDL_RWops* rw = full.empty() ? nullptr : SDL_RWFromFile(full.c_str(), "rb");
    Mix_Chunk* c = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!c)
        logOnce("sound %s cannot be played: %s", path.c_str(),
                full.empty() ? "bad name"
                : rw         ? Mix_GetError()
                             : "missing");
    chunks_[path] = c;
    return c;
}

unsigned SdlAudio::playEffect(const std::string& path, bool loop) {
    Mix_Chunk* c = chunk(path);
    if (!c) return 0;
    // The last argument counts repeats: 0 plays once, -1 without end.
    int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (ch < 0) {  // every channel busy: the oldest effect gives way
        int oldest = Mix_GroupOldest(-1);
        if (oldest >= 0) {
            Mix_HaltChannel(oldest);
            ch = Mix_PlayChannel(oldest, c, loop ? -1 : 0);
        }
    }
    if (ch < 0) {
        logOnce("sound %s cannot be played: %s", path.c_str(), Mix_GetError());
        return 0;
    }
    unsigned id = nextId_++;
    // Ids of effects that ended on this channel go. If effect 5 ran on channel 3 and effect 9 now
    // gets it, a late stopEffect(5) must not silence 9.
    for (auto it = channels_.begin(); it != channels_.end();)
        it = it->second == ch ? channels_.erase(it) : std::next(it);
    channels_[id] = ch;
    return id;
}

void SdlAudio::stopEffect(unsigned id) {
    auto it = channels_.find(id);
    if (it == channels_.end()) return;
    Mix_HaltChannel(it->second);
    channels_.erase(it);
}

void SdlAudio::stopAllEffects() {
    Mix_HaltChannel(-1);
    channels_.clear();
}

void SdlAudio::preload(const std::string& path) {
    chunk(path);
}

// Values outside 0 to 1 are clamped; 0.5 gives 64 of the mixer's 128 steps.
void SdlAudio::setMusicVolume(float v) {
    Mix_VolumeMusic(static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
void SdlAudio::setEffectsVolume(float v) {
    Mix_Volume(-1, static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace ph
