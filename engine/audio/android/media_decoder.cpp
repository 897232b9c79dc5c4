/*
 * Decodes a whole sound held in memory to 16-bit samples, keeping the caller waiting until it is
 * done. The extractor reads the bytes through the callbacks below and cuts the first audio track
 * into packets; the loop feeds these to a codec and collects the PCM that comes back, which lags
 * behind the input. The bytes are not copied, so they must stay unchanged during the call. On
 * failure the error is set and the output may hold part of the sound, so it counts only when true
 * is returned.
 */
#include "engine/audio/android/media_decoder.h"

#include <media/NdkMediaCodec.h>
#include <media/NdkMediaDataSource.h>
#include <media/NdkMediaExtractor.h>
#include <media/NdkMediaFormat.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace engine {
namespace {

// 10 ms. A turn waits at most once for input and once for output, so 250 idle turns give up after
// about 5 seconds.
constexpr int64_t kTimeoutMicroseconds = 10000;
// Turns of the decoding loop in a row that neither feed the codec nor take anything from it
// before the sound is given up: a codec that stops answering (a broken file, a broken device
// codec) must not hold the game's thread for ever. Each turn waits at most twice the timeout.
constexpr int kMostIdleTurns = 250;
constexpr int kPcmEncodingFloat = 4;  // android.media.AudioFormat.ENCODING_PCM_FLOAT

// Borrows the caller's string, and so has nothing to free in `closeSource`.
struct MemorySource {
    const std::string* bytes;
};

// Gives fewer bytes than asked near the end: of 100 bytes, a read of 64 at offset 90 returns 10,
// and one at offset 100 returns -1. The check on the offset also keeps the subtraction below from
// wrapping.
ssize_t readAt(void* userData, off64_t offset, void* buffer, size_t size) {
    const std::string& bytes = *static_cast<MemorySource*>(userData)->bytes;
    if (size == 0) return 0;
    if (offset < 0 || static_cast<size_t>(offset) >= bytes.size()) return -1;  // end of stream
    const size_t count = std::min(size, bytes.size() - static_cast<size_t>(offset));
    std::memcpy(buffer, bytes.data() + offset, count);
    return static_cast<ssize_t>(count);
}

ssize_t getSize(void* userData) { return static_cast<ssize_t>(static_cast<MemorySource*>(userData)->bytes->size()); }

void closeSource(void*) {}

// Everything the decoding holds, released in one place whatever step fails.
struct Decoding {
    // Kept here because the data source holds a pointer to it, so it has to live until the source
    // is deleted.
    MemorySource memory;
    AMediaDataSource* source = nullptr;
    AMediaExtractor* extractor = nullptr;
    AMediaFormat* format = nullptr;
    AMediaCodec* codec = nullptr;
    bool started = false;

