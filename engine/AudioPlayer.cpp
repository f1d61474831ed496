// Audio calls, recorded and passed to the backend.
#include "engine/AudioPlayer.h"

#include <utility>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace ph {

// Records each music and effect request and passes it to the backend, while tracking whether music
// is playing, paused or stopped. The recordings pile up until they are taken or cleared. A missing
// file is only logged: the request still goes to the backend.
AudioPlayer& AudioPlayer::getInstance() {
    static AudioPlayer a;
    return a;
}

void AudioPlayer::checkFile(const std::string& file) {
    const FileUtils& files = FileUtils::getInstance();
    std::string path = files.fullPathForFilename(file);
    // Only files that were found are remembered, so a missing one is looked up again at each
    // request.
    if (!path.empty() && present_.count(path)) return;
    if (!files.isFileExist(file)) {
        logOnce("sound missing: \"%s\"", file.c_str());
        return;
    }
    present_.insert(std::move(path));
}

void AudioPlayer::playBackgroundMusic(const std::string& file, bool loop) {
    checkFile(file);
    file_ = file;
    loop_ = loop;
    state_ = MusicState::Playing;
    ops_.push_back({"play", file, loop});
    // The state already says Playing here, even if the backend refuses the file.
    refuse(file, backend_->playMusic(file, loop));
}

void AudioPlayer::stopBackgroundMusic() {
    ops_.push_back({"stop", file_, loop_});
    state_ = MusicState::Stopped;
    backend_->stopMusic();
}

void AudioPlayer::pauseBackgroundMusic() {
    ops_.push_back({"pause", file_, loop_});
    // Only playing music can become paused, so a pause and resume after a stop leave the state at
    // Stopped.
    if (state_ == MusicState::Playing) state_ = MusicState::Paused;
    backend_->pauseMusic();
}

void AudioPlayer::resumeBackgroundMusic() {
    ops_.push_back({"resume", file_, loop_});
    if (state_ == MusicState::Paused) state_ = MusicState::Playing;
    backend_->resumeMusic();
}

void AudioPlayer::preloadBackgroundMusic(const std::string& file) {
    checkFile(file);
    backend_->preload(file);
}

unsigned AudioPlayer::playEffect(const std::string& file, bool loop) {
    checkFile(file);
    effects_.push_back(file);
    unsigned id = backend_->playEffect(file, loop);
    // An id of 0 counts as a refusal.
    refuse(file, id != 0);
    return id;
}

void AudioPlayer::stopEffect(unsigned id) {
    backend_->stopEffect(id);
}
void AudioPlayer::stopAllEffects() {
    backend_->stopAllEffects();
}
void AudioPlayer::preloadEffect(const std::string& file) {
    checkFile(file);
    backend_->preload(file);
}

void AudioPlayer::refuse(const std::string& file, bool played) {
    if (!played) refused_.push_back(file);
}

std::vector<AudioPlayer::MusicOp> AudioPlayer::takeMusicOps() {
    // Hands over the list and leaves an empty one, so each operation is reported once.
    return std::exchange(ops_, {});
}
std::vector<std::string> AudioPlayer::takeEffects() {
    return std::exchange(effects_, {});
}
void AudioPlayer::clearRecording() {
    ops_.clear();
    effects_.clear();
    refused_.clear();
    state_ = MusicState::Stopped;
    file_.clear();
    loop_ = false;
}

}  // namespace ph
