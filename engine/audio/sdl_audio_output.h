// The desktop's sound output: SDL's audio device, fed by the engine's own mixer
// (MixingSoundOutput). Effects are decoded whole when loaded: MP3 with libmpg123
// (mp3_decoder.h), WAV with SDL's reader. Music in MP3 is decoded while it plays (Mp3Stream), so
// that starting it costs no more than reading its header; other music is decoded whole.
//
// Where no device opens (no sound hardware, no sound server), it opens on SDL's dummy driver
// instead, which plays to nowhere at the same rate and format: sounds are decoded and last their
// length as on a device (`playsToNoDevice`). SDL itself is looked up when the output first opens
// (sdl_audio_library.h); without it the output does not open and the engine runs silent.
//
// Closing it while the process ends (from the static audio engine's destructor, once `exit` has
// begun) silences and frees every sound and pauses the device, so that its thread calls nothing
// of this output's again, but leaves the device open: closing it would wait for the device's
// thread to finish its current buffer (tens of milliseconds on SDL's dummy driver), which the
// end of the process does for nothing.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/mixing_sound_output.h"

namespace engine {

class Mp3Stream;
struct SdlAudioLibrary;

class SdlAudioOutput : public MixingSoundOutput {
public:
    SdlAudioOutput();
    ~SdlAudioOutput() override;

    bool open() override;
    void close() override;
    bool playsToNoDevice() const override { return device_ != 0 && toNoDevice_; }

    bool loadMusic(const std::string& name, std::string bytes) override;

    // Volumes are held in steps of 1/128, as the desktop's output always held them (and as the
    // audio engine reads a channel's volume when no device holds it): what a run reports of its
    // volumes is the same with a device or without.
    bool play(int channel, std::shared_ptr<LoadedSound> sound, bool loop, float pan, float volume) override;
    void setVolume(int channel, float volume) override;
    void setMusicVolume(float volume) override;

protected:
    bool decode(const std::string& bytes, DecodedPcm& pcm, std::string& error) override;

private:
    // Opens the device on `driver` (null: SDL's choice); false, with the error set, when it cannot.
    bool openOn(const char* driver);
    bool decodeWav(const std::string& bytes, DecodedPcm& pcm, std::string& error);
    static void fillBuffer(void* self, uint8_t* stream, int length);

    const SdlAudioLibrary* sdl_ = nullptr;
    uint32_t device_ = 0;
    bool toNoDevice_ = false;
    std::unique_ptr<Mp3Stream> music_;  // decoding the music held, when it is MP3
};

// Ends every SDL subsystem but sound, for a program ending with its sound output still open
// (see above): SDL_Quit would close the device and wait for its thread. Sound stays open until
// the process ends; where SDL's sound never started, this is SDL_Quit.
void quitSdlLeavingSoundOpen();

}  // namespace engine
