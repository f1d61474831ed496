// Music and effects through the browser's Web Audio (library_web_audio.js); files are asset names,
// recognised by their content whatever their ending.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/AudioPlayer.h"

namespace ph {

class WebAudio : public AudioBackend {
  public:
    // Opens the page's sound; null (with one log line) when the browser has none.
    static std::unique_ptr<WebAudio> open();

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
    WebAudio() = default;
    // Hands the file to the page once; false when it is missing or holds no sound the browser plays.
    bool load(const std::string& path, const char* what);

    std::map<std::string, bool> files_;  // asset name → handed to the page
    unsigned nextId_ = 1;
};

// Whether the bytes start like a sound file a browser decodes (WAV, Ogg, MP3, FLAC, MP4 audio).
bool looksLikeSound(const std::string& bytes);

}  // namespace ph
