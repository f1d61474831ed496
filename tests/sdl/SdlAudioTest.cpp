// Tests of the SDL2_mixer backend on SDL's dummy sound driver: files play by their content, whatever the
// ending.
#include <gtest/gtest.h>

#include <cstdlib>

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
    audio->playMusic("music/bg.mp3", true);  // WAV content under an ".mp3" name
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
    audio->playMusic("no/music.mp3", true);
    auto lines = Log::take();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("no/such.mp3"), std::string::npos);
    EXPECT_NE(lines[1].find("no/music.mp3"), std::string::npos);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}
