// The desktop's MP3 decoding (libmpg123) on the pack's own sounds: every sound lasts what the
// pack's manifest says, to the frame where the manifest counts MP3 frames (the encoder's delay
// and padding cut); music decoded while it plays gives the same samples as a whole decode, stays
// a bounded lead ahead, and ends at what was decoded when its file is cut short; bytes that are
// not MP3 are refused with a reason.
#include "engine/audio/mp3_decoder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "test_files.h"

using engine::DecodedPcm;
using engine::Mp3Stream;

namespace {

constexpr size_t kMp3FrameSamples = 1152;

std::string packFile(const std::string& name) { return platform_test::readWholeFile(std::string(GAME_ASSET_DIR "/") + name); }

struct ManifestSound {
    std::string file;
    double seconds = 0.0;
    size_t mp3Frames = 0;  // 0 where the manifest does not count them
};

// The rows of the manifest's sound and music tables.
std::vector<ManifestSound> manifestSounds() {
    std::ifstream manifest(GAME_SOURCE_DIR "/docs/assets.md");
    const std::regex row(R"(^\| `([^`]+\.mp3)` \| ([0-9.]+) \|(.*)$)");
    const std::regex frames(R"(([0-9]+) MP3 frames)");
    std::vector<ManifestSound> sounds;
    for (std::string line; std::getline(manifest, line);) {
        std::smatch match;
        if (!std::regex_match(line, match, row)) continue;
        ManifestSound sound{match[1], std::stod(match[2])};
        std::smatch counted;
        const std::string rest = match[3];
        if (std::regex_search(rest, counted, frames)) sound.mp3Frames = std::stoul(counted[1]);
        sounds.push_back(sound);
    }
    return sounds;
}

// Waits, up to a generous bound, until the stream has written every frame of its sound.
bool waitUntilWritten(const Mp3Stream& stream) {
    for (int i = 0; i < 500; ++i) {
        if (stream.sound()->writtenFrames() == stream.sound()->frameCount()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(Mp3Decoder, EveryPackSoundLastsWhatTheManifestSays) {
    const auto sounds = manifestSounds();
    ASSERT_GE(sounds.size(), 20u) << "the manifest's sound tables were not found";
    for (const ManifestSound& sound : sounds) {
        SCOPED_TRACE(sound.file);
        DecodedPcm pcm;
        std::string error;
        ASSERT_TRUE(engine::decodeMp3(packFile(sound.file), pcm, error)) << error;
        EXPECT_EQ(pcm.channels, 2) << "a mono file plays on both sides";
        ASSERT_EQ(pcm.sampleRate, 44100);
        const size_t frames = pcm.samples.size() / 2;
        EXPECT_NEAR(static_cast<double>(frames) / pcm.sampleRate, sound.seconds, 0.006);
        if (sound.mp3Frames) {
            EXPECT_EQ(frames, sound.mp3Frames * kMp3FrameSamples) << "the delay and padding are not cut";
        }
    }
}

TEST(Mp3Decoder, MusicDecodedWhileItPlaysIsTheWholeDecode) {
    for (const char* file : {"title.mp3", "tap.mp3"}) {
        SCOPED_TRACE(file);
        DecodedPcm whole;
        std::string error;
        ASSERT_TRUE(engine::decodeMp3(packFile(file), whole, error)) << error;
        auto stream = Mp3Stream::start(packFile(file), error);
        ASSERT_NE(stream, nullptr) << error;
        EXPECT_EQ(stream->sound()->frameCount(), whole.samples.size() / 2) << "the length is known at the start";
        ASSERT_TRUE(waitUntilWritten(*stream));
        EXPECT_EQ(stream->sound()->sampleRate(), whole.sampleRate);
        const int16_t* written = stream->sound()->samples();
        EXPECT_TRUE(std::equal(whole.samples.begin(), whole.samples.end(), written));
    }
}

TEST(Mp3Decoder, LongMusicIsDecodedALeadAheadAndStopsWhenLetGo) {
    const auto started = std::chrono::steady_clock::now();
    std::string error;
    auto stream = Mp3Stream::start(packFile("OtherView.mp3"), error);
    ASSERT_NE(stream, nullptr) << error;
    auto sound = stream->sound();
    EXPECT_EQ(sound->frameCount(), 2205 * kMp3FrameSamples) << "the whole tune's length, from its header";
    for (int i = 0; i < 200 && sound->writtenFrames() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const double passed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const size_t written = sound->writtenFrames();
    EXPECT_GT(written, 0u);
    // Two seconds ahead, growing at twice the pace of the music, and a block of slack.
    EXPECT_LE(static_cast<double>(written), (2.0 + 2.0 * passed) * 44100 + 4096) << "decoded far ahead of the playing";

    stream.reset();
    EXPECT_EQ(sound->frameCount(), sound->writtenFrames()) << "a stopped decode ends the sound at what was decoded";
    EXPECT_LT(sound->frameCount(), 2205 * kMp3FrameSamples);
}

TEST(Mp3Decoder, AFileCutShortEndsWhereItsFramesEnd) {
    const std::string full = packFile("title.mp3");
    const std::string cut = full.substr(0, full.size() / 2);
    DecodedPcm whole, part;
    std::string error;
    ASSERT_TRUE(engine::decodeMp3(full, whole, error)) << error;
    ASSERT_TRUE(engine::decodeMp3(cut, part, error)) << error;
    EXPECT_GT(part.samples.size(), 0u);
    EXPECT_LT(part.samples.size(), whole.samples.size());

    // Streamed, the header promises the whole length; the sound ends at what the frames gave, so
    // that nothing waits for the rest.
    auto stream = Mp3Stream::start(cut, error);
    ASSERT_NE(stream, nullptr) << error;
    ASSERT_TRUE(waitUntilWritten(*stream));
    EXPECT_LT(stream->sound()->frameCount(), whole.samples.size() / 2);
    EXPECT_GT(stream->sound()->frameCount(), 0u);
}

TEST(Mp3Decoder, BytesThatAreNotMp3AreRefusedWithAReason) {
    const std::string wav = platform_test::toneWav(40);
    for (const std::string& bytes : {std::string(), std::string("not a sound at all, only words"), wav}) {
        SCOPED_TRACE(bytes.substr(0, 8));
        DecodedPcm pcm;
        std::string error;
        EXPECT_FALSE(engine::decodeMp3(bytes, pcm, error));
        EXPECT_FALSE(error.empty());
        error.clear();
        EXPECT_EQ(Mp3Stream::start(bytes, error), nullptr);
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
