// The audio engine: one background music stream and any number of sound effects.
//
// Files are read through FileUtils (search paths, then the asset pack) and handed to the sound
// output as bytes. A file that is missing or cannot be decoded is logged by name (once per name)
// and plays nothing: playEffect returns 0 and the music stays silent. Nothing here throws or
// aborts for lack of sound.
//
// Output: what is heard goes through a SoundOutput (sound_output.h): SDL's audio on the desktop,
// the NDK's audio on an Android device, a fake in tests (`setOutput`). The output opens on
// first use. An output that finds no device may stand in with one that plays to nowhere (the
// desktop's does, on SDL's dummy driver): the engine logs that once and everything goes on as
// on a device, sounds decoded and lasting their length, so that a run plays the same with or
// without a sound card. When the output cannot open at all the engine logs that once and runs
// silent: calls are still recorded, effect ids are still issued, a looped effect stays live
// until stopped and a one-shot effect ends at once.
//
// Clocks: by default an effect played once ends when the device has played it out, on the
// device's real time. A host that runs the game on a virtual clock (the headless one) switches
// to that clock with `setVirtualClock(true)` and moves it on each frame with
// `advanceVirtualClock`: an effect (or music) played once then ends when the virtual clock has
// run through its decoded length, paused time not counted, however fast or slow the device
// plays. The output still plays the sound; it is stopped when its virtual time is up.
//
// Effects: every playing effect has an output channel of its own and an id. Ids are non-zero,
// unique, and never reused while the effect is live; 0 always means "none". An effect is live
// from playEffect until it stops, is stopped, or (when not looped) reaches its end. A looped
// effect plays until stopped.
//   pan  -1 (left) .. 0 (centre) .. 1 (right), applied as channel panning.
//   gain 0 .. 1, multiplied with the effects volume into the channel volume.
//   pitch is recorded (in the observer) and otherwise ignored: effects play at their own speed.
// The effects volume (0..1) applies to the effects playing now and to those played later; the
// music volume (0..1) to the music. Out-of-range values are clamped, NaN counts as 0.
//
// An observer records every call (what was asked, file, id, loop, volumes) for tests and the
// harness; `played()` lists every effect file that started, in order.
//
// Everything here is used from the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class LoadedSound;
class SoundOutput;

// One recorded call on the audio engine.
struct AudioCall {
    std::string what;       // the method name, e.g. "playEffect", "setEffectsVolume"
    std::string file;       // the file asked for (empty when the call has none)
    unsigned id = 0;        // the effect id given or returned (0 when none)
    bool loop = false;
    float pitch = 1.0f, pan = 0.0f, gain = 1.0f;
    float effectsVolume = 1.0f;  // the volumes after the call
    float musicVolume = 1.0f;
};

struct MusicState {
    std::string file;   // the file last started (empty when none)
    bool loop = false;
    bool playing = false;  // started and not stopped or finished (paused music still counts)
    bool paused = false;
};

struct EffectState {
    unsigned id = 0;
    std::string file;
    bool loop = false;
    bool paused = false;
    float volume = 0.0f;  // the channel volume in effect now, 0..1 (gain x effects volume)
};

struct AudioState {
    float effectsVolume = 1.0f;
    float musicVolume = 1.0f;
    MusicState music;
    std::vector<EffectState> effects;  // the live effects, oldest first
};

class AudioEngine {
public:
    static AudioEngine& instance();

    // Opens the output (called on first use). False when no device could be opened; the engine
    // then runs silent. Calling it again while open does nothing.
    bool open();
    // Stops everything, frees every loaded sound, forgets which files it has reported as
    // unplayable and closes the output. The next use opens again and reports afresh.
    void close();
    // Replaces the sound output (closing the engine first); null puts back the platform's own.
    // The volumes and the record are kept.
    void setOutput(std::unique_ptr<SoundOutput> output);
    SoundOutput& output();
    bool hasDevice() const { return hasDevice_; }
    // Pauses or restarts the output's stream (SoundOutput::setStreamPaused) without changing what
    // the engine plays, for a host whose app is in the background or has lost the audio focus
    // to another app. Kept across a close and applied when the output opens.
    void setStreamPaused(bool paused);
    bool streamPaused() const { return streamPaused_; }

