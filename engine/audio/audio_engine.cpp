/*
 * Plays music and effects through a SoundOutput and keeps its own account of what is playing. The
 * output is opened on first use; if that fails, the engine runs silent, with the same bookkeeping
 * but no calls for playback. A live effect occupies one entry of `channels_`, whose index is also
 * the output's channel number, and callers know it by an id that is 0 for a free entry. Ended
 * effects are noticed only when `reapFinished` runs, so methods that look up an id call it first.
 * Whether something has ended is decided by the output, or by elapsed time while the virtual clock
 * is on.
 */
#include "engine/audio/audio_engine.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/sound_output.h"
#include "engine/base/log.h"
#include "engine/platform/file_utils.h"

namespace engine {

namespace {

constexpr int kInitialChannels = 16;
constexpr int kMaximumChannels = 256;
// The output's volume steps: what a channel's volume reads as when no device holds it.
constexpr float kVolumeSteps = 128.0f;

float clampUnit(float value) {
    if (!(value >= 0.0f)) return 0.0f;  // NaN and negatives
    return value > 1.0f ? 1.0f : value;
}

// Rounds to the nearest step: 0.3 * 128 = 38.4 becomes 38, which reads back as 0.296875.
float steppedVolume(float unit) { return std::round(clampUnit(unit) * kVolumeSteps) / kVolumeSteps; }

}  // namespace

AudioEngine& AudioEngine::instance() {
    static AudioEngine engine;
    return engine;
}

AudioEngine::AudioEngine() : output_(createPlatformSoundOutput()) {}

AudioEngine::~AudioEngine() { close(); }

// Closing first lets the old output stop and free its sounds before it is destroyed. The new one
// is opened by the next call that needs it; null brings back the platform's output.
void AudioEngine::setOutput(std::unique_ptr<SoundOutput> output) {
    close();
    output_ = output ? std::move(output) : createPlatformSoundOutput();
}

SoundOutput& AudioEngine::output() { return *output_; }

bool AudioEngine::open() {
    if (opened_) return hasDevice_;
    // Set before the attempt, so a failed open is not tried again on every play; only `close`
    // allows another try.
    opened_ = true;
    hasDevice_ = false;
    // No sound device is a machine's normal state (a server, a container), not a fault: one
    // warning, once.
    if (!output_->open()) {
        if (!reportedNoDevice_)
            logWarning("audio: no sound device to open (%s); running silent", output_->lastError().c_str());
        reportedNoDevice_ = true;
        return false;
    }
    hasDevice_ = true;
    if (output_->playsToNoDevice() && !reportedNoDevice_) {
        logWarning("audio: no sound device to open (%s); sounds play to no output, each for its decoded length",
                   output_->lastError().c_str());
        reportedNoDevice_ = true;
    }
    output_->setChannelCount(kInitialChannels);
    // The table takes the count the output reports, which may differ from the one asked for, so
    // that every index is a channel the output has.
    channels_.assign(static_cast<std::size_t>(std::max(output_->channelCount(), 0)), Channel{});
    // Volume and pause may have been set while nothing was open, so the stored values are handed
    // to the output now.
    output_->setMusicVolume(musicVolume_);
    if (streamPaused_) output_->setStreamPaused(true);
    return true;
}

void AudioEngine::setStreamPaused(bool paused) {
    if (paused == streamPaused_) return;
    streamPaused_ = paused;
    if (opened_ && hasDevice_) output_->setStreamPaused(paused);
}

// Volumes, the paused state, the call record and the id counter outlive closing; channels, loaded
// sounds and the list of files already reported do not.
void AudioEngine::close() {
    if (!opened_) return;
    if (hasDevice_) {
        output_->stopAll();
        output_->stopMusic();
    }
    // The sounds go before the output closes: the output frees what they hold.
    channels_.clear();
    sounds_.clear();
    if (hasDevice_) output_->close();
    reportedMissing_.clear();
    musicLoaded_.clear();
    musicState_ = MusicState{};
    opened_ = false;
    hasDevice_ = false;
}

void AudioEngine::ensureOpen() {
    if (!opened_) open();
}

// ---- recording ---------------------------------------------------------------------------

void AudioEngine::record(const char* what, const std::string& file, unsigned id, bool loop, float pitch, float pan,
                         float gain) {
    // Drops the oldest tenth at once, so the costly shift of the remaining entries is not repeated
    // on every call at the limit.
    if (calls_.size() >= kRecordLimit) calls_.erase(calls_.begin(), calls_.begin() + kRecordLimit / 10);
    calls_.push_back(AudioCall{what, file, id, loop, pitch, pan, gain, effectsVolume_, musicVolume_});
    if (observer_) observer_(calls_.back());
}

void AudioEngine::notePlayed(const std::string& file) {
    if (played_.size() >= kRecordLimit) played_.erase(played_.begin(), played_.begin() + kRecordLimit / 10);
    played_.push_back(file);
}

void AudioEngine::clearRecord() {
    calls_.clear();
    played_.clear();
}

// ---- music -------------------------------------------------------------------------------

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    ensureOpen();
    if (hasDevice_) output_->stopMusic();
    // Cleared before the checks below, so a music that fails to start leaves none playing, not the
    // previous one.
    musicState_ = MusicState{};

