#include "engine/audio/android/android_sound_output.h"

#include <aaudio/AAudio.h>

#include <algorithm>
#include <thread>

#include "engine/audio/android/media_decoder.h"

namespace engine {
namespace {

constexpr int kPreferredRate = 48000;

// A sound ready to mix: stereo 16-bit frames at the stream's rate.
class PcmSound : public LoadedSound {
public:
    PcmSound(std::vector<int16_t> frames, int rate) : frames_(std::move(frames)), rate_(rate) {}
    double seconds() const override { return rate_ > 0 ? static_cast<double>(frameCount()) / rate_ : 0.0; }
    size_t frameCount() const { return frames_.size() / 2; }
    const int16_t* data() const { return frames_.data(); }

private:
    std::vector<int16_t> frames_;
    int rate_;
};

aaudio_data_callback_result_t onData(AAudioStream*, void* user, void* audio, int32_t frames) {
    static_cast<AndroidSoundOutput*>(user)->mix(static_cast<float*>(audio), frames);
    return AAUDIO_CALLBACK_RESULT_CONTINUE;
}

void onError(AAudioStream*, void* user, aaudio_result_t error) {
    // A stream may not be closed from its own callback: a thread of its own opens it again.
    if (error == AAUDIO_ERROR_DISCONNECTED)
        std::thread([user] { static_cast<AndroidSoundOutput*>(user)->reopenAfterDisconnect(); }).detach();
}

std::shared_ptr<const LoadedSound> decodeFor(const std::string& bytes, int rate, std::string& error) {
    DecodedPcm pcm;
    if (!decodeWithMediaCodec(bytes, pcm, error)) return nullptr;
    std::vector<int16_t> frames = toStereoAt(pcm, rate);
    if (frames.empty()) {
        error = "the sound has no samples";
        return nullptr;
    }
    return std::make_shared<PcmSound>(std::move(frames), rate);
}

}  // namespace

std::unique_ptr<SoundOutput> createPlatformSoundOutput() { return std::make_unique<AndroidSoundOutput>(); }

AndroidSoundOutput::~AndroidSoundOutput() { close(); }

bool AndroidSoundOutput::openStream() {
    AAudioStreamBuilder* builder = nullptr;
    aaudio_result_t result = AAudio_createStreamBuilder(&builder);
    if (result != AAUDIO_OK) {
        error_ = AAudio_convertResultToText(result);
        return false;
    }
    AAudioStreamBuilder_setDirection(builder, AAUDIO_DIRECTION_OUTPUT);
    AAudioStreamBuilder_setSharingMode(builder, AAUDIO_SHARING_MODE_SHARED);
    AAudioStreamBuilder_setPerformanceMode(builder, AAUDIO_PERFORMANCE_MODE_LOW_LATENCY);
    AAudioStreamBuilder_setFormat(builder, AAUDIO_FORMAT_PCM_FLOAT);
    AAudioStreamBuilder_setChannelCount(builder, 2);
    AAudioStreamBuilder_setSampleRate(builder, kPreferredRate);
    AAudioStreamBuilder_setDataCallback(builder, onData, this);
    AAudioStreamBuilder_setErrorCallback(builder, onError, this);
    AAudioStream* stream = nullptr;
    result = AAudioStreamBuilder_openStream(builder, &stream);
    AAudioStreamBuilder_delete(builder);
    if (result != AAUDIO_OK) {
        error_ = AAudio_convertResultToText(result);
        return false;
    }
    if (AAudioStream_getFormat(stream) != AAUDIO_FORMAT_PCM_FLOAT || AAudioStream_getChannelCount(stream) != 2) {
        error_ = "the device gave no stereo float stream";
        AAudioStream_close(stream);
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stream_ = stream;
        sampleRate_ = AAudioStream_getSampleRate(stream);
    }
    result = AAudioStream_requestStart(stream);
    if (result != AAUDIO_OK) {
        error_ = AAudio_convertResultToText(result);
        closeStream();
        return false;
    }
    return true;
}

void AndroidSoundOutput::closeStream() {
    AAudioStream* stream = nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        std::swap(stream, stream_);
    }
    if (!stream) return;
    AAudioStream_requestStop(stream);
    AAudioStream_close(stream);
}

bool AndroidSoundOutput::open() {
    if (stream_) return true;
    return openStream();
}

void AndroidSoundOutput::close() {
    closeStream();
    std::lock_guard<std::mutex> lock(mutex_);
    channels_.clear();
    music_ = Voice{};
    loadedMusic_.reset();
}

void AndroidSoundOutput::reopenAfterDisconnect() {
    closeStream();
    openStream();  // the voices were kept; a failure leaves the game silent
}

std::shared_ptr<LoadedSound> AndroidSoundOutput::loadSound(const std::string&, std::string bytes) {
    std::shared_ptr<const LoadedSound> sound = decodeFor(bytes, sampleRate_, error_);
    return std::const_pointer_cast<LoadedSound>(sound);
}

