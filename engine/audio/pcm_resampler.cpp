/*
 * Converts interleaved PCM of any channel count to stereo at a requested rate, working out the
 * output length first and then blending the two source frames around each output position.
 */
#include "engine/audio/pcm_resampler.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::vector<int16_t> toStereoAt(const DecodedPcm& pcm, int sampleRate) {
    std::vector<int16_t> stereo;
    if (pcm.sampleRate <= 0 || pcm.channels <= 0 || sampleRate <= 0) return stereo;
    const size_t channels = static_cast<size_t>(pcm.channels);
    const size_t frames = pcm.samples.size() / channels;
    if (frames == 0) return stereo;
    const double length = std::floor(static_cast<double>(frames) * sampleRate / pcm.sampleRate);
    // Three frames from 22050 to 48000 make 6.53, so 6; one frame from 48000 to 22050 makes 0.46,
    // raised to 1.
    const size_t outFrames = std::max<size_t>(1, static_cast<size_t>(length));
    stereo.resize(outFrames * 2);
    const double step = static_cast<double>(pcm.sampleRate) / sampleRate;
    const size_t lastFrame = frames - 1;
    auto sample = [&](size_t frame, size_t channel) {
        // For mono, channel 1 falls back to channel 0.
        return static_cast<double>(pcm.samples[frame * channels + std::min(channel, channels - 1)]);
    };
    for (size_t i = 0; i < outFrames; ++i) {
        const double position = static_cast<double>(i) * step;
        const size_t first = std::min(static_cast<size_t>(position), lastFrame);
        // Three frames at double rate end at position 2.5, where both indices are 2 and the last
        // frame is repeated.
        const size_t second = std::min(first + 1, lastFrame);
        // Past the last frame the weight stays within [0, 1]: the last frame is held.
        const double t = std::clamp(position - static_cast<double>(first), 0.0, 1.0);
        for (size_t channel = 0; channel < 2; ++channel) {
            const double value = sample(first, channel) * (1.0 - t) + sample(second, channel) * t;
            stereo[i * 2 + channel] = static_cast<int16_t>(std::lround(std::clamp(value, -32768.0, 32767.0)));
        }
    }
    return stereo;
}

}  // namespace engine
