// The sound output of an Android device: one AAudio stream (stereo, float, the device's rate)
// whose data callback mixes the effect channels and the music. Sounds are decoded whole to PCM
// when loaded (media_decoder.h) and resampled to the stream's rate, so the callback only adds
// numbers. The callback runs on AAudio's thread; the channel table is shared with the main
// thread under a mutex that the main thread holds only for short updates.
//
// When the stream is disconnected (headphones pulled, device switched) it is opened again on a
// thread of its own, as AAudio asks; what played goes on from where it was.
//
// Built only for Android (AAudio, Android 8 and later; the decoder needs Android 9).
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/audio/sound_output.h"

struct AAudioStreamStruct;

namespace engine {

class AndroidSoundOutput : public SoundOutput {
public:
    AndroidSoundOutput() = default;
    ~AndroidSoundOutput() override;

    bool open() override;
    void close() override;
    std::string lastError() const override { return error_; }

    std::shared_ptr<LoadedSound> loadSound(const std::string& name, std::string bytes) override;
    int channelCount() const override;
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

    // For the stream's callbacks.
    void mix(float* out, int32_t frames);
    void reopenAfterDisconnect();

private:
    struct Voice {
        std::shared_ptr<const LoadedSound> sound;  // a PcmSound
        size_t frame = 0;
        bool active = false;
        bool loop = false;
        bool paused = false;
        float volume = 1.0f;
        float pan = 0.0f;
    };
    // The channel's voice, or null for a channel out of range; the caller holds the mutex.
    Voice* voice(int channel);
    const Voice* voice(int channel) const;
    bool openStream();
    void closeStream();
    static void addVoice(Voice& voice, float* out, int32_t frames);

    mutable std::mutex mutex_;  // guards the voices and the stream pointer
    AAudioStreamStruct* stream_ = nullptr;
    int sampleRate_ = 48000;
    std::string error_;
    std::vector<Voice> channels_;
    Voice music_;
    std::shared_ptr<const LoadedSound> loadedMusic_;
    float musicVolume_ = 1.0f;
};

}  // namespace engine
