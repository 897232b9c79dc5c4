// A sound output that mixes the sound itself (pcm_mixer.h): sounds are decoded whole to PCM when
// loaded and resampled to the mixer's rate, and a device's buffer callback asks the mixer for the
// frames. Every SoundOutput call but `open` and `close` is answered here.
//
// A device output derives from it and supplies the device and the decoder:
//   - `open` / `close` start and stop the device, whose callback calls `mixer().mix` and whose
//     rate is given with `mixer().setOutputRate` before it starts; `close` ends with
//     `mixer().clear()`;
//   - `decode` turns a file's bytes into PCM.
// Calls come from the game's thread as SoundOutput says; `mix` from the device's (see
// pcm_mixer.h). `lastError` may also be set from a thread of the device output's own (one
// reopening the device), so it is kept under a lock of its own.
#pragma once

#include <mutex>
#include <string>

#include "engine/audio/pcm_mixer.h"
#include "engine/audio/pcm_resampler.h"
#include "engine/audio/sound_output.h"

namespace engine {

class MixingSoundOutput : public SoundOutput {
public:
    std::string lastError() const override;

    // Decodes and resamples to the mixer's rate now; a sound decoded at another rate (before the
    // device was reopened) still plays at its own speed.
    std::shared_ptr<LoadedSound> loadSound(const std::string& name, std::string bytes) override;
    int channelCount() const override { return mixer_.channelCount(); }
    void setChannelCount(int count) override { mixer_.setChannelCount(count); }
    // False for a sound that was not loaded by a MixingSoundOutput, or a channel out of range.
    bool play(int channel, std::shared_ptr<LoadedSound> sound, bool loop, float pan, float volume) override;
    void stop(int channel) override { mixer_.stop(channel); }
    void stopAll() override { mixer_.stopAll(); }
    void pause(int channel) override { mixer_.pause(channel); }
    void resume(int channel) override { mixer_.resume(channel); }
    bool isPlaying(int channel) const override { return mixer_.isPlaying(channel); }
    void setVolume(int channel, float volume) override { mixer_.setVolume(channel, volume); }
    float volume(int channel) const override { return mixer_.volume(channel); }

    // Decoded before the music playing is stopped, so that it goes on while the new one decodes.
    bool loadMusic(const std::string& name, std::string bytes) override;
    bool playMusic(bool loop) override;
    void stopMusic() override { mixer_.stopMusic(); }
    void pauseMusic() override { mixer_.pauseMusic(); }
    void resumeMusic() override { mixer_.resumeMusic(); }
    bool isMusicPlaying() const override { return mixer_.isMusicPlaying(); }
    void setMusicVolume(float volume) override { mixer_.setMusicVolume(volume); }
    double musicSeconds() const override { return mixer_.musicSeconds(); }

    PcmMixer& mixer() { return mixer_; }

protected:
    // Decodes the whole file; false with `error` set when it cannot.
    virtual bool decode(const std::string& bytes, DecodedPcm& pcm, std::string& error) = 0;
    void setError(std::string error);

private:
    std::shared_ptr<PcmSound> decodeForMixer(const std::string& bytes);

    PcmMixer mixer_;
    mutable std::mutex errorMutex_;
    std::string error_;
};

}  // namespace engine
