// Music and effects through SDL2_mixer; files are asset names, recognised by their content whatever their
// ending.
#pragma once

#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>

#include "engine/AudioPlayer.h"

namespace ph {

class SdlAudio : public AudioBackend {
  public:
    // Opens the sound device; null (with one log line) when there is none.
    static std::unique_ptr<SdlAudio> open();
    ~SdlAudio() override;

    bool playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    unsigned playEffect(const std::string& path, bool loop) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void preload(const std::string& path) override;
    void setMusicVolume(float v) override;
    void setEffectsVolume(float v) override;

  private:
    SdlAudio() = default;
    Mix_Chunk* chunk(const std::string& path);

    Mix_Music* music_ = nullptr;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<unsigned, int> channels_;  // effect id → channel
    unsigned nextId_ = 1;
};

}  // namespace ph