    if (!FileUtils::instance().isFileExist(file)) {
        if (reportedMissing_.insert(file).second) logError("audio: music %s not found", file.c_str());
        record("playBackgroundMusic", file, 0, loop);
        return;
    }
    if (hasDevice_) {
        // Replaying the file loaded last skips reading and loading it again.
        bool ready = musicLoaded_ == file;
        if (!ready) {
            // Forgotten before loading: after a failure the output may no longer hold the old
            // music, and its name must not count as loaded.
            musicLoaded_.clear();
            std::optional<std::string> bytes = FileUtils::instance().tryReadFile(file);
            ready = bytes && output_->loadMusic(file, std::move(*bytes));
            if (ready) musicLoaded_ = file;
        }
        if (!ready || !output_->playMusic(loop)) {
            // `insert` reports true only for a new name, so a file that keeps failing is logged
            // once until `close` empties the set.
            if (reportedMissing_.insert(file).second)
                logError("audio: cannot play music %s: %s", file.c_str(), output_->lastError().c_str());
            record("playBackgroundMusic", file, 0, loop);
            return;
        }
        output_->setMusicVolume(musicVolume_);
    }
    musicState_ = MusicState{file, loop, true, false};
    // A length of 0 stands for unknown, and the virtual clock then never ends the music.
    musicLength_ = hasDevice_ ? std::max(0.0, output_->musicSeconds()) : 0.0;
    musicElapsed_ = 0.0;
    record("playBackgroundMusic", file, 0, loop);
}

void AudioEngine::stopBackgroundMusic() {
    if (hasDevice_) output_->stopMusic();
    // The file name stays in the state, so later pause, resume and stop calls still record which
    // music they referred to.
    musicState_.playing = false;
    musicState_.paused = false;
    record("stopBackgroundMusic", musicState_.file);
}

void AudioEngine::pauseBackgroundMusic() {
    // The query also notices a music that has reached its end, so nothing is paused after that;
    // the call is recorded either way.
    if (isBackgroundMusicPlaying()) {
        if (hasDevice_) output_->pauseMusic();
        musicState_.paused = true;
    }
    record("pauseBackgroundMusic", musicState_.file);
}

void AudioEngine::resumeBackgroundMusic() {
    if (isBackgroundMusicPlaying() && musicState_.paused) {
        if (hasDevice_) output_->resumeMusic();
        musicState_.paused = false;
    }
    record("resumeBackgroundMusic", musicState_.file);
}

bool AudioEngine::isBackgroundMusicPlaying() {
    // Paused music still counts as playing, and the output is not asked about it. Without a
    // device, even music played once lasts until stopped.
    if (!musicState_.playing || !hasDevice_ || musicState_.paused) return musicState_.playing;
    if (virtualClock_) {
        // Looped music, or music of unknown length, plays until stopped.
        if (!musicState_.loop && musicLength_ > 0.0 && musicElapsed_ + 1e-9 >= musicLength_) {
            output_->stopMusic();
            musicState_.playing = false;
        }
    } else if (!output_->isMusicPlaying()) {
        musicState_.playing = false;  // a music played once has reached its end
    }
    return musicState_.playing;
}

