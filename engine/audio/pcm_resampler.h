// Decoded sound as a decoder gives it (any rate, any channel count, 16-bit samples) and its
// conversion to what the mixer plays: stereo frames at the output's rate.
//
// Plain computation, no device and no thread of its own: usable and tested on every platform.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// A whole sound decoded to 16-bit PCM.
struct DecodedPcm {
    int sampleRate = 0;
    int channels = 0;
    std::vector<int16_t> samples;  // interleaved, `channels` a frame; a partial last frame is ignored
};

// The same sound as interleaved stereo frames at `sampleRate`, by linear interpolation between
// neighbouring frames. A mono sound goes to both sides; of more than two channels the first two
// are kept. The result lasts as long as the source: floor(frames x sampleRate / source rate)
// frames, at least one for a non-empty source; output frame i takes the source at position
// i x (source rate / sampleRate), and the end holds the last source frame (nothing is invented
// past it). Empty when the source has no frame or a rate or channel count is not positive.
std::vector<int16_t> toStereoAt(const DecodedPcm& pcm, int sampleRate);

}  // namespace engine
