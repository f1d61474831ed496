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
    EXPECT_TRUE(audio->playMusic("music/bg.mp3", true));  // WAV content under an ".mp3" name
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
// Every "sound PATH ..." line of the asset manifest.
std::vector<std::string> manifestSounds() {
    std::vector<std::string> out;
    for (auto& entry : std::filesystem::directory_iterator(std::string(PH_SOURCE_DIR) + "/assets/manifest")) {
        std::ifstream in(entry.path());
        std::string kind, path, rest;
        while (in >> kind) {
            if (kind == "sound" && in >> path) out.push_back(path);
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
        for (const auto& s : sounds) {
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
