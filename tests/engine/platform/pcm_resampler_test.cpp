// The conversion of decoded sound to the mixer's stereo frames at the output's rate: channel
// layouts, the lengths and the values at known points when the rate goes up or down, the end of
// the sound, and sources it must refuse.
#include "engine/audio/pcm_resampler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::DecodedPcm;
using engine::toStereoAt;

namespace {

// A mono ramp: frame i has the value 10 x i, so that a value read between frames shows where
// it was read.
DecodedPcm ramp(size_t frames, int rate) {
    DecodedPcm pcm{rate, 1, {}};
    for (size_t i = 0; i < frames; ++i) pcm.samples.push_back(static_cast<int16_t>(10 * i));
    return pcm;
}

TEST(PcmResampler, ChannelLayoutsBecomeStereoAtTheSameRate) {
    struct Case {
        std::string name;
        int channels;
        std::vector<int16_t> samples, expected;
    };
    const std::vector<Case> cases = {
        {"mono goes to both sides", 1, {100, -200, 300}, {100, 100, -200, -200, 300, 300}},
        {"stereo passes through", 2, {1, 2, 3, 4}, {1, 2, 3, 4}},
        {"of four channels the first two are kept", 4, {1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 5, 6}},
        {"a partial last frame is ignored", 2, {1, 2, 3}, {1, 2}},
        {"extremes survive", 1, {32767, -32768}, {32767, 32767, -32768, -32768}},
    };
    for (const Case& c : cases) {
        const DecodedPcm source{44100, c.channels, c.samples};
        EXPECT_EQ(toStereoAt(source, 44100), c.expected) << c.name;
    }
}

TEST(PcmResampler, RaisingAndLoweringTheRateKeepTheLengthAndInterpolate) {
    struct Point {
        size_t frame;
        int16_t value;
    };
    struct Case {
        std::string name;
        size_t sourceFrames;
        int sourceRate, targetRate;
        size_t expectedFrames;
        std::vector<Point> points;
    };
    const std::vector<Case> cases = {
        // Step 22050 / 48000 = 0.459375: frame i reads the ramp at 4.59375 x i.
        {"22050 to 48000", 441, 22050, 48000, 960, {{0, 0}, {1, 5}, {2, 9}, {100, 459}, {957, 4396}}},
        {"a tenth of a second at 22050 is one at 48000", 2205, 22050, 48000, 4800, {{0, 0}, {32, 147}}},
        // Step 48000 / 44100 = 1.0884...: frame i reads the ramp at 10.884 x i.
        {"48000 to 44100", 480, 48000, 44100, 441, {{0, 0}, {1, 11}, {9, 98}, {440, 4789}}},
        {"48000 to 24000 takes every other frame", 8, 48000, 24000, 4, {{0, 0}, {1, 20}, {2, 40}, {3, 60}}},
    };
    for (const Case& c : cases) {
        const std::vector<int16_t> out = toStereoAt(ramp(c.sourceFrames, c.sourceRate), c.targetRate);
        ASSERT_EQ(out.size(), 2 * c.expectedFrames) << c.name;
        for (const Point& p : c.points) {
            EXPECT_EQ(out[2 * p.frame], p.value) << c.name << ": left of frame " << p.frame;
            EXPECT_EQ(out[2 * p.frame + 1], p.value) << c.name << ": right of frame " << p.frame;
        }
    }
}

TEST(PcmResampler, TheEndHoldsTheLastFrameInsteadOfRunningPastIt) {
    // 441 frames at 22050 make 960 at 48000; the last one reads the source at 440.54, past its
    // last frame (440, value 4400): continuing the ramp would give 4405.
    const std::vector<int16_t> out = toStereoAt(ramp(441, 22050), 48000);
    ASSERT_EQ(out.size(), 2u * 960);
    EXPECT_EQ(out[2 * 959], 4400);
    for (size_t i = 0; i < out.size(); ++i) ASSERT_LE(out[i], 4400) << "sample " << i << " past the source's end";

    // A single frame stretched: every output frame is that frame.
    const std::vector<int16_t> one = toStereoAt(DecodedPcm{8000, 2, {-7, 9}}, 48000);
    ASSERT_EQ(one.size(), 2u * 6);
    for (size_t i = 0; i < one.size(); i += 2) {
        EXPECT_EQ(one[i], -7);
        EXPECT_EQ(one[i + 1], 9);
    }
    // A sound shorter than one output frame still gives one frame rather than vanishing.
    EXPECT_EQ(toStereoAt(DecodedPcm{48000, 1, {1234}}, 8000), (std::vector<int16_t>{1234, 1234}));
}

TEST(PcmResampler, EmptyOrInvalidSourcesGiveNothing) {
    struct Case {
        std::string name;
        int sourceRate, channels;
        std::vector<int16_t> samples;
        int targetRate;
    };
    const std::vector<Case> cases = {
        {"no samples", 44100, 2, {}, 48000},
        {"less than a frame", 44100, 2, {5}, 48000},
        {"no source rate", 0, 1, {1, 2}, 48000},
        {"a negative source rate", -44100, 1, {1, 2}, 48000},
        {"no channels", 44100, 0, {1, 2}, 48000},
        {"negative channels", 44100, -2, {1, 2}, 48000},
        {"no target rate", 44100, 1, {1, 2}, 0},
        {"a negative target rate", 44100, 1, {1, 2}, -48000},
    };
    for (const Case& c : cases) {
        const DecodedPcm source{c.sourceRate, c.channels, c.samples};
        EXPECT_TRUE(toStereoAt(source, c.targetRate).empty()) << c.name;
    }
}

}  // namespace