std::string AudioEngine::playingMusicFile() { return isBackgroundMusicPlaying() ? musicState_.file : std::string(); }

void AudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampUnit(volume);
    if (hasDevice_) output_->setMusicVolume(musicVolume_);
    record("setBackgroundMusicVolume");
}

// ---- effects -----------------------------------------------------------------------------

bool AudioEngine::channelPlaying(int channel) const {
    const Channel& slot = channels_[channel];
    if (!hasDevice_) return slot.id != 0;  // silent: live until stopped
    // Looped effects and those of unknown length (0) run until stopped.
    if (virtualClock_) return slot.id != 0 && (slot.loop || slot.length <= 0.0 || slot.elapsed + 1e-9 < slot.length);
    // `reapFinished` does not look at the paused flag, so the output has to report a paused
    // channel as playing or the effect would be halted.
    return output_->isPlaying(channel);
}

// Frees the channels of effects that have ended, after which their ids are no longer found.
// Without a device it frees nothing, since a used entry there counts as playing.
void AudioEngine::reapFinished() {
    for (int channel = 0; channel < static_cast<int>(channels_.size()); ++channel) {
        Channel& slot = channels_[channel];
        if (slot.id != 0 && !channelPlaying(channel)) haltChannel(channel);
    }
}

void AudioEngine::setVirtualClock(bool on) {
    if (virtualClock_ == on) return;
    // Ended effects are settled by the old clock before the switch. Those left start again from 0,
    // so under the virtual clock they last their full length from here.
    reapFinished();
    virtualClock_ = on;
    for (Channel& slot : channels_) slot.elapsed = 0.0;
    musicElapsed_ = 0.0;
}

void AudioEngine::advanceVirtualClock(double seconds) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // steps.
    if (!virtualClock_ || !(seconds > 0.0)) return;
    for (Channel& slot : channels_)
        if (slot.id != 0 && !slot.paused) slot.elapsed += seconds;
    if (musicState_.playing && !musicState_.paused) musicElapsed_ += seconds;
    reapFinished();
    // Called for its side effect: it stops a music whose length has now elapsed.
    isBackgroundMusicPlaying();
}

int AudioEngine::channelOf(unsigned id) const {
    // Free entries carry id 0, so without this check a lookup of 0 would return a free channel.
    if (id == 0) return -1;
    for (int channel = 0; channel < static_cast<int>(channels_.size()); ++channel)
        if (channels_[channel].id == id) return channel;
    return -1;
}

unsigned AudioEngine::nextFreeId() {
    // When the counter wraps round, 0 is skipped because it means failure, and so is an id that a
    // long-running effect still holds.
    do {
        ++lastId_;
    } while (lastId_ == 0 || channelOf(lastId_) >= 0);
    return lastId_;
}

bool AudioEngine::silentFileExists(const std::string& file) {
    if (FileUtils::instance().isFileExist(file)) return true;
    if (reportedMissing_.insert(file).second) logError("audio: effect %s not found", file.c_str());
    return false;
}

// Returns the cached sound or reads and decodes the file. Failures are not cached, so a later call
// tries the file again, though its error is logged only once.
std::shared_ptr<LoadedSound> AudioEngine::loadSound(const std::string& file) {
    if (auto it = sounds_.find(file); it != sounds_.end()) return it->second;
    if (!FileUtils::instance().isFileExist(file)) {
        if (reportedMissing_.insert(file).second) logError("audio: effect %s not found", file.c_str());
        return nullptr;
    }
    std::optional<std::string> bytes = FileUtils::instance().tryReadFile(file);
    std::shared_ptr<LoadedSound> sound = bytes ? output_->loadSound(file, std::move(*bytes)) : nullptr;
    if (!sound) {
        // Moving the string out leaves the optional engaged, so `bytes` still tells a failed
        // decode from a failed read.
        if (reportedMissing_.insert(file).second)
            logError("audio: cannot decode effect %s: %s", file.c_str(),
                     bytes ? output_->lastError().c_str() : "the file cannot be read");
        return nullptr;
    }
    sounds_.emplace(file, sound);
    return sound;
}

