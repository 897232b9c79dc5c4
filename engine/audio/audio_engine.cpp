#include "engine/audio/audio_engine.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/platform/file_utils.h"

namespace engine {

namespace {

constexpr int kInitialChannels = 16;
constexpr int kMaximumChannels = 256;

float clampUnit(float value) {
    if (!(value >= 0.0f)) return 0.0f;  // NaN and negatives
    return value > 1.0f ? 1.0f : value;
}

int mixerVolume(float unit) { return static_cast<int>(std::lround(clampUnit(unit) * MIX_MAX_VOLUME)); }

extern "C" void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// The ALSA library prints each step of a failed device search to stderr (eight lines on a
// machine without a sound card) before SDL gets its error back. SDL loads the library at run
// time; loading it here first and giving it a silent error handler leaves the one line the
// engine logs. Where the library is absent there is nothing to silence.
void silenceAlsaMessages() {
    static bool done = false;
    if (done) return;
    done = true;
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(ignoreAlsaMessage);
    // The library stays loaded, so that the handler stays in place for SDL's use of it.
}

}  // namespace

AudioEngine& AudioEngine::instance() {
    static AudioEngine engine;
    return engine;
}

bool AudioEngine::open() {
    if (opened_) return hasDevice_;
    opened_ = true;
    hasDevice_ = false;
    silenceAlsaMessages();
    // No sound device is a machine's normal state (a server, a container), not a fault: one
    // warning, once.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (!reportedNoDevice_) logWarning("audio: no audio device (%s); running silent", SDL_GetError());
        reportedNoDevice_ = true;
        return false;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudioDevice(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, MIX_DEFAULT_CHANNELS, 1024, nullptr,
                            SDL_AUDIO_ALLOW_ANY_CHANGE) != 0) {
        if (!reportedNoDevice_) logWarning("audio: no sound device to open (%s); running silent", Mix_GetError());
        reportedNoDevice_ = true;
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    hasDevice_ = true;
    // The mixer marks a paused channel with the SDL time of the pause, and a mark of 0 reads as
    // "not paused": make sure no pause can fall in SDL's first millisecond.
    while (SDL_GetTicks() == 0) SDL_Delay(1);
    Mix_AllocateChannels(kInitialChannels);
    channels_.assign(kInitialChannels, Channel{});
    Mix_VolumeMusic(mixerVolume(musicVolume_));
    return true;
}

void AudioEngine::close() {
    if (!opened_) return;
    if (hasDevice_) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [path, chunk] : chunks_) Mix_FreeChunk(chunk);
        if (music_) Mix_FreeMusic(music_);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    chunks_.clear();
    reportedMissing_.clear();
    music_ = nullptr;
    musicState_ = MusicState{};
    channels_.clear();
    opened_ = false;
    hasDevice_ = false;
}

void AudioEngine::ensureOpen() {
    if (!opened_) open();
}

// ---- recording ---------------------------------------------------------------------------

void AudioEngine::record(const char* what, const std::string& file, unsigned id, bool loop, float pitch, float pan,
                         float gain) {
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
    if (hasDevice_) Mix_HaltMusic();
    musicState_ = MusicState{};

    const std::string path = FileUtils::instance().fullPathForFilename(file);
    if (path.empty()) {
        if (reportedMissing_.insert(file).second) logError("audio: music %s not found", file.c_str());
        record("playBackgroundMusic", file, 0, loop);
        return;
    }
    if (hasDevice_) {
        if (!music_ || musicPath_ != path) {
            if (music_) Mix_FreeMusic(music_);
            musicPath_ = path;
            music_ = Mix_LoadMUS(path.c_str());
        }
        if (!music_ || Mix_PlayMusic(music_, loop ? -1 : 0) != 0) {
            if (reportedMissing_.insert(file).second)
                logError("audio: cannot play music %s: %s", file.c_str(), Mix_GetError());
            record("playBackgroundMusic", file, 0, loop);
            return;
        }
        Mix_VolumeMusic(mixerVolume(musicVolume_));
    }
    musicState_ = MusicState{file, loop, true, false};
    musicLength_ = hasDevice_ && music_ ? std::max(0.0, Mix_MusicDuration(music_)) : 0.0;
    musicElapsed_ = 0.0;
    record("playBackgroundMusic", file, 0, loop);
}

void AudioEngine::stopBackgroundMusic() {
    if (hasDevice_) Mix_HaltMusic();
    musicState_.playing = false;
    musicState_.paused = false;
    record("stopBackgroundMusic", musicState_.file);
}

void AudioEngine::pauseBackgroundMusic() {
    if (isBackgroundMusicPlaying()) {
        if (hasDevice_) Mix_PauseMusic();
        musicState_.paused = true;
    }
    record("pauseBackgroundMusic", musicState_.file);
}

void AudioEngine::resumeBackgroundMusic() {
    if (isBackgroundMusicPlaying() && musicState_.paused) {
        if (hasDevice_) Mix_ResumeMusic();
        musicState_.paused = false;
    }
    record("resumeBackgroundMusic", musicState_.file);
}

