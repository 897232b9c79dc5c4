// The mixing of decoded sound into the output buffer of an audio device: numbered effect
// channels and one music voice, each playing a PcmSound, summed into interleaved stereo float
// frames. A device output (the Android one) gives it the device's buffers; the mixer itself
// knows no device and runs on every platform.
//
// Threads. `mix` runs on the audio device's thread; every other call runs on the game's thread
// (or another thread that is not the device's, such as one reopening the device). The other
// calls are serialised by one lock, each holding it only for a few assignments. `mix` never
// waits for that lock: it tries it, and when another thread holds it at that moment the buffer
// is filled with silence and nothing advances (the voices go on from where they were with the
// next buffer). A buffer of silence, rare and a few milliseconds long, is chosen over a device
// thread that waits, which the device hears as a longer gap. `mix` allocates nothing and frees
// nothing: a voice ending on the device's thread keeps its sound until the game's thread
// replaces or stops it.
//
// Voices. A voice plays its sound from a position in frames; a looped voice wraps to the start
// and plays until stopped, a one-shot voice ends after its last frame and then reports not
// playing. A paused voice keeps its position. A sound whose rate differs from the output's
// (decoded before the device was reopened at another rate) is stepped through at its own rate,
// interpolating between frames, so that it keeps its pitch and length.
//
// Levels. Volumes are 0..1 and pans -1 (left) .. 1 (right); values outside are clamped, NaN
// counts as 0 (centre for a pan). Panning is balance: the far side fades, the near side keeps its
// level (pan 0.5 plays the left at half, the right at full). The sum of all voices is clamped to
// [-1, 1]. Channels are numbered 0 .. channelCount() - 1; a call naming another channel does
// nothing (and `play` returns false).
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/sound_output.h"

namespace engine {

// A sound ready to mix: interleaved stereo 16-bit frames at a sample rate, shared by the voices
// that play it.
//
// Most sounds are whole when made and never change. A sound made by `toBeWritten` (music decoded
// while it plays) has its length at once but its frames later: one writer, on any thread, writes
// them in order and publishes them with `commit`; a voice plays what is written and, at the first
// frame not yet written, waits silent without moving on. `finish` ends the sound at what was
// written (a decode that stopped short), so that no voice waits for frames that never come.
class PcmSound : public LoadedSound {
public:
    // `stereoFrames` holds two samples a frame (a trailing odd sample is not played).
    PcmSound(std::vector<int16_t> stereoFrames, int sampleRate);
    // `frameCount` frames to be written; none is written yet.
    static std::shared_ptr<PcmSound> toBeWritten(size_t frameCount, int sampleRate);

    double seconds() const override;
    size_t frameCount() const { return frames_.load(std::memory_order_acquire); }
    // The frames that may be played: all of them, but while a writer is still at work.
    size_t writtenFrames() const { return written_.load(std::memory_order_acquire); }
    int sampleRate() const { return rate_; }
    const int16_t* samples() const { return data_; }

    // The writer's side (a sound from `toBeWritten`): room for the frames after those written,
    // `writableFrames()` of them at `writable()`; `commit(n)` publishes the next n.
    int16_t* writable() { return writing_.get() + 2 * writtenFrames(); }
    size_t writableFrames() const { return frameCount() - writtenFrames(); }
    void commit(size_t frames);
    void finish();

private:
    PcmSound(size_t frameCount, int sampleRate);

    std::vector<int16_t> samples_;         // a whole sound's frames
    std::unique_ptr<int16_t[]> writing_;  // a written sound's frames, left uninitialised until written
    const int16_t* data_;
    std::atomic<size_t> frames_;
    std::atomic<size_t> written_;
    int rate_;
};

class PcmMixer {
public:
    explicit PcmMixer(int outputRate = 48000);
    PcmMixer(const PcmMixer&) = delete;
    PcmMixer& operator=(const PcmMixer&) = delete;

    // The rate of the frames `mix` writes, the device's. Ignored when not positive.
    void setOutputRate(int rate);
    int outputRate() const;

    // Effect channels. Growing adds silent channels; shrinking drops the highest ones, with what
    // they played; the others keep playing.
    int channelCount() const;
    void setChannelCount(int count);
    // Starts `sound` on `channel` from its first frame, replacing what the channel played. False
    // for a channel out of range or no sound.
    bool play(int channel, std::shared_ptr<const PcmSound> sound, bool loop, float pan, float volume);
    void stop(int channel);
    void stopAll();
    void pause(int channel);
    void resume(int channel);
    // True from `play` until stopped or, played once, past its last frame; a paused voice counts.
    bool isPlaying(int channel) const;
    void setVolume(int channel, float volume);
    float volume(int channel) const;  // 0 for a channel out of range

    // The music voice: one sound held as the music, played centred at the music volume.
    // `setMusic` stops the music playing and holds `music` (null holds none).
    void setMusic(std::shared_ptr<const PcmSound> music);
    // Plays the held music from its start; false when none is held.
    bool playMusic(bool loop);
    void stopMusic();
    void pauseMusic();
    void resumeMusic();
    bool isMusicPlaying() const;  // as isPlaying
    // The music volume, for the music playing now and for later plays.
    void setMusicVolume(float volume);
    double musicSeconds() const;  // the held music's length; 0 when none

    // Stops everything and lets go of every sound: no channel, no music.
    void clear();

    // On the audio device's thread: writes `frames` interleaved stereo frames to `out` (every
    // voice added, then clamped) and moves the voices on. Returns false when the lock was held
    // elsewhere and `out` was filled with silence instead.
    bool mix(float* out, int32_t frames);

protected:
    // The lock every call but `mix` takes: a subclass may hold it over several changes that must
    // reach the device in the same buffer (while it holds it, it calls none of the above).
    std::mutex& voicesLock() const { return mutex_; }

private:
    struct Voice {
        std::shared_ptr<const PcmSound> sound;
        uint64_t position = 0;  // in frames of the sound, 32.32 fixed point
        bool active = false;
        bool loop = false;
        bool paused = false;
        float volume = 1.0f;
        float pan = 0.0f;
    };
    // The channel's voice, or null for a channel out of range; the caller holds the lock.
    Voice* voice(int channel);
    const Voice* voice(int channel) const;
    void addVoice(Voice& voice, float* out, int32_t frames) const;

    mutable std::mutex mutex_;  // guards everything below
    int outputRate_;
    std::vector<Voice> voices_;
    Voice music_;
    std::shared_ptr<const PcmSound> heldMusic_;
    float musicVolume_ = 1.0f;
};

}  // namespace engine
