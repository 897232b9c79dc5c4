// MP3 files decoded with libmpg123 from their bytes in memory, to 16-bit stereo PCM at the file's
// own rate (a mono file plays on both sides). The encoder's delay and padding, which the encoder
// records in the file's first frame, are cut: a sound lasts exactly what was encoded.
//
// Effects are decoded whole (`decodeMp3`). Music is decoded while it plays (`Mp3Stream`): its
// length is known at once, its frames arrive from a thread of its own, so that starting a minute
// of music costs the game's thread no more than reading its header. The thread keeps ahead of
// the playing by a lead of two seconds that grows at twice the pace of the music, rather than
// decoding everything at once: a short run spends nothing on music it never plays.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/audio/pcm_mixer.h"
#include "engine/audio/pcm_resampler.h"

namespace engine {

struct Mp3Reader;

// Decodes all of `bytes`; false with `error` when they are not MP3 or hold no sound.
bool decodeMp3(const std::string& bytes, DecodedPcm& out, std::string& error);

class Mp3Stream {
public:
    // Reads the file's header and starts decoding `bytes` into `sound()`; null with `error` when
    // they are not MP3 or hold no sound.
    static std::unique_ptr<Mp3Stream> start(std::string bytes, std::string& error);
    // Stops the decoding (the sound then ends at what was decoded) and waits for its thread,
    // which is waiting or at most one block of frames away from noticing.
    ~Mp3Stream();
    Mp3Stream(const Mp3Stream&) = delete;
    Mp3Stream& operator=(const Mp3Stream&) = delete;

    // The whole music's length from the start; its frames are written as they are decoded.
    std::shared_ptr<const PcmSound> sound() const { return sound_; }

private:
    Mp3Stream(std::unique_ptr<Mp3Reader> reader, std::shared_ptr<PcmSound> sound);
    void run();

    std::unique_ptr<Mp3Reader> reader_;
    std::shared_ptr<PcmSound> sound_;
    std::mutex mutex_;
    std::condition_variable stopped_;
    bool stop_ = false;  // guarded by mutex_
    std::thread thread_;
};

}  // namespace engine
