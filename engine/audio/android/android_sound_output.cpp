#include "engine/audio/android/android_sound_output.h"

#include <aaudio/AAudio.h>

#include <cstdint>
#include <memory>
#include <thread>
#include <utility>

#include "engine/audio/android/media_decoder.h"

namespace engine {
namespace {

constexpr int kPreferredRate = 48000;

// The cast holds because `openStream` accepts only stereo float streams. `frames` counts pairs of
// samples: 192 frames are 384 floats.
aaudio_data_callback_result_t onData(AAudioStream*, void* user, void* audio, int32_t frames) {
    static_cast<AndroidSoundOutput*>(user)->mixer().mix(static_cast<float*>(audio), frames);
    return AAUDIO_CALLBACK_RESULT_CONTINUE;
}

void onError(AAudioStream*, void* user, aaudio_result_t error) {
    // A stream may not be closed from its own callback: a thread of its own opens it again.
    if (error == AAUDIO_ERROR_DISCONNECTED) static_cast<AndroidSoundOutput*>(user)->onDisconnected();
}

}  // namespace

std::unique_ptr<SoundOutput> createPlatformSoundOutput() { return std::make_unique<AndroidSoundOutput>(); }

// Has to wait for a running reopening, whose thread holds a plain `this`.
AndroidSoundOutput::~AndroidSoundOutput() { close(); }

bool AndroidSoundOutput::decode(const std::string& bytes, DecodedPcm& pcm, std::string& error) {
    return decodeWithMediaCodec(bytes, pcm, error);
}

bool AndroidSoundOutput::openStream() {
    AAudioStreamBuilder* builder = nullptr;
    aaudio_result_t result = AAudio_createStreamBuilder(&builder);
    if (result != AAUDIO_OK) {
        setError(AAudio_convertResultToText(result));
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
        setError(AAudio_convertResultToText(result));
        return false;
    }
    if (AAudioStream_getFormat(stream) != AAUDIO_FORMAT_PCM_FLOAT || AAudioStream_getChannelCount(stream) != 2) {
        setError("the device gave no stereo float stream");
        AAudioStream_close(stream);
        return false;
    }
    // The mixer writes at the stream's rate from its first buffer on; sounds loaded from now on
    // are resampled to it.
    mixer().setOutputRate(AAudioStream_getSampleRate(stream));
    bool paused = false;
    {
        std::lock_guard<std::mutex> lock(streamMutex_);
        stream_ = stream;
        paused = paused_;
    }
    if (paused) return true;  // started by setStreamPaused(false)
    result = AAudioStream_requestStart(stream);
    if (result != AAUDIO_OK) {
        setError(AAudio_convertResultToText(result));
        closeStream();
        return false;
    }
    return true;
}

// The swap under the lock hands the stream to one caller only; a second call finds null and
// returns.
void AndroidSoundOutput::closeStream() {
    AAudioStream* stream = nullptr;
    {
        std::lock_guard<std::mutex> lock(streamMutex_);
        std::swap(stream, stream_);
    }
    if (!stream) return;
    // Outside streamMutex_: closing waits for the stream's callbacks, and the error callback
    // takes it.
    AAudioStream_requestStop(stream);
    AAudioStream_close(stream);
}

bool AndroidSoundOutput::open() {
    std::lock_guard<std::mutex> device(deviceMutex_);
    {
        std::lock_guard<std::mutex> lock(streamMutex_);
        // Set before the stream starts, because `onDisconnected` ignores a disconnect while it is
        // false.
        wanted_ = true;
        if (stream_) return true;
    }
    if (openStream()) return true;
    std::lock_guard<std::mutex> lock(streamMutex_);
    wanted_ = false;
    return false;
}

// Clearing `wanted_` first keeps a new reopening from starting after the wait. The wait must not
// hold `deviceMutex_`, which the reopening thread needs in order to finish; only then is the
// stream closed.
void AndroidSoundOutput::close() {
    {
        std::unique_lock<std::mutex> lock(streamMutex_);
        wanted_ = false;
        reopened_.wait(lock, [this] { return !reopening_; });
    }
    {
        std::lock_guard<std::mutex> device(deviceMutex_);
        closeStream();
    }
    mixer().clear();
}

void AndroidSoundOutput::setStreamPaused(bool paused) {
    // Under deviceMutex_, so that no other thread closes or replaces the stream meanwhile.
    std::lock_guard<std::mutex> device(deviceMutex_);
    AAudioStream* stream = nullptr;
    {
        std::lock_guard<std::mutex> lock(streamMutex_);
        paused_ = paused;
        stream = stream_;
    }
    if (!stream) return;
    aaudio_result_t result = paused ? AAudioStream_requestPause(stream) : AAudioStream_requestStart(stream);
    if (result != AAUDIO_OK) setError(AAudio_convertResultToText(result));
}

// Both flags are tested and set under one lock, so several reports of a disconnect start one
// thread.
void AndroidSoundOutput::onDisconnected() {
    std::lock_guard<std::mutex> lock(streamMutex_);
    if (!wanted_ || reopening_) return;
    reopening_ = true;
    std::thread([this] { reopenAfterDisconnect(); }).detach();
}

void AndroidSoundOutput::reopenAfterDisconnect() {
    {
        std::lock_guard<std::mutex> device(deviceMutex_);
        closeStream();
        // Read after the old stream is closed, to notice a `close` called meanwhile. If `close`
        // comes later still, it waits for this thread and closes the new stream itself.
        bool wanted = false;
        {
            std::lock_guard<std::mutex> lock(streamMutex_);
            wanted = wanted_;
        }
        if (wanted) openStream();  // the voices were kept; a failure leaves the game silent
    }
    // Told under the lock: once `close` sees the reopening ended, this thread touches nothing.
    std::lock_guard<std::mutex> lock(streamMutex_);
    reopening_ = false;
    reopened_.notify_all();
}

}  // namespace engine