    // The extractor goes before the source it reads from, and a codec is stopped only if its start
    // succeeded.
    ~Decoding() {
        if (codec) {
            if (started) AMediaCodec_stop(codec);
            AMediaCodec_delete(codec);
        }
        if (format) AMediaFormat_delete(format);
        if (extractor) AMediaExtractor_delete(extractor);
        if (source) AMediaDataSource_delete(source);
    }
};

// Appends one buffer as 16-bit samples; odd bytes that do not fill a sample are dropped. A float
// of 0.5 becomes 16383, and 1.5 is clamped to 32767, since converting a value out of range is
// undefined. The copy through memcpy avoids relying on the alignment of `data`.
void appendOutput(const uint8_t* data, size_t size, bool isFloat, std::vector<int16_t>& samples) {
    if (isFloat) {
        const size_t count = size / sizeof(float);
        for (size_t i = 0; i < count; ++i) {
            float value;
            std::memcpy(&value, data + i * sizeof(float), sizeof value);
            if (std::isnan(value)) value = 0.0f;  // a NaN has no integer sample
            samples.push_back(static_cast<int16_t>(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
        }
    } else {
        const size_t count = size / sizeof(int16_t);
        const size_t start = samples.size();
        samples.resize(start + count);
        std::memcpy(samples.data() + start, data, count * sizeof(int16_t));
    }
}

}  // namespace

bool decodeWithMediaCodec(const std::string& bytes, DecodedPcm& out, std::string& error) {
    out = DecodedPcm{};
    Decoding d;
    d.memory.bytes = &bytes;
    d.source = AMediaDataSource_new();
    d.extractor = AMediaExtractor_new();
    if (!d.source || !d.extractor) {
        error = "the media API gave no extractor";
        return false;
    }
    // The callbacks must be in place before the extractor gets the source, as it reads through
    // them to recognise the format.
    AMediaDataSource_setUserdata(d.source, &d.memory);
    AMediaDataSource_setReadAt(d.source, readAt);
    AMediaDataSource_setGetSize(d.source, getSize);
    AMediaDataSource_setClose(d.source, closeSource);
    if (AMediaExtractor_setDataSourceCustom(d.extractor, d.source) != AMEDIA_OK) {
        error = "not a sound file the device can read";
        return false;
    }
    // Points into the chosen track's format, which is therefore kept in `d.format` while the
    // others are deleted at once. A found type also ends the loop, so the first audio track wins.
    const char* mime = nullptr;
    for (size_t track = 0; track < AMediaExtractor_getTrackCount(d.extractor) && !mime; ++track) {
        AMediaFormat* format = AMediaExtractor_getTrackFormat(d.extractor, track);
        const char* trackMime = nullptr;
        if (format && AMediaFormat_getString(format, AMEDIAFORMAT_KEY_MIME, &trackMime) && trackMime &&
            std::strncmp(trackMime, "audio/", 6) == 0) {
            AMediaExtractor_selectTrack(d.extractor, track);
            d.format = format;
            mime = trackMime;
        } else if (format) {
            AMediaFormat_delete(format);
        }
    }
    if (!mime) {
        error = "no audio track";
        return false;
    }
    // Stay 0 when the track does not name them; the decoder may still supply them, and the check
    // after the loop decides.
    int32_t rate = 0, channels = 0;
    AMediaFormat_getInt32(d.format, AMEDIAFORMAT_KEY_SAMPLE_RATE, &rate);
    AMediaFormat_getInt32(d.format, AMEDIAFORMAT_KEY_CHANNEL_COUNT, &channels);
    d.codec = AMediaCodec_createDecoderByType(mime);
    if (!d.codec || AMediaCodec_configure(d.codec, d.format, nullptr, nullptr, 0) != AMEDIA_OK ||
        AMediaCodec_start(d.codec) != AMEDIA_OK) {
        error = std::string("no decoder for ") + mime;
        return false;
    }
    d.started = true;

    // Output is taken as 16-bit until the decoder's format says otherwise.
    bool isFloat = false;
    bool inputDone = false, outputDone = false;
    int idleTurns = 0;
    // Runs until the output ends, not the input: the codec still holds sound after its last packet
    // went in.
    while (!outputDone) {
        bool progressed = false;
        if (!inputDone) {
            const ssize_t index = AMediaCodec_dequeueInputBuffer(d.codec, kTimeoutMicroseconds);
            if (index >= 0) {
                progressed = true;
                size_t capacity = 0;
                uint8_t* buffer = AMediaCodec_getInputBuffer(d.codec, static_cast<size_t>(index), &capacity);
                const ssize_t size = buffer ? AMediaExtractor_readSampleData(d.extractor, buffer, capacity) : -1;
                // No more packets, or no buffer to fill: the dequeued index goes back empty with
                // the end flag, which makes the codec hand out what it still holds.
                if (size < 0) {
                    AMediaCodec_queueInputBuffer(d.codec, static_cast<size_t>(index), 0, 0, 0,
                                                 AMEDIACODEC_BUFFER_FLAG_END_OF_STREAM);
                    inputDone = true;
                } else {
                    // Must be asked before `advance` moves to the next packet. A negative time
                    // becomes 0, as the unsigned cast would turn it into a huge one.
                    const int64_t time = AMediaExtractor_getSampleTime(d.extractor);
                    AMediaCodec_queueInputBuffer(d.codec, static_cast<size_t>(index), 0, static_cast<size_t>(size),
                                                 static_cast<uint64_t>(std::max<int64_t>(time, 0)), 0);
                    AMediaExtractor_advance(d.extractor);
                }
            }
        }
        AMediaCodecBufferInfo info;
        const ssize_t index = AMediaCodec_dequeueOutputBuffer(d.codec, &info, kTimeoutMicroseconds);
        if (index >= 0) {
            progressed = true;
            size_t size = 0;
            uint8_t* buffer = AMediaCodec_getOutputBuffer(d.codec, static_cast<size_t>(index), &size);
            // Copies only a range that lies inside the buffer; an empty one, as can come with the
            // end flag, adds nothing.
            if (buffer && info.size > 0 && static_cast<size_t>(info.offset) + info.size <= size)
                appendOutput(buffer + info.offset, static_cast<size_t>(info.size), isFloat, out.samples);
            // Given back even when nothing was copied, or the codec would run out of output
            // buffers.
            AMediaCodec_releaseOutputBuffer(d.codec, static_cast<size_t>(index), false);
            // Tested after the copy, because the last buffer can carry both samples and the end
            // flag.
            if (info.flags & AMEDIACODEC_BUFFER_FLAG_END_OF_STREAM) outputDone = true;
        } else if (index == AMEDIACODEC_INFO_OUTPUT_FORMAT_CHANGED) {
            // The decoder's own account of what it puts out wins over the track's.
            if (AMediaFormat* format = AMediaCodec_getOutputFormat(d.codec)) {
                int32_t encoding = 0;
                AMediaFormat_getInt32(format, AMEDIAFORMAT_KEY_SAMPLE_RATE, &rate);
                AMediaFormat_getInt32(format, AMEDIAFORMAT_KEY_CHANNEL_COUNT, &channels);
                if (AMediaFormat_getInt32(format, "pcm-encoding", &encoding)) isFloat = encoding == kPcmEncodingFloat;
                AMediaFormat_delete(format);
            }
        } else if (index != AMEDIACODEC_INFO_TRY_AGAIN_LATER && index != AMEDIACODEC_INFO_OUTPUT_BUFFERS_CHANGED) {
            error = "the decoder failed";
            return false;
        }
        // Only a buffer taken from the codec counts as progress; a change of format does not.
        idleTurns = progressed ? 0 : idleTurns + 1;
        if (idleTurns >= kMostIdleTurns) {
            error = "the decoder stalled";
            return false;
        }
    }
    // Without both numbers the samples cannot be split into frames or timed. A track that decodes
    // to no samples still counts as a success.
    if (rate <= 0 || channels <= 0) {
        error = "the decoder gave no sample rate or channel count";
        return false;
    }
    out.sampleRate = rate;
    out.channels = channels;
    return true;
}

}  // namespace engine