void AudioEngine::applyChannelVolume(int channel) {
    // The two volumes multiply: a gain of 0.5 at an effects volume of 0.5 plays at 0.25.
    if (hasDevice_) output_->setVolume(channel, clampUnit(channels_[channel].gain * effectsVolume_));
}

// Returns a free channel, or -1 when none can be had. Without a device the table simply grows by
// one entry. With one it doubles up to the maximum: if all 16 are busy, 32 are requested and 16,
// the first new index, is returned.
int AudioEngine::acquireChannel() {
    if (!hasDevice_) {
        for (int channel = 0; channel < static_cast<int>(channels_.size()); ++channel)
            if (channels_[channel].id == 0) return channel;
        channels_.emplace_back();
        return static_cast<int>(channels_.size()) - 1;
    }
    // Both sides must agree that the channel is free: the engine's entry is empty and the output
    // has gone quiet.
    for (int channel = 0; channel < static_cast<int>(channels_.size()); ++channel)
        if (channels_[channel].id == 0 && !output_->isPlaying(channel)) return channel;
    const int count = static_cast<int>(channels_.size());
    if (count >= kMaximumChannels) return -1;
    output_->setChannelCount(std::min(count * 2, kMaximumChannels));
    const int grown = std::min(output_->channelCount(), kMaximumChannels);
    // The output may refuse to grow, and then there is no new channel to hand out.
    if (grown <= count) return -1;
    channels_.resize(static_cast<std::size_t>(grown));
    return count;
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    ensureOpen();
    reapFinished();
    // std::clamp would let NaN through, so NaN becomes the centre first.
    const float clampedPan = std::isnan(pan) ? 0.0f : std::clamp(pan, -1.0f, 1.0f);
    const float clampedGain = clampUnit(gain);

    std::shared_ptr<LoadedSound> sound = hasDevice_ ? loadSound(file) : nullptr;
    // With a device a failure means no decoded sound; without one, only the file's existence is
    // checked. Either way the caller gets 0.
    if (hasDevice_ ? sound == nullptr : !silentFileExists(file)) {
        record("playEffect", file, 0, loop, pitch, clampedPan, clampedGain);
        return 0;
    }

    const unsigned id = nextFreeId();
    // The id returned here never enters the table, so `isEffectPlaying` is false for it at once.
    // Only looped effects take a channel in silent mode.
    if (!hasDevice_ && !loop) {
        // Silent and not looped: the effect is over as soon as it starts.
        notePlayed(file);
        record("playEffect", file, id, loop, pitch, clampedPan, clampedGain);
        return id;
    }

    const int channel = acquireChannel();
    if (channel < 0) {
        logWarning("audio: all %d channels busy; %s not played", kMaximumChannels, file.c_str());
        record("playEffect", file, 0, loop, pitch, clampedPan, clampedGain);
        return 0;
    }
    const double length = sound ? sound->seconds() : 0.0;
    // The entry shares ownership of the sound, and `startOrder` comes from a counter of its own,
    // which `state` sorts by. If the output then refuses to play, the entry is emptied again.
    channels_[channel] = Channel{id, file, loop, false, clampedGain, ++startCounter_, sound, length, 0.0};
    if (hasDevice_ && !output_->play(channel, sound, loop, clampedPan, clampUnit(clampedGain * effectsVolume_))) {
        logError("audio: cannot play effect %s: %s", file.c_str(), output_->lastError().c_str());
        channels_[channel] = Channel{};
        record("playEffect", file, 0, loop, pitch, clampedPan, clampedGain);
        return 0;
    }
    notePlayed(file);
    record("playEffect", file, id, loop, pitch, clampedPan, clampedGain);
    return id;
}

void AudioEngine::haltChannel(int channel) {
    if (hasDevice_) output_->stop(channel);
    channels_[channel] = Channel{};
}

