// The desktop's sound output: SDL2_mixer on SDL's audio device. Where no device opens (no sound
// hardware, no sound server), it opens on SDL's dummy driver instead, which plays to nowhere at
// the same rate and format: sounds are decoded and last their length as on a device
// (`playsToNoDevice`). SDL2_mixer decodes the MP3 files itself; only its MP3 decoder is started.
//
// Closing it while the process ends (from the static audio engine's destructor, once `exit` has
// begun) silences and frees every sound but leaves the device open: closing it would wait for the
// device's thread to finish its current buffer (tens of milliseconds on SDL's dummy driver),
// which the end of the process does for nothing.
#pragma once

#include <vector>

#include "engine/audio/sound_output.h"

typedef struct _Mix_Music Mix_Music;
typedef struct SDL_RWops SDL_RWops;

namespace engine {

class SdlMixerOutput : public SoundOutput {
public:
    SdlMixerOutput() = default;
    ~SdlMixerOutput() override;

    bool open() override;
    void close() override;
    std::string lastError() const override { return error_; }
    bool playsToNoDevice() const override { return open_ && toNoDevice_; }

    std::shared_ptr<LoadedSound> loadSound(const std::string& name, std::string bytes) override;
    int channelCount() const override { return channels_; }
    void setChannelCount(int count) override;
    bool play(int channel, std::shared_ptr<LoadedSound> sound, bool loop, float pan, float volume) override;
    void stop(int channel) override;
    void stopAll() override;
    void pause(int channel) override;
    void resume(int channel) override;
    bool isPlaying(int channel) const override;
    void setVolume(int channel, float volume) override;
    float volume(int channel) const override;

    bool loadMusic(const std::string& name, std::string bytes) override;
    bool playMusic(bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;
    double musicSeconds() const override;

private:
    void freeMusic();
    // Opens the mixer on `driver` (null: SDL's choice); false, with error_, when it cannot.
    bool openOn(const char* driver);

    bool open_ = false;
    bool toNoDevice_ = false;
    int channels_ = 0;
    std::string error_;
    // What each channel plays, kept alive while the mixer may read it.
    std::vector<std::shared_ptr<LoadedSound>> playing_;
    Mix_Music* music_ = nullptr;
    std::string musicBytes_;  // the mixer streams the music from these bytes while it plays
};

// Ends every SDL subsystem but sound, for a program ending with its sound output still open
// (see above): SDL_Quit would close the device and wait for its thread. Sound stays open until
// the process ends; where SDL's sound never started, this is SDL_Quit.
void quitSdlLeavingSoundOpen();

}  // namespace engine