int AndroidSoundOutput::channelCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int>(channels_.size());
}

void AndroidSoundOutput::setChannelCount(int count) {
    std::lock_guard<std::mutex> lock(mutex_);
    channels_.resize(static_cast<size_t>(std::max(count, 0)));
}

bool AndroidSoundOutput::play(int channel, std::shared_ptr<LoadedSound> sound, bool loop, float pan, float volume) {
    if (!dynamic_cast<const PcmSound*>(sound.get())) {
        error_ = "not a sound of this output";
        return false;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    Voice* v = voice(channel);
    if (!v) {
        error_ = "no such channel";
        return false;
    }
    *v = Voice{std::move(sound), 0, true, loop, false, volume, pan};
    return true;
}

AndroidSoundOutput::Voice* AndroidSoundOutput::voice(int channel) {
    return channel >= 0 && channel < static_cast<int>(channels_.size()) ? &channels_[static_cast<size_t>(channel)]
                                                                         : nullptr;
}

const AndroidSoundOutput::Voice* AndroidSoundOutput::voice(int channel) const {
    return const_cast<AndroidSoundOutput*>(this)->voice(channel);
}

void AndroidSoundOutput::stop(int channel) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (Voice* v = voice(channel)) *v = Voice{};
}

void AndroidSoundOutput::stopAll() {
    std::lock_guard<std::mutex> lock(mutex_);
    for (Voice& voice : channels_) voice = Voice{};
}

void AndroidSoundOutput::pause(int channel) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (Voice* v = voice(channel)) v->paused = true;
}

void AndroidSoundOutput::resume(int channel) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (Voice* v = voice(channel)) v->paused = false;
}

bool AndroidSoundOutput::isPlaying(int channel) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const Voice* v = voice(channel);
    return v && v->active;
}

void AndroidSoundOutput::setVolume(int channel, float volume) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (Voice* v = voice(channel)) v->volume = volume;
}

float AndroidSoundOutput::volume(int channel) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const Voice* v = voice(channel);
    return v ? v->volume : 0.0f;
}

bool AndroidSoundOutput::loadMusic(const std::string&, std::string bytes) {
    // Decoded before the lock is taken: the music that plays goes on meanwhile.
    std::shared_ptr<const LoadedSound> music = decodeFor(bytes, sampleRate_, error_);
    std::lock_guard<std::mutex> lock(mutex_);
    music_ = Voice{};
    loadedMusic_ = std::move(music);
    return loadedMusic_ != nullptr;
}

bool AndroidSoundOutput::playMusic(bool loop) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!loadedMusic_) {
        error_ = "no music loaded";
        return false;
    }
    music_ = Voice{loadedMusic_, 0, true, loop, false, musicVolume_, 0.0f};
    return true;
}

void AndroidSoundOutput::stopMusic() {
    std::lock_guard<std::mutex> lock(mutex_);
    music_.active = false;
}

void AndroidSoundOutput::pauseMusic() {
    std::lock_guard<std::mutex> lock(mutex_);
    music_.paused = true;
}

void AndroidSoundOutput::resumeMusic() {
    std::lock_guard<std::mutex> lock(mutex_);
    music_.paused = false;
}

bool AndroidSoundOutput::isMusicPlaying() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return music_.active;
}

void AndroidSoundOutput::setMusicVolume(float volume) {
    std::lock_guard<std::mutex> lock(mutex_);
    musicVolume_ = volume;
    music_.volume = volume;
}

double AndroidSoundOutput::musicSeconds() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return loadedMusic_ ? loadedMusic_->seconds() : 0.0;
}

void AndroidSoundOutput::addVoice(Voice& voice, float* out, int32_t frames) {
    if (!voice.active || voice.paused) return;
    const auto* pcm = static_cast<const PcmSound*>(voice.sound.get());
    const size_t total = pcm ? pcm->frameCount() : 0;
    if (total == 0) {
        voice.active = false;
        return;
    }
    // Balance panning, as the desktop's mixer does: the far side fades, the near side stays.
    const float left = voice.volume * std::min(1.0f, 1.0f - voice.pan) / 32768.0f;
    const float right = voice.volume * std::min(1.0f, 1.0f + voice.pan) / 32768.0f;
    const int16_t* data = pcm->data();
    for (int32_t i = 0; i < frames; ++i) {
        if (voice.frame >= total) {
            if (!voice.loop) {
                voice.active = false;
                return;
            }
            voice.frame = 0;
        }
        out[2 * i] += data[2 * voice.frame] * left;
        out[2 * i + 1] += data[2 * voice.frame + 1] * right;
        ++voice.frame;
    }
}

void AndroidSoundOutput::mix(float* out, int32_t frames) {
    std::fill(out, out + 2 * static_cast<size_t>(frames), 0.0f);
    std::lock_guard<std::mutex> lock(mutex_);
    addVoice(music_, out, frames);
    for (Voice& voice : channels_) addVoice(voice, out, frames);
    for (size_t i = 0; i < 2 * static_cast<size_t>(frames); ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine
