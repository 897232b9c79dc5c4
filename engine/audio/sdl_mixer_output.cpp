#include "engine/audio/sdl_mixer_output.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

int mixerVolume(float unit) { return static_cast<int>(std::lround(std::clamp(unit, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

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

class MixerSound : public LoadedSound {
public:
    MixerSound(Mix_Chunk* chunk, double seconds) : chunk_(chunk), seconds_(seconds) {}
    ~MixerSound() override { Mix_FreeChunk(chunk_); }
    double seconds() const override { return seconds_; }
    Mix_Chunk* chunk() const { return chunk_; }

private:
    Mix_Chunk* chunk_;
    double seconds_;
};

double chunkSeconds(const Mix_Chunk* chunk) {
    int frequency = 0, channelCount = 0;
    Uint16 format = 0;
    if (!chunk || Mix_QuerySpec(&frequency, &format, &channelCount) == 0) return 0.0;
    const double bytesPerSecond =
        static_cast<double>(frequency) * channelCount * static_cast<double>(SDL_AUDIO_BITSIZE(format) / 8);
    return bytesPerSecond > 0.0 ? static_cast<double>(chunk->alen) / bytesPerSecond : 0.0;
}

bool endsWith(const std::string& text, const char* suffix) {
    const std::string end(suffix);
    if (text.size() < end.size()) return false;
    return std::equal(end.rbegin(), end.rend(), text.rbegin(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

// Set by an exit handler registered when the device first opens, so that it runs before the
// static audio engine made earlier is destroyed.
std::atomic<bool> processEnding{false};

void noteProcessEnding() { processEnding = true; }

}  // namespace

std::unique_ptr<SoundOutput> createPlatformSoundOutput() { return std::make_unique<SdlMixerOutput>(); }

void quitSdlLeavingSoundOpen() {
    const Uint32 started = SDL_WasInit(SDL_INIT_EVERYTHING);
    if (!(started & SDL_INIT_AUDIO)) {
        SDL_Quit();
        return;
    }
    // Sound holds the events subsystem too, which therefore stays up with it.
    SDL_QuitSubSystem(started & ~Uint32(SDL_INIT_AUDIO));
}

SdlMixerOutput::~SdlMixerOutput() { close(); }

bool SdlMixerOutput::openOn(const char* driver) {
    // SDL reads the driver to use from this hint when its audio starts; overriding it wins over
    // the environment's SDL_AUDIODRIVER, which counts again once the hint is reset.
    if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!started) {
        error_ = SDL_GetError();
        return false;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudioDevice(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, MIX_DEFAULT_CHANNELS, 1024, nullptr,
                            SDL_AUDIO_ALLOW_ANY_CHANGE) != 0) {
        error_ = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

bool SdlMixerOutput::open() {
    if (open_) return true;
    silenceAlsaMessages();
    toNoDevice_ = false;
    if (!openOn(nullptr)) {
        // No device: the dummy driver stands in, keeping the reason there is none.
        const std::string noDevice = error_;
        if (!openOn("dummy")) {
            error_ = noDevice + "; " + error_;
            return false;
        }
        error_ = noDevice;
        toNoDevice_ = true;
    }
    open_ = true;
    static const bool exitNoted = std::atexit(noteProcessEnding) == 0;
    (void)exitNoted;
    // The mixer marks a paused channel with the SDL time of the pause, and a mark of 0 reads as
    // "not paused": make sure no pause can fall in SDL's first millisecond.
    while (SDL_GetTicks() == 0) SDL_Delay(1);
    channels_ = Mix_AllocateChannels(0);
    playing_.assign(static_cast<std::size_t>(std::max(channels_, 0)), nullptr);
    return true;
}

void SdlMixerOutput::close() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    playing_.clear();
    freeMusic();
    // Nothing plays any more and nothing of ours is left for the device's thread to read; the
    // process's end takes the device and its thread with it.
    if (processEnding) {
        open_ = false;
        channels_ = 0;
        return;
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
    channels_ = 0;
}

std::shared_ptr<LoadedSound> SdlMixerOutput::loadSound(const std::string&, std::string bytes) {
    if (!open_) {
        error_ = "the output is not open";
        return nullptr;
    }
    // The mixer decodes the whole effect at once, so the bytes are free again when this returns.
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Chunk* chunk = source ? Mix_LoadWAV_RW(source, 1) : nullptr;
    if (!chunk) {
        error_ = Mix_GetError();
        return nullptr;
    }
    return std::make_shared<MixerSound>(chunk, chunkSeconds(chunk));
}

void SdlMixerOutput::setChannelCount(int count) {
    if (!open_) return;
    channels_ = Mix_AllocateChannels(std::max(count, 0));
    playing_.resize(static_cast<std::size_t>(std::max(channels_, 0)));
}

bool SdlMixerOutput::play(int channel, std::shared_ptr<LoadedSound> sound, bool loop, float pan, float volume) {
    auto* mixerSound = dynamic_cast<MixerSound*>(sound.get());
    if (!open_ || channel < 0 || channel >= channels_ || !mixerSound) {
        error_ = "no such channel or sound";
        return false;
    }
    Mix_Volume(channel, mixerVolume(volume));
    const auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - pan)));
    const auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + pan)));
    Mix_SetPanning(channel, left, right);
    if (Mix_PlayChannel(channel, mixerSound->chunk(), loop ? -1 : 0) < 0) {
        error_ = Mix_GetError();
        return false;
    }
    playing_[static_cast<std::size_t>(channel)] = std::move(sound);
    return true;
}

void SdlMixerOutput::stop(int channel) {
    if (!open_ || channel < 0 || channel >= channels_) return;
    Mix_HaltChannel(channel);
    playing_[static_cast<std::size_t>(channel)].reset();
}

void SdlMixerOutput::stopAll() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& sound : playing_) sound.reset();
}

