// A program ending with its SDL sound output open: quitting SDL leaves the sound device open (and
// its thread running) for the process's end, while the rest of SDL is ended.
#include "engine/audio/sdl_audio_output.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

TEST(SdlQuitTest, LeavesAnOpenSoundDeviceOpenAndEndsTheRest) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    engine::SdlAudioOutput output;
    ASSERT_TRUE(output.open()) << output.lastError();

    engine::quitSdlLeavingSoundOpen();

    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "the video subsystem is still up";
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the sound subsystem was ended, waiting on its thread";
    EXPECT_NE(SDL_GetCurrentAudioDriver(), nullptr) << "the sound device was closed";

    output.close();
    SDL_Quit();
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}

TEST(SdlQuitTest, EndsAllOfSdlWhenSoundNeverStarted) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();

    engine::quitSdlLeavingSoundOpen();

    EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}

}  // namespace