bool AudioEngine::isBackgroundMusicPlaying() {
    if (!musicState_.playing || !hasDevice_ || musicState_.paused) return musicState_.playing;
    if (virtualClock_) {
        // Looped music, or music of unknown length, plays until stopped.
        if (!musicState_.loop && musicLength_ > 0.0 && musicElapsed_ + 1e-9 >= musicLength_) {
            Mix_HaltMusic();
            musicState_.playing = false;
        }
    } else if (!Mix_PlayingMusic()) {
        musicState_.playing = false;  // a music played once has reached its end
    }
    return musicState_.playing;
}

std::string AudioEngine::playingMusicFile() { return isBackgroundMusicPlaying() ? musicState_.file : std::string(); }

void AudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampUnit(volume);
    if (hasDevice_) Mix_VolumeMusic(mixerVolume(musicVolume_));
    record("setBackgroundMusicVolume");
}

// ---- effects -----------------------------------------------------------------------------

bool AudioEngine::channelPlaying(int channel) const {
    const Channel& slot = channels_[channel];
    if (!hasDevice_) return slot.id != 0;  // silent: live until stopped
    if (virtualClock_) return slot.id != 0 && (slot.loop || slot.length <= 0.0 || slot.elapsed + 1e-9 < slot.length);
    return Mix_Playing(channel) != 0;
}

void AudioEngine::reapFinished() {
    for (int channel = 0; channel < static_cast<int>(channels_.size()); ++channel) {
        Channel& slot = channels_[channel];
        if (slot.id != 0 && !channelPlaying(channel)) haltChannel(channel);
    }
}

double AudioEngine::chunkSeconds(const Mix_Chunk* chunk) {
    int frequency = 0, channelCount = 0;
    Uint16 format = 0;
    if (!chunk || Mix_QuerySpec(&frequency, &format, &channelCount) == 0) return 0.0;
    const double bytesPerSecond =
        static_cast<double>(frequency) * channelCount * static_cast<double>(SDL_AUDIO_BITSIZE(format) / 8);
    return bytesPerSecond > 0.0 ? static_cast<double>(chunk->alen) / bytesPerSecond : 0.0;
}

void AudioEngine::setVirtualClock(bool on) {
    if (virtualClock_ == on) return;
    reapFinished();
    virtualClock_ = on;
    for (Channel& slot : channels_) slot.elapsed = 0.0;
    musicElapsed_ = 0.0;
}

void AudioEngine::advanceVirtualClock(double seconds) {
    if (!virtualClock_ || !(seconds > 0.0)) return;
    for (Channel& slot : channels_)
        if (slot.id != 0 && !slot.paused) slot.elapsed += seconds;
    if (musicState_.playing && !musicState_.paused) musicElapsed_ += seconds;
    reapFinished();
    isBackgroundMusicPlaying();
}

int AudioEngine::channelOf(unsigned id) const {
    if (id == 0) return -1;
    for (int channel = 0; channel < static_cast<int>(channels_.size()); ++channel)
        if (channels_[channel].id == id) return channel;
    return -1;
}

unsigned AudioEngine::nextFreeId() {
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

Mix_Chunk* AudioEngine::loadChunk(const std::string& file) {
    const std::string path = FileUtils::instance().fullPathForFilename(file);
    if (path.empty()) {
        if (reportedMissing_.insert(file).second) logError("audio: effect %s not found", file.c_str());
        return nullptr;
    }
    if (auto it = chunks_.find(path); it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        if (reportedMissing_.insert(file).second)
            logError("audio: cannot decode effect %s: %s", file.c_str(), Mix_GetError());
        return nullptr;
    }
    chunks_.emplace(path, chunk);
    return chunk;
}

void AudioEngine::applyChannelVolume(int channel) {
    if (hasDevice_) Mix_Volume(channel, mixerVolume(channels_[channel].gain * effectsVolume_));
}

int AudioEngine::acquireChannel() {
    if (!hasDevice_) {
        for (int channel = 0; channel < static_cast<int>(channels_.size()); ++channel)
            if (channels_[channel].id == 0) return channel;
        channels_.emplace_back();
        return static_cast<int>(channels_.size()) - 1;
    }
    for (int channel = 0; channel < static_cast<int>(channels_.size()); ++channel)
        if (channels_[channel].id == 0 && !Mix_Playing(channel)) return channel;
    const int count = static_cast<int>(channels_.size());
    if (count >= kMaximumChannels) return -1;
    const int grown = std::min(count * 2, kMaximumChannels);
    Mix_AllocateChannels(grown);
    channels_.resize(grown);
    return count;
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    ensureOpen();
    reapFinished();
    const float clampedPan = std::isnan(pan) ? 0.0f : std::clamp(pan, -1.0f, 1.0f);
    const float clampedGain = clampUnit(gain);

    Mix_Chunk* chunk = hasDevice_ ? loadChunk(file) : nullptr;
    if (hasDevice_ ? chunk == nullptr : !silentFileExists(file)) {
        record("playEffect", file, 0, loop, pitch, clampedPan, clampedGain);
        return 0;
    }

    const unsigned id = nextFreeId();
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
    channels_[channel] = Channel{id, file, loop, false, clampedGain, ++startCounter_, chunkSeconds(chunk), 0.0};
    if (hasDevice_) {
        applyChannelVolume(channel);
        const auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - clampedPan)));
        const auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + clampedPan)));
        Mix_SetPanning(channel, left, right);
        if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
            logError("audio: cannot play effect %s: %s", file.c_str(), Mix_GetError());
            channels_[channel] = Channel{};
            record("playEffect", file, 0, loop, pitch, clampedPan, clampedGain);
            return 0;
        }
    }
    notePlayed(file);
    record("playEffect", file, id, loop, pitch, clampedPan, clampedGain);
    return id;
}

