// The audio engine driving the mixing sound output as a device's callback would hear it: a
// stand-in decoder gives the PCM of each file of an in-memory pack, no stream is opened, and the
// test asks the mixer for the buffers the device would ask for. The engine's calls (effects with
// gain and pan, the effects volume, stop, music with its volume, pause and resume) are seen as
// samples, and a file the decoder refuses is logged by name with the decoder's reason.
#include "engine/audio/mixing_sound_output.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "audio_on_output_test.h"

using engine::DecodedPcm;
using engine::Log;

namespace {

constexpr int kDeviceRate = 48000;

// A mixing output without a device: `decode` looks the file's bytes up in a table.
class StandInDeviceOutput : public engine::MixingSoundOutput {
public:
    explicit StandInDeviceOutput(std::map<std::string, DecodedPcm> decoded) : decoded_(std::move(decoded)) {
        mixer().setOutputRate(kDeviceRate);
    }
    bool open() override { return true; }
    void close() override { mixer().clear(); }

protected:
    bool decode(const std::string& bytes, DecodedPcm& pcm, std::string& error) override {
        auto it = decoded_.find(bytes);
        if (it == decoded_.end()) {
            error = "no MPEG frame found";
            return false;
        }
        pcm = it->second;
        return true;
    }

private:
    std::map<std::string, DecodedPcm> decoded_;
};

// A constant mono level, `frames` long at `rate`.
DecodedPcm level(float value, size_t frames, int rate) {
    return DecodedPcm{rate, 1, std::vector<int16_t>(frames, static_cast<int16_t>(value * 32768.0f))};
}

class MixingSoundOutputTest : public platform_test::AudioOnOutputTest {
protected:
    void SetUp() override {
        // The tap is 10 ms at 24000 Hz: 480 frames once resampled to the device's rate.
        auto owned = std::make_unique<StandInDeviceOutput>(std::map<std::string, DecodedPcm>{
            {"tap", level(0.5f, 240, 24000)},
            {"loop", level(0.25f, 100, kDeviceRate)},
            {"music", level(0.5f, 4410, 44100)},
        });
        output = owned.get();
        useOutput(std::move(owned), {{"tap.mp3", "tap"}, {"loop.mp3", "loop"}, {"OtherView.mp3", "music"},
                                     {"broken.mp3", "garbage"}});
    }

    // The next buffer the device would play.
    std::vector<float> buffer(int frames) {
        std::vector<float> out(2 * static_cast<size_t>(frames));
        EXPECT_TRUE(output->mixer().mix(out.data(), frames));
        return out;
    }
    // Every frame of `out` from `first` to `last` (exclusive) is (left, right).
    static void expectLevel(const std::vector<float>& out, size_t first, size_t last, float left, float right,
                            const std::string& what) {
        for (size_t frame = first; frame < last; ++frame) {
            ASSERT_NEAR(out[2 * frame], left, 1e-4f) << what << ": left of frame " << frame;
            ASSERT_NEAR(out[2 * frame + 1], right, 1e-4f) << what << ": right of frame " << frame;
        }
    }

    StandInDeviceOutput* output = nullptr;  // owned by the engine
};

TEST_F(MixingSoundOutputTest, AnEffectIsHeardAtItsGainForItsLengthAndThenEnds) {
    const unsigned id = audio.playEffect("tap.mp3", false, 1.0f, 0.0f, 0.5f);
    ASSERT_NE(id, 0u);
    const std::vector<float> out = buffer(512);
    expectLevel(out, 0, 480, 0.25f, 0.25f, "the tap at gain 0.5");
    expectLevel(out, 480, 512, 0.0f, 0.0f, "after the tap");
    EXPECT_FALSE(audio.isEffectPlaying(id)) << "the tap was played out but is still live";
}

TEST_F(MixingSoundOutputTest, PanEffectsVolumeAndStopReachTheSamples) {
    const unsigned looped = audio.playEffect("loop.mp3", true, 1.0f, -1.0f, 1.0f);
    ASSERT_NE(looped, 0u);
    expectLevel(buffer(256), 0, 256, 0.25f, 0.0f, "panned left, looped past its 100 frames");

    audio.setEffectsVolume(0.5f);
    expectLevel(buffer(64), 0, 64, 0.125f, 0.0f, "at half the effects volume");

    audio.pauseEffect(looped);
    expectLevel(buffer(64), 0, 64, 0.0f, 0.0f, "paused");
    EXPECT_TRUE(audio.isEffectPlaying(looped));
    audio.resumeEffect(looped);
    expectLevel(buffer(64), 0, 64, 0.125f, 0.0f, "resumed");

    const unsigned tap = audio.playEffect("tap.mp3", false, 1.0f, 1.0f, 1.0f);
    ASSERT_NE(tap, 0u);
    expectLevel(buffer(16), 0, 16, 0.125f, 0.25f, "the loop on the left and the tap on the right");

    audio.stopEffect(looped);
    expectLevel(buffer(16), 0, 16, 0.0f, 0.25f, "the loop stopped, the tap goes on");
    audio.stopAllEffects();
    expectLevel(buffer(16), 0, 16, 0.0f, 0.0f, "every effect stopped");
}

TEST_F(MixingSoundOutputTest, TheMusicPlaysAtTheMusicVolumeAndPausesAndStops) {
    audio.setBackgroundMusicVolume(0.12f);
    audio.playBackgroundMusic("OtherView.mp3", true);
    ASSERT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_NEAR(output->musicSeconds(), 0.1, 1e-6) << "a tenth of a second at 44100 Hz";
    expectLevel(buffer(128), 0, 128, 0.06f, 0.06f, "the music at 0.12");

    audio.pauseBackgroundMusic();
    expectLevel(buffer(128), 0, 128, 0.0f, 0.0f, "paused music");
    audio.resumeBackgroundMusic();
    audio.setBackgroundMusicVolume(1.0f);
    expectLevel(buffer(128), 0, 128, 0.5f, 0.5f, "resumed at full volume");

    audio.stopBackgroundMusic();
    EXPECT_FALSE(output->isMusicPlaying());
    expectLevel(buffer(128), 0, 128, 0.0f, 0.0f, "stopped music");
}

TEST_F(MixingSoundOutputTest, AFileTheDecoderRefusesIsLoggedByNameAndPlaysNothing) {
    EXPECT_EQ(audio.playEffect("broken.mp3"), 0u);
    EXPECT_TRUE(Log::contains("broken.mp3")) << "the refused file is not named in the log";
    EXPECT_TRUE(Log::contains("no MPEG frame found")) << "the decoder's reason is not in the log";
    audio.playBackgroundMusic("broken.mp3", true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    expectLevel(buffer(32), 0, 32, 0.0f, 0.0f, "nothing plays");

    // A sound of another output is refused with a reason rather than played.
    class Foreign : public engine::LoadedSound {
        double seconds() const override { return 1.0; }
    };
    output->setChannelCount(1);
    EXPECT_FALSE(output->play(0, std::make_shared<Foreign>(), false, 0.0f, 1.0f));
    EXPECT_EQ(output->lastError(), "not a sound of this output");
    EXPECT_FALSE(output->playMusic(true)) << "no music was loaded";
    EXPECT_EQ(output->lastError(), "no music loaded");
}

TEST_F(MixingSoundOutputTest, ClosingTheEngineSilencesTheOutput) {
    audio.playEffect("loop.mp3", true);
    audio.playBackgroundMusic("OtherView.mp3", true);
    expectLevel(buffer(8), 0, 8, 0.75f, 0.75f, "loop and music together");
    audio.close();
    EXPECT_EQ(output->channelCount(), 0);
    expectLevel(buffer(8), 0, 8, 0.0f, 0.0f, "after close");
}

}  // namespace