    // Background music.
    void playBackgroundMusic(const std::string& file, bool loop = true);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying();
    // The file now playing (paused counts), or empty.
    std::string playingMusicFile();
    void setBackgroundMusicVolume(float volume);
    float backgroundMusicVolume() const { return musicVolume_; }

    // Sound effects.
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    void stopEffect(unsigned id);
    void pauseEffect(unsigned id);
    void resumeEffect(unsigned id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    bool isEffectPlaying(unsigned id);  // live, paused or not
    void setEffectsVolume(float volume);
    float effectsVolume() const { return effectsVolume_; }
    // Loads an effect so that its first play does not wait for the file; false when it fails.
    bool preloadEffect(const std::string& file);

    // The virtual clock (see the top of this file). Switching it on or off keeps the effects
    // playing now; their virtual time counts from the switch.
    void setVirtualClock(bool on);
    bool usesVirtualClock() const { return virtualClock_; }
    // Moves the virtual clock on by `seconds` (ignored unless it is on, or when not positive):
    // every live effect and music that is not paused has played that much longer.
    void advanceVirtualClock(double seconds);

    // A snapshot for tests and the harness dump.
    AudioState state();

    // The observer: every call in order (at most kRecordLimit, the oldest dropped first), and
    // every effect file that started playing, in order (same limit).
    const std::vector<AudioCall>& calls() const { return calls_; }
    const std::vector<std::string>& played() const { return played_; }
    void clearRecord();
    // Called after each recorded call; empty to remove.
    void setObserver(std::function<void(const AudioCall&)> observer) { observer_ = std::move(observer); }
    static constexpr std::size_t kRecordLimit = 10000;

private:
    struct Channel {
        unsigned id = 0;  // 0 = free
        std::string file;
        bool loop = false;
        bool paused = false;
        float gain = 1.0f;
        uint64_t startOrder = 0;
        std::shared_ptr<LoadedSound> sound;
        double length = 0.0;   // decoded length in seconds (0 when unknown)
        double elapsed = 0.0;  // seconds played on the virtual clock
    };

    AudioEngine();
    ~AudioEngine();
    void ensureOpen();
    void reapFinished();
    bool channelPlaying(int channel) const;
    int channelOf(unsigned id) const;
    int acquireChannel();
    void applyChannelVolume(int channel);
    void haltChannel(int channel);
    std::shared_ptr<LoadedSound> loadSound(const std::string& file);
    bool silentFileExists(const std::string& file);
    void notePlayed(const std::string& file);
    unsigned nextFreeId();
    void record(const char* what, const std::string& file = {}, unsigned id = 0, bool loop = false,
                float pitch = 1.0f, float pan = 0.0f, float gain = 1.0f);

    bool opened_ = false;
    bool hasDevice_ = false;
    bool streamPaused_ = false;
    bool reportedNoDevice_ = false;

    float effectsVolume_ = 1.0f;
    float musicVolume_ = 1.0f;

    std::vector<Channel> channels_;
    std::unique_ptr<SoundOutput> output_;
    std::unordered_map<std::string, std::shared_ptr<LoadedSound>> sounds_;  // by file name
    std::unordered_set<std::string> reportedMissing_;     // names already logged as unplayable
    unsigned lastId_ = 0;
    uint64_t startCounter_ = 0;

    std::string musicLoaded_;  // the file the output holds as music (empty when none)
    MusicState musicState_;
    double musicLength_ = 0.0;   // of the music started last, in seconds (0 when unknown)
    double musicElapsed_ = 0.0;  // seconds it has played on the virtual clock

    bool virtualClock_ = false;

    std::vector<AudioCall> calls_;
    std::vector<std::string> played_;
    std::function<void(const AudioCall&)> observer_;
};

}  // namespace engine
