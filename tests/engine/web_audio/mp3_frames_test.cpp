// The MP3 length reader against frames written here, and against the pack's own sounds.
#include "engine/audio/web/mp3_frames.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace engine {
namespace {

// A Layer III frame of `bytes` bytes: the header, then zeros (no CRC).
struct FrameSpec {
    uint8_t versionBits;  // 3: MPEG-1, 2: MPEG-2, 0: MPEG-2.5
    uint8_t bitRateIndex;
    uint8_t rateIndex;
    bool padding;
    bool mono;
    int bytes;
};

std::string frame(const FrameSpec& spec, const std::string& body = {}) {
    std::string data(std::size_t(spec.bytes), '\0');
    data[0] = char(0xFF);
    data[1] = char(0xE0 | (spec.versionBits << 3) | (1 << 1) | 1);
    data[2] = char((spec.bitRateIndex << 4) | (spec.rateIndex << 2) | (spec.padding ? 2 : 0));
    data[3] = char(spec.mono ? 0xC0 : 0x00);
    data.replace(4, body.size(), body);
    return data;
}

std::string frames(const FrameSpec& spec, int count) {
    std::string data;
    for (int i = 0; i < count; ++i) data += frame(spec);
    return data;
}

// MPEG-1 128 kbit/s 44.1 kHz stereo: 144000 x 128 / 44100 = 417 bytes.
constexpr FrameSpec kMpeg1{3, 9, 0, false, false, 417};

// An Info table frame (mono MPEG-1: the table follows 17 bytes of side information) with the
// given LAME tag delay and padding.
std::string infoFrame(int delay, int padding, bool lameTag = true) {
    FrameSpec spec{3, 9, 0, false, true, 417};
    std::string body(17, '\0');
    body += "Info";
    body += std::string("\0\0\0\x0F", 4);   // frames, bytes, seek table and quality follow
    body += std::string(4 + 4 + 100 + 4, '\0');
    if (lameTag) {
        std::string tag = "LAME3.100";
        tag += std::string(12, '\0');
        const uint32_t gap = (uint32_t(delay) << 12) | uint32_t(padding);
        tag += char(gap >> 16);
        tag += char((gap >> 8) & 0xFF);
        tag += char(gap & 0xFF);
        body += tag;
    }
    return frame(spec, body);
}

TEST(Mp3Frames, CountsWholeFramesAndTheirSamples) {
    struct Case {
        const char* what;
        FrameSpec spec;
        int count;
        int samplesPerFrame;
        int sampleRate;
    };
    const Case cases[] = {
        {"MPEG-1 44.1 kHz", kMpeg1, 10, 1152, 44100},
        {"MPEG-1 48 kHz, padded", {3, 9, 1, true, false, 384 + 1}, 7, 1152, 48000},
        {"MPEG-2 22.05 kHz mono", {2, 8, 0, false, true, 72000 * 64 / 22050}, 12, 576, 22050},
        {"MPEG-2.5 8 kHz", {0, 2, 2, false, false, 72000 * 16 / 8000}, 5, 576, 8000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Mp3Frames found = scanMp3Frames(frames(c.spec, c.count));
        EXPECT_EQ(found.frames, c.count);
        EXPECT_EQ(found.samplesPerFrame, c.samplesPerFrame);
        EXPECT_EQ(found.sampleRate, c.sampleRate);
        EXPECT_DOUBLE_EQ(found.seconds(), double(c.count) * c.samplesPerFrame / c.sampleRate);
    }
}

TEST(Mp3Frames, TheEncodersTableIsNoSoundAndItsDelayAndPaddingComeOff) {
    const Mp3Frames tagged = scanMp3Frames(infoFrame(576, 1000) + frames(kMpeg1, 78));
    EXPECT_EQ(tagged.frames, 78);
    EXPECT_EQ(tagged.delay, 576);
    EXPECT_EQ(tagged.padding, 1000);
    EXPECT_DOUBLE_EQ(tagged.seconds(), (78.0 * 1152 - 576 - 1000) / 44100);

    // A table without a LAME tag: the frame is still not sound, and nothing else comes off.
    const Mp3Frames untagged = scanMp3Frames(infoFrame(0, 0, false) + frames(kMpeg1, 4));
    EXPECT_EQ(untagged.frames, 4);
    EXPECT_EQ(untagged.delay + untagged.padding, 0);
}

TEST(Mp3Frames, SkipsAnId3TagAndStopsAtTheLastWholeFrame) {
    std::string tag = "ID3";
    tag += std::string("\x04\x00\x00", 3);
    // 300 bytes as four 7-bit bytes: 2 x 128 + 44.
    tag += std::string("\x00\x00\x02\x2C", 4);
    tag += std::string(300, 'x');
    std::string data = tag + frames(kMpeg1, 6);
    data += frame(kMpeg1).substr(0, 200);  // a cut-off frame
    EXPECT_EQ(scanMp3Frames(data).frames, 6);
    // Junk after the frames (an ID3v1 tag) ends the walk.
    EXPECT_EQ(scanMp3Frames(frames(kMpeg1, 3) + "TAG" + std::string(125, ' ')).frames, 3);
}

TEST(Mp3Frames, AnythingElseHasNoLength) {
    const std::string notMp3[] = {"", "RIFF....WAVEfmt ", std::string(1000, '\xFF'),
                                  // Layer I, and a free-format Layer III frame, are not read
                                  std::string("\xFF\xFF\x90\x00", 4) + std::string(500, '\0'),
                                  std::string("\xFF\xFB\x00\x00", 4) + std::string(500, '\0')};
    for (const std::string& bytes : notMp3) {
        const Mp3Frames found = scanMp3Frames(bytes);
        EXPECT_EQ(found.frames, 0);
        EXPECT_EQ(found.seconds(), 0.0);
    }
}

TEST(Mp3Frames, EverySoundOfThePackHasALengthWithinItsFrames) {
    int sounds = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(GAME_ASSET_DIR)) {
        if (entry.path().extension() != ".mp3") continue;
        SCOPED_TRACE(entry.path().string());
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        const Mp3Frames found = scanMp3Frames(bytes.str());
        ASSERT_GT(found.frames, 0);
        EXPECT_GT(found.seconds(), 0.0);
        EXPECT_LE(found.seconds(), double(found.frames) * found.samplesPerFrame / found.sampleRate);
        ++sounds;
    }
    EXPECT_GT(sounds, 0);
}

}  // namespace
}  // namespace engine
