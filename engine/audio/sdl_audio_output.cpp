#include "engine/audio/sdl_audio_output.h"

#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/audio/mp3_decoder.h"
#include "engine/audio/sdl_audio_library.h"

namespace engine {
namespace {

// The device's rate and buffer, as the desktop has always opened it: 44.1 kHz, 1024 frames.
constexpr int kRate = 44100;
constexpr Uint16 kBufferFrames = 1024;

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

float steppedVolume(float volume) {
    constexpr float kSteps = 128.0f;
    return std::round(std::clamp(std::isnan(volume) ? 0.0f : volume, 0.0f, 1.0f) * kSteps) / kSteps;
}

bool isWav(const std::string& bytes) {
    return bytes.size() >= 12 && bytes.compare(0, 4, "RIFF") == 0 && bytes.compare(8, 4, "WAVE") == 0;
}

// Set by an exit handler registered when the device first opens, so that it runs before the
// static audio engine made earlier is destroyed.
std::atomic<bool> processEnding{false};

void noteProcessEnding() { processEnding = true; }

}  // namespace

std::unique_ptr<SoundOutput> createPlatformSoundOutput() { return std::make_unique<SdlAudioOutput>(); }

void quitSdlLeavingSoundOpen() {
    std::string error;
    const SdlAudioLibrary* sdl = SdlAudioLibrary::load(error);
    if (!sdl) return;  // no SDL in this process: nothing of it to end
    const Uint32 started = sdl->WasInit(SDL_INIT_EVERYTHING);
    if (!(started & SDL_INIT_AUDIO)) {
        sdl->Quit();
        return;
    }
    // Sound holds the events subsystem too, which therefore stays up with it.
    sdl->QuitSubSystem(started & ~Uint32(SDL_INIT_AUDIO));
}

SdlAudioOutput::SdlAudioOutput() = default;

SdlAudioOutput::~SdlAudioOutput() { close(); }

void SdlAudioOutput::fillBuffer(void* self, uint8_t* stream, int length) {
    auto* output = static_cast<SdlAudioOutput*>(self);
    const int frames = length / static_cast<int>(2 * sizeof(float));
    if (!output->mixer().mix(reinterpret_cast<float*>(stream), frames)) std::memset(stream, 0, static_cast<size_t>(length));
}

bool SdlAudioOutput::openOn(const char* driver) {
    // SDL reads the driver to use from this hint when its audio starts; overriding it wins over
    // the environment's SDL_AUDIODRIVER, which counts again once the hint is reset.
    if (driver) sdl_->SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    const bool started = sdl_->InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (driver) sdl_->ResetHint(SDL_HINT_AUDIODRIVER);
    if (!started) {
        setError(sdl_->GetError());
        return false;
    }
    // Stereo floats, as the mixer writes them; SDL converts to what the device takes. Only the
    // rate may differ: the mixer then mixes at the device's.
    SDL_AudioSpec wanted{};
    wanted.freq = kRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = kBufferFrames;
    wanted.callback = fillBuffer;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    device_ = sdl_->OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        setError(sdl_->GetError());
        sdl_->QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    mixer().setOutputRate(obtained.freq);
    return true;
}

bool SdlAudioOutput::open() {
    if (device_ != 0) return true;
    std::string error;
    sdl_ = SdlAudioLibrary::load(error);
    if (!sdl_) {
        setError(error);
        return false;
    }
    silenceAlsaMessages();
    toNoDevice_ = false;
    if (!openOn(nullptr)) {
        // No device: the dummy driver stands in, keeping the reason there is none.
        const std::string noDevice = lastError();
        if (!openOn("dummy")) {
            setError(noDevice + "; " + lastError());
            return false;
        }
        setError(noDevice);
        toNoDevice_ = true;
    }
    static const bool exitNoted = std::atexit(noteProcessEnding) == 0;
    (void)exitNoted;
    sdl_->PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioOutput::close() {
    if (device_ == 0) return;
    if (processEnding) {
        // Paused, the device's thread no longer calls into this output (which is about to go)
        // and writes silence itself; the process's end takes the device and its thread with it.
        // Pausing waits for a buffer being mixed, not for the thread.
        sdl_->PauseAudioDevice(device_, 1);
    } else {
        sdl_->CloseAudioDevice(device_);
        sdl_->QuitSubSystem(SDL_INIT_AUDIO);
    }
    device_ = 0;
    music_.reset();
    mixer().clear();
}

bool SdlAudioOutput::play(int channel, std::shared_ptr<LoadedSound> sound, bool loop, float pan, float volume) {
    return MixingSoundOutput::play(channel, std::move(sound), loop, pan, steppedVolume(volume));
}

void SdlAudioOutput::setVolume(int channel, float volume) { MixingSoundOutput::setVolume(channel, steppedVolume(volume)); }

void SdlAudioOutput::setMusicVolume(float volume) { MixingSoundOutput::setMusicVolume(steppedVolume(volume)); }

bool SdlAudioOutput::loadMusic(const std::string& name, std::string bytes) {
    if (device_ == 0) {
        setError("the output is not open");
        return false;
    }
    if (isWav(bytes)) {
        const bool loaded = MixingSoundOutput::loadMusic(name, std::move(bytes));
        music_.reset();
        return loaded;
    }
    std::string error;
    std::unique_ptr<Mp3Stream> stream = Mp3Stream::start(std::move(bytes), error);
    if (!stream) {
        setError(error);
        mixer().setMusic(nullptr);
        music_.reset();
        return false;
    }
    // The music playing goes on until the new one is held; the old decoder stops after.
    mixer().setMusic(stream->sound());
    music_ = std::move(stream);
    return true;
}

bool SdlAudioOutput::decode(const std::string& bytes, DecodedPcm& pcm, std::string& error) {
    return isWav(bytes) ? decodeWav(bytes, pcm, error) : decodeMp3(bytes, pcm, error);
}

bool SdlAudioOutput::decodeWav(const std::string& bytes, DecodedPcm& pcm, std::string& error) {
    if (!sdl_) {
        error = "the output is not open";
        return false;
    }
    SDL_RWops* source = sdl_->RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!source || !sdl_->LoadWAV_RW(source, 1, &spec, &data, &length)) {
        error = sdl_->GetError();
        return false;
    }
    // To 16-bit samples, keeping the file's rate and channels (the mixer takes it from there).
    SDL_AudioCVT convert;
    const int needed = sdl_->BuildAudioCVT(&convert, spec.format, spec.channels, spec.freq, AUDIO_S16SYS,
                                           spec.channels, spec.freq);
    if (needed < 0 || spec.channels == 0) {
        error = sdl_->GetError();
        sdl_->FreeWAV(data);
        return false;
    }
    std::vector<Uint8> buffer(static_cast<size_t>(length) * static_cast<size_t>(std::max(convert.len_mult, 1)));
    std::memcpy(buffer.data(), data, length);
    sdl_->FreeWAV(data);
    convert.buf = buffer.data();
    convert.len = static_cast<int>(length);
    if (needed > 0 && sdl_->ConvertAudio(&convert) != 0) {
        error = sdl_->GetError();
        return false;
    }
    const size_t converted = needed > 0 ? static_cast<size_t>(convert.len_cvt) : length;
    pcm.sampleRate = spec.freq;
    pcm.channels = spec.channels;
    pcm.samples.resize(converted / sizeof(int16_t));
    std::memcpy(pcm.samples.data(), buffer.data(), pcm.samples.size() * sizeof(int16_t));
    return true;
}

}  // namespace engine