void AudioEngine::haltChannel(int channel) {
    if (hasDevice_) Mix_HaltChannel(channel);
    channels_[channel] = Channel{};
}

void AudioEngine::stopEffect(unsigned id) {
    reapFinished();
    const int channel = channelOf(id);
    std::string file;
    if (channel >= 0) {
        file = channels_[channel].file;
        haltChannel(channel);
    }
    record("stopEffect", file, id);
}

void AudioEngine::pauseEffect(unsigned id) {
    reapFinished();
    const int channel = channelOf(id);
    if (channel >= 0) {
        if (hasDevice_) Mix_Pause(channel);
        channels_[channel].paused = true;
    }
    record("pauseEffect", channel >= 0 ? channels_[channel].file : std::string(), id);
}

void AudioEngine::resumeEffect(unsigned id) {
    reapFinished();
    const int channel = channelOf(id);
    if (channel >= 0) {
        if (hasDevice_) Mix_Resume(channel);
        channels_[channel].paused = false;
    }
    record("resumeEffect", channel >= 0 ? channels_[channel].file : std::string(), id);
}

void AudioEngine::stopAllEffects() {
    for (int channel = 0; channel < static_cast<int>(channels_.size()); ++channel)
        if (channels_[channel].id != 0) haltChannel(channel);
    if (hasDevice_) Mix_HaltChannel(-1);
    record("stopAllEffects");
}

void AudioEngine::pauseAllEffects() {
    reapFinished();
    for (int channel = 0; channel < static_cast<int>(channels_.size()); ++channel) {
        if (channels_[channel].id == 0) continue;
        if (hasDevice_) Mix_Pause(channel);
        channels_[channel].paused = true;
    }
    record("pauseAllEffects");
}

void AudioEngine::resumeAllEffects() {
    reapFinished();
    for (int channel = 0; channel < static_cast<int>(channels_.size()); ++channel) {
        if (channels_[channel].id == 0) continue;
        if (hasDevice_) Mix_Resume(channel);
        channels_[channel].paused = false;
    }
    record("resumeAllEffects");
}

bool AudioEngine::isEffectPlaying(unsigned id) {
    reapFinished();
    return channelOf(id) >= 0;
}

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clampUnit(volume);
    reapFinished();
    for (int channel = 0; channel < static_cast<int>(channels_.size()); ++channel)
        if (channels_[channel].id != 0) applyChannelVolume(channel);
    record("setEffectsVolume");
}

bool AudioEngine::preloadEffect(const std::string& file) {
    ensureOpen();
    const bool ok = hasDevice_ ? loadChunk(file) != nullptr : silentFileExists(file);
    record("preloadEffect", file);
    return ok;
}

void AudioEngine::unloadEffect(const std::string& file) {
    const std::string path = FileUtils::instance().fullPathForFilename(file);
    auto it = chunks_.find(path);
    if (it != chunks_.end()) {
        for (int channel = 0; channel < static_cast<int>(channels_.size()); ++channel) {
            if (hasDevice_ && Mix_GetChunk(channel) == it->second) haltChannel(channel);
        }
        Mix_FreeChunk(it->second);
        chunks_.erase(it);
    }
    record("unloadEffect", file);
}

AudioState AudioEngine::state() {
    reapFinished();
    AudioState snapshot;
    snapshot.effectsVolume = effectsVolume_;
    snapshot.musicVolume = musicVolume_;
    isBackgroundMusicPlaying();
    snapshot.music = musicState_;
    std::vector<const Channel*> live;
    for (int channel = 0; channel < static_cast<int>(channels_.size()); ++channel)
        if (channels_[channel].id != 0) live.push_back(&channels_[channel]);
    std::sort(live.begin(), live.end(), [](const Channel* a, const Channel* b) { return a->startOrder < b->startOrder; });
    for (const Channel* slot : live) {
        const int channel = static_cast<int>(slot - channels_.data());
        const float volume = hasDevice_ ? static_cast<float>(Mix_Volume(channel, -1)) / MIX_MAX_VOLUME
                                        : static_cast<float>(mixerVolume(slot->gain * effectsVolume_)) / MIX_MAX_VOLUME;
        snapshot.effects.push_back(EffectState{slot->id, slot->file, slot->loop, slot->paused, volume});
    }
    return snapshot;
}

}  // namespace engine
