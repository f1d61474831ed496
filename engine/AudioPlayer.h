// Background music and sound effects; every call is recorded, and a backend (the window's) may play it.
#pragma once

#include <string>
#include <unordered_set>
#include <vector>

namespace ph {

// Every path is an asset name; the backend resolves it under the asset root.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    // False when the file cannot be played.
    virtual bool playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // 0 when the file cannot be played.
    virtual unsigned playEffect(const std::string& path, bool loop) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void preload(const std::string& path) = 0;
    virtual void setMusicVolume(float v) = 0;
    virtual void setEffectsVolume(float v) = 0;
};

// The backend when there is no sound device (headless, or none could be opened): plays nothing, refuses
// nothing.
class SilentAudio : public AudioBackend {
  public:
    bool playMusic(const std::string&, bool) override { return true; }
    void stopMusic() override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    unsigned playEffect(const std::string&, bool) override { return nextEffect_++; }
    void stopEffect(unsigned) override {}
    void stopAllEffects() override {}
    void preload(const std::string&) override {}
    void setMusicVolume(float) override {}
    void setEffectsVolume(float) override {}

  private:
    unsigned nextEffect_ = 1;
};

class AudioPlayer {
  public:
    enum class MusicState { Stopped, Playing, Paused };
    struct MusicOp {
        std::string op, file;
        bool loop;
    };

    static AudioPlayer& getInstance();

    void playBackgroundMusic(const std::string& file, bool loop = false);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    // Resumes paused music where it stopped (stopped music stays stopped).
    void resumeBackgroundMusic();
    void preloadBackgroundMusic(const std::string& file);
    bool isBackgroundMusicPlaying() const { return state_ == MusicState::Playing; }
    unsigned playEffect(const std::string& file, bool loop = false);
    void stopEffect(unsigned id);
    void stopAllEffects();
    void preloadEffect(const std::string& file);

    // The recording read by the driver and the tests.
    MusicState musicState() const { return state_; }
    const std::string& musicFile() const { return file_; }
    bool musicLoops() const { return loop_; }
    std::vector<MusicOp> takeMusicOps();
    std::vector<std::string> takeEffects();
    // Files the backend could not play, in order of asking.
    const std::vector<std::string>& refused() const { return refused_; }
    void clearRecording();

    // Null goes back to the silent backend.
    void setBackend(AudioBackend* b) { backend_ = b ? b : &silent_; }
    bool hasBackend() const { return backend_ != &silent_; }

  private:
    AudioPlayer() = default;
    void checkFile(const std::string& file);
    void refuse(const std::string& file, bool played);

    SilentAudio silent_;
    AudioBackend* backend_ = &silent_;
    MusicState state_ = MusicState::Stopped;
    std::string file_;
    bool loop_ = false;
    std::vector<MusicOp> ops_;
    std::vector<std::string> effects_;
    std::vector<std::string> refused_;
    // Full paths of sounds found present: a sound played again is not looked for again (a removal plays
    // several; each look opened the file).
    std::unordered_set<std::string> present_;
};

}  // namespace ph