void AudioEngine::stopEffect(unsigned id) {
    reapFinished();
    const int channel = channelOf(id);
    std::string file;
    if (channel >= 0) {
        // Copied before `haltChannel` empties the entry, because the record below needs the name.
        file = channels_[channel].file;
        haltChannel(channel);
    }
    record("stopEffect", file, id);
}

void AudioEngine::pauseEffect(unsigned id) {
    reapFinished();
    const int channel = channelOf(id);
    if (channel >= 0) {
        if (hasDevice_) output_->pause(channel);
        // The flag also keeps the virtual clock from adding to the effect's elapsed time.
        channels_[channel].paused = true;
    }
    record("pauseEffect", channel >= 0 ? channels_[channel].file : std::string(), id);
}

void AudioEngine::resumeEffect(unsigned id) {
    reapFinished();
    const int channel = channelOf(id);
    if (channel >= 0) {
        if (hasDevice_) output_->resume(channel);
        channels_[channel].paused = false;
    }
    record("resumeEffect", channel >= 0 ? channels_[channel].file : std::string(), id);
}

void AudioEngine::stopAllEffects() {
    for (int channel = 0; channel < static_cast<int>(channels_.size()); ++channel)
        if (channels_[channel].id != 0) haltChannel(channel);
    // Also reaches channels the output may still be playing without an entry in the table.
    if (hasDevice_) output_->stopAll();
    record("stopAllEffects");
}

void AudioEngine::pauseAllEffects() {
    reapFinished();
    for (int channel = 0; channel < static_cast<int>(channels_.size()); ++channel) {
        if (channels_[channel].id == 0) continue;
        if (hasDevice_) output_->pause(channel);
        channels_[channel].paused = true;
    }
    record("pauseAllEffects");
}

void AudioEngine::resumeAllEffects() {
    reapFinished();
    for (int channel = 0; channel < static_cast<int>(channels_.size()); ++channel) {
        if (channels_[channel].id == 0) continue;
        if (hasDevice_) output_->resume(channel);
        channels_[channel].paused = false;
    }
    record("resumeAllEffects");
}

bool AudioEngine::isEffectPlaying(unsigned id) {
    reapFinished();
    // A paused effect keeps its entry and so counts as playing.
    return channelOf(id) >= 0;
}

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clampUnit(volume);
    reapFinished();
    // Running effects are updated at once, each from its own gain; later ones take the new volume
    // when they start.
    for (int channel = 0; channel < static_cast<int>(channels_.size()); ++channel)
        if (channels_[channel].id != 0) applyChannelVolume(channel);
    record("setEffectsVolume");
}

bool AudioEngine::preloadEffect(const std::string& file) {
    ensureOpen();
    // Without a device nothing is decoded, so success means only that the file exists.
    const bool ok = hasDevice_ ? loadSound(file) != nullptr : silentFileExists(file);
    record("preloadEffect", file);
    return ok;
}

AudioState AudioEngine::state() {
    reapFinished();
    AudioState snapshot;
    snapshot.effectsVolume = effectsVolume_;
    snapshot.musicVolume = musicVolume_;
    // Called to settle a music that has ended before its state is copied.
    isBackgroundMusicPlaying();
    snapshot.music = musicState_;
    std::vector<const Channel*> live;
    for (int channel = 0; channel < static_cast<int>(channels_.size()); ++channel)
        if (channels_[channel].id != 0) live.push_back(&channels_[channel]);
    // Channels are reused, so their order says nothing about age: a newer effect may sit in
    // channel 0. Ids would not do either, as they can wrap.
    std::sort(live.begin(), live.end(), [](const Channel* a, const Channel* b) { return a->startOrder < b->startOrder; });
    for (const Channel* slot : live) {
        // The pointers lead into `channels_`, so the distance from its start is the channel
        // number; the table must not be resized while they are in use.
        const int channel = static_cast<int>(slot - channels_.data());
        const float volume = hasDevice_ ? output_->volume(channel) : steppedVolume(slot->gain * effectsVolume_);
        snapshot.effects.push_back(EffectState{slot->id, slot->file, slot->loop, slot->paused, volume});
    }
    return snapshot;
}

}  // namespace engine
