// Web Audio playback: the files are read here and decoded by the page, one music track and effects.
#include "engine/web/WebAudio.h"

#include <algorithm>

#include "engine/FileUtils.h"
#include "engine/Log.h"

extern "C" {
// Plays music and effects through functions the page provides. Each playback request first goes
// through load(), which reads and checks the file and hands its bytes to the page under its path;
// later calls pass only that name. The result per path is remembered in files_, shared by music,
// effects and preloading.
int ph_web_audio_open();
void ph_web_audio_load(const char* name, const char* data, int len);
void ph_web_audio_music_play(const char* name, int loop);
void ph_web_audio_music_stop();
void ph_web_audio_music_pause();
void ph_web_audio_music_resume();
void ph_web_audio_effect_play(const char* name, int loop, unsigned id);
void ph_web_audio_effect_stop(unsigned id);
void ph_web_audio_effect_stop_all();
void ph_web_audio_volume(int which, float v);
}

namespace ph {

// Checks signatures at fixed offsets, and only the start of the data, so a damaged file can still
// pass.
bool looksLikeSound(const std::string& b) {
    auto starts = [&b](const char* magic, size_t at = 0) {
        const std::string m(magic);
        return b.size() >= at + m.size() && b.compare(at, m.size(), m) == 0;
    };
    if (starts("RIFF") && starts("WAVE", 8)) return true;
    if (starts("OggS") || starts("fLaC") || starts("ID3") || starts("ftyp", 4)) return true;
    // An MPEG audio frame without a tag: 11 sync bits.
    return b.size() >= 2 && static_cast<unsigned char>(b[0]) == 0xFF &&
           (static_cast<unsigned char>(b[1]) & 0xE0) == 0xE0;
}

std::unique_ptr<WebAudio> WebAudio::open() {
    if (!ph_web_audio_open()) {
        log("no sound: the browser has no Web Audio");
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<WebAudio>(new WebAudio());
}

bool WebAudio::load(const std::string& path, const char* what) {
    auto known = files_.find(path);
    // Failures are remembered too: a path that failed once is not read again by this object.
    if (known != files_.end()) return known->second;
    bool ok = false;
    if (FileUtils::getInstance().fullPathForFilename(path).empty()) {
        logOnce("%s %s cannot be played: bad name", what, path.c_str());
    } else if (!FileUtils::getInstance().isFileExist(path)) {
        logOnce("%s %s cannot be played: missing", what, path.c_str());
    } else if (std::optional<std::string> bytes = FileUtils::getInstance().getStringFromFile(path)) {
        ok = looksLikeSound(*bytes);
        if (ok)
            ph_web_audio_load(path.c_str(), bytes->data(), static_cast<int>(bytes->size()));
        else
            logOnce("%s %s cannot be played: not a sound file", what, path.c_str());
    }
    files_[path] = ok;
    return ok;
}

bool WebAudio::playMusic(const std::string& path, bool loop) {
    if (!load(path, "music")) {
        // Music that cannot be loaded still ends the track before it, leaving silence.
        ph_web_audio_music_stop();
        return false;
    }
    ph_web_audio_music_play(path.c_str(), loop ? 1 : 0);
    return true;
}

void WebAudio::stopMusic() {
    ph_web_audio_music_stop();
}
void WebAudio::pauseMusic() {
    ph_web_audio_music_pause();
}
void WebAudio::resumeMusic() {
    ph_web_audio_music_resume();
}

unsigned WebAudio::playEffect(const std::string& path, bool loop) {
    if (!load(path, "sound")) return 0;
    // 0 is the answer for an effect that did not start, so the counter skips it when it wraps
    // around.
    unsigned id = nextId_++;
    if (nextId_ == 0) nextId_ = 1;
    ph_web_audio_effect_play(path.c_str(), loop ? 1 : 0, id);
    return id;
}

void WebAudio::stopEffect(unsigned id) {
    ph_web_audio_effect_stop(id);
}
void WebAudio::stopAllEffects() {
    ph_web_audio_effect_stop_all();
}
// Does the reading and checking ahead of time, so a later playEffect() finds the path known. A
// failure shows only in the log.
void WebAudio::preload(const std::string& path) {
    load(path, "sound");
}
void WebAudio::setMusicVolume(float v) {
    // The first argument picks the channel, 0 for music and 1 for effects; a volume of 1.5 is sent
    // as 1.
    ph_web_audio_volume(0, std::clamp(v, 0.0f, 1.0f));
}
void WebAudio::setEffectsVolume(float v) {
    ph_web_audio_volume(1, std::clamp(v, 0.0f, 1.0f));
}

}  // namespace ph