void SdlMixerOutput::pause(int channel) {
    if (open_ && channel >= 0 && channel < channels_) Mix_Pause(channel);
}

void SdlMixerOutput::resume(int channel) {
    if (open_ && channel >= 0 && channel < channels_) Mix_Resume(channel);
}

bool SdlMixerOutput::isPlaying(int channel) const {
    return open_ && channel >= 0 && channel < channels_ && Mix_Playing(channel) != 0;
}

void SdlMixerOutput::setVolume(int channel, float volume) {
    if (open_ && channel >= 0 && channel < channels_) Mix_Volume(channel, mixerVolume(volume));
}

float SdlMixerOutput::volume(int channel) const {
    if (!open_ || channel < 0 || channel >= channels_) return 0.0f;
    return static_cast<float>(Mix_Volume(channel, -1)) / MIX_MAX_VOLUME;
}

void SdlMixerOutput::freeMusic() {
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    musicBytes_.clear();
}

bool SdlMixerOutput::loadMusic(const std::string& name, std::string bytes) {
    if (!open_) {
        error_ = "the output is not open";
        return false;
    }
    Mix_HaltMusic();
    freeMusic();
    musicBytes_ = std::move(bytes);
    SDL_RWops* source = SDL_RWFromConstMem(musicBytes_.data(), static_cast<int>(musicBytes_.size()));
    // From memory the mixer cannot see the file's extension; an .mp3 is named as such, so that
    // a file without an ID3 tag is not mistaken for another format.
    if (source) music_ = endsWith(name, ".mp3") ? Mix_LoadMUSType_RW(source, MUS_MP3, 1) : Mix_LoadMUS_RW(source, 1);
    if (!music_) {
        error_ = Mix_GetError();
        musicBytes_.clear();
        return false;
    }
    return true;
}

bool SdlMixerOutput::playMusic(bool loop) {
    if (!open_ || !music_) {
        error_ = "no music loaded";
        return false;
    }
    if (Mix_PlayMusic(music_, loop ? -1 : 0) != 0) {
        error_ = Mix_GetError();
        return false;
    }
    return true;
}

void SdlMixerOutput::stopMusic() {
    if (open_) Mix_HaltMusic();
}

void SdlMixerOutput::pauseMusic() {
    if (open_) Mix_PauseMusic();
}

void SdlMixerOutput::resumeMusic() {
    if (open_) Mix_ResumeMusic();
}

bool SdlMixerOutput::isMusicPlaying() const { return open_ && Mix_PlayingMusic() != 0; }

void SdlMixerOutput::setMusicVolume(float volume) {
    if (open_) Mix_VolumeMusic(mixerVolume(volume));
}

double SdlMixerOutput::musicSeconds() const { return open_ && music_ ? std::max(0.0, Mix_MusicDuration(music_)) : 0.0; }

}  // namespace engine
