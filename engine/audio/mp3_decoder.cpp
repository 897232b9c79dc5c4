#include "engine/audio/mp3_decoder.h"

#include <mpg123.h>
#include <sys/types.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <mutex>
#include <utility>

namespace engine {

// A decoder reading a file's bytes from memory. mpg123 reads through the two call-backs below:
// with a reader that can seek, it finds the encoder's delay and padding and cuts them.
struct Mp3Reader {
    std::string bytes;
    size_t position = 0;
    mpg123_handle* handle = nullptr;
    int rate = 0;

    ~Mp3Reader() {
        if (handle) mpg123_delete(handle);
    }

    static mpg123_ssize_t read(void* self, void* buffer, size_t count) {
        auto* decoder = static_cast<Mp3Reader*>(self);
        const size_t taken = std::min(count, decoder->bytes.size() - decoder->position);
        std::memcpy(buffer, decoder->bytes.data() + decoder->position, taken);
        decoder->position += taken;
        return static_cast<mpg123_ssize_t>(taken);
    }

    static off_t seek(void* self, off_t offset, int whence) {
        auto* decoder = static_cast<Mp3Reader*>(self);
        const off_t size = static_cast<off_t>(decoder->bytes.size());
        const off_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<off_t>(decoder->position) : size;
        const off_t target = base + offset;
        if (target < 0 || target > size) return -1;
        decoder->position = static_cast<size_t>(target);
        return target;
    }

    // Opens the bytes for 16-bit stereo at the file's rate; false with `error` when they are not MP3.
    bool open(std::string& error) {
        static std::once_flag initialised;
        std::call_once(initialised, [] { mpg123_init(); });
        int status = MPG123_OK;
        handle = mpg123_new(nullptr, &status);
        if (!handle) {
            error = std::string("the MP3 decoder cannot start: ") + mpg123_plain_strerror(status);
            return false;
        }
        mpg123_param(handle, MPG123_FLAGS, MPG123_QUIET | MPG123_GAPLESS | MPG123_FORCE_STEREO, 0.0);
        mpg123_format_none(handle);
        const long* rates = nullptr;
        size_t rateCount = 0;
        mpg123_rates(&rates, &rateCount);
        for (size_t i = 0; i < rateCount; ++i)
            mpg123_format(handle, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
        long fileRate = 0;
        int channels = 0, encoding = 0;
        if (mpg123_replace_reader_handle(handle, read, seek, nullptr) != MPG123_OK ||
            mpg123_open_handle(handle, this) != MPG123_OK ||
            mpg123_getformat(handle, &fileRate, &channels, &encoding) != MPG123_OK || fileRate <= 0) {
            error = std::string("not an MP3 file: ") + mpg123_strerror(handle);
            return false;
        }
        rate = static_cast<int>(fileRate);
        return true;
    }

    // The length in frames, from the file's header or, without one, from a scan of its frames.
    off_t length() {
        long accurate = 0;
        if (mpg123_getstate(handle, MPG123_ACCURATE, &accurate, nullptr) != MPG123_OK || !accurate) mpg123_scan(handle);
        return mpg123_length(handle);
    }

    // Decodes up to `frames` frames into `out`; the frames decoded, and whether the file goes on.
    size_t decode(int16_t* out, size_t frames, bool& more) {
        size_t bytesDone = 0;
        const int status = mpg123_read(handle, out, frames * 4, &bytesDone);
        more = status == MPG123_OK || status == MPG123_NEW_FORMAT;
        return bytesDone / 4;
    }
};

bool decodeMp3(const std::string& bytes, DecodedPcm& out, std::string& error) {
    Mp3Reader decoder;
    decoder.bytes = bytes;
    if (!decoder.open(error)) return false;
    const off_t length = decoder.length();
    std::vector<int16_t> samples(2 * static_cast<size_t>(std::max<off_t>(length, 0)));
    constexpr size_t kBlock = 4096;
    size_t frames = 0;
    for (bool more = true; more;) {
        if (samples.size() < 2 * (frames + kBlock)) samples.resize(2 * (frames + kBlock));
        frames += decoder.decode(samples.data() + 2 * frames, kBlock, more);
    }
    samples.resize(2 * frames);
    if (frames == 0) {
        error = "the MP3 file holds no sound";
        return false;
    }
    out.sampleRate = decoder.rate;
    out.channels = 2;
    out.samples = std::move(samples);
    return true;
}

std::unique_ptr<Mp3Stream> Mp3Stream::start(std::string bytes, std::string& error) {
    auto decoder = std::make_unique<Mp3Reader>();
    decoder->bytes = std::move(bytes);
    if (!decoder->open(error)) return nullptr;
    const off_t length = decoder->length();
    if (length <= 0) {
        error = "the MP3 file holds no sound";
        return nullptr;
    }
    auto sound = PcmSound::toBeWritten(static_cast<size_t>(length), decoder->rate);
    return std::unique_ptr<Mp3Stream>(new Mp3Stream(std::move(decoder), std::move(sound)));
}

Mp3Stream::Mp3Stream(std::unique_ptr<Mp3Reader> reader, std::shared_ptr<PcmSound> sound)
    : reader_(std::move(reader)), sound_(std::move(sound)), thread_([this] { run(); }) {}

Mp3Stream::~Mp3Stream() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    stopped_.notify_one();
    thread_.join();
}

void Mp3Stream::run() {
    // Blocks of a tenth of a second at 44.1 kHz: the first is playable within a fraction of a
    // millisecond, and a stop is noticed as soon.
    constexpr size_t kBlock = 4096;
    constexpr double kLeadSeconds = 2.0;
    constexpr double kPace = 2.0;  // seconds of music decoded for every second that passes
    const auto started = std::chrono::steady_clock::now();
    const double rate = sound_->sampleRate();
    std::unique_lock<std::mutex> lock(mutex_);
    for (bool more = true; more && !stop_;) {
        const double passed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        const double allowed = (kLeadSeconds + kPace * passed) * rate;
        if (static_cast<double>(sound_->writtenFrames()) >= allowed) {
            // Far enough ahead: wait until the lead has grown by a block (or a stop).
            const double wait = (static_cast<double>(sound_->writtenFrames()) - allowed + kBlock) / (kPace * rate);
            stopped_.wait_for(lock, std::chrono::duration<double>(wait), [this] { return stop_; });
            continue;
        }
        const size_t room = std::min(kBlock, sound_->writableFrames());
        if (room == 0) break;
        lock.unlock();
        sound_->commit(reader_->decode(sound_->writable(), room, more));
        lock.lock();
    }
    // A file shorter than its header said (or a stop) ends the music at what was decoded.
    sound_->finish();
}

}  // namespace engine
