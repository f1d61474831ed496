// Tests of the SDL2_mixer backend on SDL's dummy sound driver: files play by their content, whatever the
// ending.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/AudioPlayer.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/sdl/SdlAudio.h"

using namespace ph;

TEST(SdlAudio, MusicAndEffectsPlayWhateverTheirEnding) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    FileUtils::getInstance().setAssetRoot(PH_ASSET_BUILD_DIR);
    auto audio = SdlAudio::open();
    ASSERT_NE(audio, nullptr);
    Log::take();
    EXPECT_TRUE(audio->playMusic("music/bg.mp3", true));  // Ogg Vorbis content under an ".mp3" name
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    audio->pauseMusic();
    EXPECT_EQ(Mix_PausedMusic(), 1);
    audio->resumeMusic();
    EXPECT_EQ(Mix_PausedMusic(), 0);
    audio->playMusic("music/bg.wma", false);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    unsigned a = audio->playEffect("tzfe_sound/merge.wav", false);
    unsigned b = audio->playEffect("music/win.mp3", false);
    EXPECT_GT(a, 0u);
    EXPECT_GT(b, a);
    EXPECT_TRUE(Log::take().empty());
    audio->stopEffect(a);
    audio->stopAllEffects();
    audio->stopMusic();
    EXPECT_EQ(Mix_PlayingMusic(), 0);

    // A missing file is one log line, however often it is asked for, and nothing plays.
    EXPECT_EQ(audio->playEffect("no/such.mp3", false), 0u);
    EXPECT_EQ(audio->playEffect("no/such.mp3", false), 0u);
    EXPECT_FALSE(audio->playMusic("no/music.mp3", true));
    auto lines = Log::take();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("no/such.mp3 cannot be played: missing"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("no/music.mp3 cannot be played: missing"), std::string::npos) << lines[1];
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

namespace {
struct ManifestSound {
    std::string path;
    double seconds = 0;
    bool operator<(const ManifestSound& o) const { return path < o.path; }
};
// Every "sound PATH SECONDS ..." line of the asset manifest.
std::vector<ManifestSound> manifestSounds() {
    std::vector<ManifestSound> out;
    for (auto& entry : std::filesystem::directory_iterator(std::string(PH_SOURCE_DIR) + "/assets/manifest")) {
        std::ifstream in(entry.path());
        std::string kind, rest;
        ManifestSound s;
        while (in >> kind) {
            if (kind == "sound" && in >> s.path >> s.seconds) out.push_back(s);
            in.clear();
            std::getline(in, rest);
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}
}  // namespace

// Through the player, as the games call it, with the asset root given absolute or relative to the
// working folder (the build folder).
TEST(SdlAudio, EveryManifestSoundPlaysAsMusicAndAsEffect) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto sounds = manifestSounds();
    ASSERT_GT(sounds.size(), 30u);
    auto audio = SdlAudio::open();
    ASSERT_NE(audio, nullptr);
    auto& player = AudioPlayer::getInstance();
    player.setBackend(audio.get());
    for (const std::string& root : {std::string(PH_ASSET_BUILD_DIR), std::string("assets")}) {
        SCOPED_TRACE(root);
        FileUtils::getInstance().setAssetRoot(root);
        player.clearRecording();
        Log::take();
        for (const auto& [s, seconds] : sounds) {
            EXPECT_NE(player.playEffect(s), 0u) << s;
            player.playBackgroundMusic(s, true);
            EXPECT_EQ(Mix_PlayingMusic(), 1) << s;
        }
        EXPECT_TRUE(player.refused().empty()) << player.refused().front();
        for (auto& line : Log::take()) ADD_FAILURE() << line;
    }
    player.stopBackgroundMusic();
    player.setBackend(nullptr);
    player.clearRecording();
}

// Each sound decodes whole: as long as its manifest line says, at the mixer's rate, and not silent.
TEST(SdlAudio, EveryManifestSoundDecodesToItsLength) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto audio = SdlAudio::open();
    ASSERT_NE(audio, nullptr);
    int rate = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_EQ(Mix_QuerySpec(&rate, &format, &channels), 1);
    ASSERT_EQ(format, AUDIO_S16SYS);
    for (const auto& [path, seconds] : manifestSounds()) {
        const std::string file = std::string(PH_ASSET_BUILD_DIR) + "/" + path;
        Mix_Chunk* c = Mix_LoadWAV_RW(SDL_RWFromFile(file.c_str(), "rb"), 1);
        ASSERT_NE(c, nullptr) << path << ": " << Mix_GetError();
        const auto* samples = reinterpret_cast<const Sint16*>(c->abuf);
        const size_t count = c->alen / sizeof(Sint16);
        EXPECT_NEAR(double(count) / channels / rate, seconds, 0.002) << path;
        int peak = 0;
        for (size_t i = 0; i < count; ++i) peak = std::max(peak, std::abs(int(samples[i])));
        EXPECT_GT(peak, 3000) << path << " decodes to near silence";
        Mix_FreeChunk(c);
    }
}

// More effects at once than there are channels: the oldest gives way, so each new one starts.
TEST(SdlAudio, EffectsBeyondTheChannelsStillStart) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    FileUtils::getInstance().setAssetRoot(PH_ASSET_BUILD_DIR);
    auto audio = SdlAudio::open();
    ASSERT_NE(audio, nullptr);
    Log::take();
    for (int i = 0; i < 40; ++i) EXPECT_NE(audio->playEffect("music/victory.mp3", true), 0u) << i;
    EXPECT_TRUE(Log::take().empty());
}
