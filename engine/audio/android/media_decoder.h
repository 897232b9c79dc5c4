// Decoding a compressed sound file (MP3) held in memory into 16-bit PCM, through the NDK's media
// API (AMediaExtractor finds the audio track, AMediaCodec decodes it). Android 9 (API 28) and
// later: the extractor reads the bytes through a custom data source.
//
// Built only for Android.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct DecodedPcm {
    int sampleRate = 0;
    int channels = 0;
    std::vector<int16_t> samples;  // interleaved, `channels` a frame
};

// Decodes all of `bytes`; false with `error` when no audio track is found or the codec fails.
bool decodeWithMediaCodec(const std::string& bytes, DecodedPcm& out, std::string& error);

// The same sound as stereo frames at `sampleRate` (linear interpolation), ready to mix.
std::vector<int16_t> toStereoAt(const DecodedPcm& pcm, int sampleRate);

}  // namespace engine
