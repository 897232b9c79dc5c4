// Decoding a compressed sound file (MP3) held in memory into 16-bit PCM, through the NDK's media
// API (AMediaExtractor finds the audio track, AMediaCodec decodes it). Android 9 (API 28) and
// later: the extractor reads the bytes through a custom data source. The resampling to the
// output's rate (pcm_resampler.h) is built on every platform.
//
// Built only for Android.
#pragma once

#include <string>

#include "engine/audio/pcm_resampler.h"

namespace engine {

// Decodes all of `bytes`; false with `error` when no audio track is found or the codec fails.
bool decodeWithMediaCodec(const std::string& bytes, DecodedPcm& out, std::string& error);

}  // namespace engine
