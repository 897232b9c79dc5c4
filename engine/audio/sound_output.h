// Where the audio engine's sound goes: the device's audio output, seen as numbered effect
// channels and one music stream. AudioEngine decides what plays (ids, loops, virtual time, the
// effects volume, what was asked for); a SoundOutput only makes it audible.
//
// Implementations:
//   - desktop: SDL's audio device fed by the engine's mixer, MP3 decoded with libmpg123
//     (sdl_audio_output.cpp);
//   - Android device: the NDK's audio output with MP3 decoded to PCM by the NDK media codecs
//     (android/android_sound_output.cpp), effects and music mixed in the output callback;
//   - tests: a fake that records what it was asked to do.
// `createPlatformSoundOutput` gives the one of the platform being built.
//
// Sounds arrive as the bytes of their file (read from the pack by the engine), never as paths.
// Volumes are 0..1, pan -1 (left) .. 1 (right); the engine clamps them before calling. Channels
// are numbered from 0 to channelCount() - 1. Everything is called from the main thread.
#pragma once

#include <memory>
#include <string>

namespace engine {

// A sound decoded or made ready by an output, shared by the channels that play it. It stays
// valid while anyone holds it, even after the output has stopped it.
class LoadedSound {
public:
    virtual ~LoadedSound() = default;
    // The decoded length in seconds; 0 when unknown.
    virtual double seconds() const = 0;
};

class SoundOutput {
public:
    virtual ~SoundOutput() = default;

    // Opens the device. False when there is none (no driver, no hardware): the engine then runs
    // silent and calls nothing else but `open` again after a `close`. `lastError` says why.
    virtual bool open() = 0;
    // Stops everything and closes the device. Sounds loaded before may only be released after.
    virtual void close() = 0;
    // The reason of the last failure, for the engine's log line.
    virtual std::string lastError() const = 0;
    // True when `open` found no sound device and opened a stand-in that plays to nowhere while
    // still decoding every sound and timing it by its length (`lastError` says why there is no
    // device): what plays, and for how long, is then the same with and without a sound card.
    virtual bool playsToNoDevice() const { return false; }

    // Effects. `loadSound` decodes a whole effect; null (and `lastError`) when it cannot.
    virtual std::shared_ptr<LoadedSound> loadSound(const std::string& name, std::string bytes) = 0;
    virtual int channelCount() const = 0;
    // Grows (or shrinks) the channels; existing channels keep what they play.
    virtual void setChannelCount(int count) = 0;
    // Starts `sound` on `channel` from its beginning, replacing what the channel played; a
    // looped sound plays until stopped. False (and `lastError`) when it cannot start.
    virtual bool play(int channel, std::shared_ptr<LoadedSound> sound, bool loop, float pan, float volume) = 0;
    virtual void stop(int channel) = 0;
    virtual void stopAll() = 0;
    virtual void pause(int channel) = 0;
    virtual void resume(int channel) = 0;
    // True while the channel plays or is paused; false once stopped or played out.
    virtual bool isPlaying(int channel) const = 0;
    virtual void setVolume(int channel, float volume) = 0;
    // The volume the channel plays at, as the output holds it (it may round).
    virtual float volume(int channel) const = 0;

    // The one music stream. `loadMusic` replaces the music held before (stopping it); false
    // (and `lastError`) when the file cannot be read as music.
    virtual bool loadMusic(const std::string& name, std::string bytes) = 0;
    // Plays the loaded music from its start. False (and `lastError`) when none is loaded or it
    // cannot start.
    virtual bool playMusic(bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // True while the music plays or is paused; false once stopped or, played once, at its end.
    virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;
    // The loaded music's length in seconds; 0 when unknown.
    virtual double musicSeconds() const = 0;

    // Pauses (true) or restarts (false) the device's stream as a whole, leaving what plays as it
    // is: every channel and the music go on from where they were. An output whose stream costs
    // nothing while silent may do nothing (the default).
    virtual void setStreamPaused(bool paused) { (void)paused; }
};

// The output of the platform this library is built for.
std::unique_ptr<SoundOutput> createPlatformSoundOutput();

}  // namespace engine
