#include "engine/audio/audio_engine.h"
#include "engine/audio/sound_output.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <set>
#include <thread>

#include "engine/audio/mixing_sound_output.h"
#include "engine/base/log.h"
#include "engine/platform/file_utils.h"
#include "test_files.h"

using engine::AudioEngine;
using engine::EffectState;
using engine::FileUtils;
using engine::Log;

namespace {

constexpr float kVolumeStep = 1.0f / 128;  // an output may keep volumes in steps this fine

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        FileUtils::instance().setAssetRoot(dir.path());
        FileUtils::instance().setSearchPaths({});
        dir.write("short.wav", platform_test::toneWav(40));
        dir.write("tap.wav", platform_test::toneWav(20));
        // The explicit length of 24 (4 + 4 + 4 + 12) keeps the zero bytes inside the literal;
        // without it the string would end at the first of them.
        dir.write("garbage.wav", std::string("RIFF\x10\0\0\0WAVEjunkjunkjunk", 24));
        dir.write("empty.mp3", "");
        dir.write("tone.mp3", platform_test::readWholeFile(GAME_SOURCE_DIR "/tests/engine/platform/data/tone.mp3"));
        AudioEngine& audio = AudioEngine::instance();
        audio.close();  // forgets sounds cached from another test's directory
        audio.open();
        audio.setEffectsVolume(1.0f);
        audio.setBackgroundMusicVolume(1.0f);
        // Setting the volumes is itself recorded as calls, so the record is cleared after them and
        // each test starts from an empty one.
        audio.clearRecord();
        Log::clearCaptured();
    }
    void TearDown() override {
        AudioEngine::instance().stopAllEffects();
        AudioEngine::instance().stopBackgroundMusic();
        // The instance outlives the test, and a virtual clock left on would keep sounds in later
        // tests from ending in real time.
        AudioEngine::instance().setVirtualClock(false);
    }

    // The result points into the given state, so it is valid only as long as that state. Passing
    // audio.state() directly works just for use within the same expression. Null means that the id
    // is no longer live.
    static const EffectState* liveEffect(const engine::AudioState& state, unsigned id) {
        for (const EffectState& effect : state.effects)
            if (effect.id == id) return &effect;
        return nullptr;
    }

    // Waits (up to a generous bound) until `id` has stopped on its own; false if it never does.
    static bool waitUntilFinished(unsigned id) {
        // 300 polls of 10 ms give about 3 seconds, far beyond the 40 ms sounds used here.
        for (int i = 0; i < 300; ++i) {
            if (!AudioEngine::instance().isEffectPlaying(id)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    // The loudest sample the device gets from the output's next buffers, as the output mixes
    // them: buffer after buffer until one reaches `enough` (music still being decoded, or
    // starting soft, is waited for), up to a generous bound. `enough` 0 takes one buffer.
    float loudestHeard(float enough = 0.05f) {
        auto& output = dynamic_cast<engine::MixingSoundOutput&>(audio.output());
        std::vector<float> buffer(2 * 1024);
        float loudest = 0.0f;
        for (int i = 0; i < 200; ++i) {
            if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            if (!output.mixer().mix(buffer.data(), 1024)) continue;  // the device's thread held it
            for (float sample : buffer) loudest = std::max(loudest, std::fabs(sample));
            if (loudest >= enough) break;
        }
        return loudest;
    }

    platform_test::ScratchDirectory dir;
    AudioEngine& audio = AudioEngine::instance();
};

TEST_F(AudioEngineTest, RunsOnTheDummyDriverAsARealDevice) {
    EXPECT_TRUE(audio.hasDevice()) << "SDL's dummy driver should open like a device";
}

TEST_F(AudioEngineTest, EffectIdsAreNonZeroAndUniqueWhileLive) {
    // More effects than the mixer starts with, so that channels are added on the way.
    std::set<unsigned> ids;
    for (int i = 0; i < 40; ++i) {
        unsigned id = audio.playEffect("short.wav", true);
        ASSERT_NE(id, 0u) << "effect " << i;
        EXPECT_TRUE(ids.insert(id).second) << "id " << id << " given twice";
    }
    EXPECT_EQ(audio.state().effects.size(), 40u);
    for (unsigned id : ids) EXPECT_TRUE(audio.isEffectPlaying(id));

    // An id stopped and a new effect started never brings the stopped id back to life.
    unsigned first = *ids.begin();
    audio.stopEffect(first);
    unsigned again = audio.playEffect("short.wav", true);
    // The set still contains the stopped id, so this also fails if the new effect is given that
    // very id again.
    EXPECT_EQ(ids.count(again), 0u);
    EXPECT_FALSE(audio.isEffectPlaying(first));
}

TEST_F(AudioEngineTest, StopPauseAndResumeActOnlyOnTheirId) {
    unsigned a = audio.playEffect("short.wav", true);
    unsigned b = audio.playEffect("tap.wav", true);
    unsigned c = audio.playEffect("short.wav", true);

    audio.pauseEffect(b);
    auto state = audio.state();
    ASSERT_NE(liveEffect(state, b), nullptr);
    EXPECT_TRUE(liveEffect(state, b)->paused);
    EXPECT_FALSE(liveEffect(state, a)->paused);
    EXPECT_FALSE(liveEffect(state, c)->paused);
    // The output pauses the one channel: silent once the other two are paused as well, heard
    // again when it resumes.
    audio.pauseEffect(a);
    audio.pauseEffect(c);
    EXPECT_EQ(loudestHeard(0.0f), 0.0f) << "a paused effect is still heard";
    audio.resumeEffect(b);
    EXPECT_FALSE(liveEffect(audio.state(), b)->paused);
    EXPECT_GT(loudestHeard(), 0.05f) << "the resumed effect is not heard";
    audio.resumeEffect(a);
    audio.resumeEffect(c);

    audio.stopEffect(a);
    state = audio.state();
    EXPECT_EQ(liveEffect(state, a), nullptr);
    EXPECT_NE(liveEffect(state, b), nullptr);
    EXPECT_NE(liveEffect(state, c), nullptr);

    // Ids that name nothing (0, stopped, never given) are ignored.
    for (unsigned unknown : {0u, a, 999999u}) {
        audio.stopEffect(unknown);
        audio.pauseEffect(unknown);
        audio.resumeEffect(unknown);
    }
    state = audio.state();
    ASSERT_EQ(state.effects.size(), 2u);
    EXPECT_FALSE(state.effects[0].paused);
    EXPECT_FALSE(state.effects[1].paused);
}

TEST_F(AudioEngineTest, AllEffectsPauseResumeAndStopTogether) {
    unsigned a = audio.playEffect("short.wav", true);
    unsigned b = audio.playEffect("tap.wav", true);
    audio.pauseEffect(a);

    audio.pauseAllEffects();
    for (const EffectState& effect : audio.state().effects) EXPECT_TRUE(effect.paused) << effect.id;
    EXPECT_EQ(loudestHeard(0.0f), 0.0f) << "a paused effect is still heard";

    audio.resumeAllEffects();
    for (const EffectState& effect : audio.state().effects) EXPECT_FALSE(effect.paused) << effect.id;

    audio.stopAllEffects();
    EXPECT_TRUE(audio.state().effects.empty());
    EXPECT_FALSE(audio.isEffectPlaying(a));
    EXPECT_FALSE(audio.isEffectPlaying(b));
    for (int channel = 0; channel < audio.output().channelCount(); ++channel)
        EXPECT_FALSE(audio.output().isPlaying(channel)) << "channel " << channel;
    EXPECT_EQ(loudestHeard(0.0f), 0.0f);
}

TEST_F(AudioEngineTest, LoopedEffectPlaysUntilStoppedAndOneShotEnds) {
    unsigned once = audio.playEffect("short.wav");
    // Both play the same file, so the ending of one must not take the other with it.
    unsigned looped = audio.playEffect("short.wav", true);
    ASSERT_NE(once, 0u);
    ASSERT_TRUE(waitUntilFinished(once)) << "a 40 ms effect should end";
    // The looped one has now run at least as long as the one-shot, and goes on.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(audio.isEffectPlaying(looped));
    ASSERT_EQ(audio.state().effects.size(), 1u);
    EXPECT_EQ(audio.state().effects[0].id, looped);

    audio.stopEffect(looped);
    EXPECT_FALSE(audio.isEffectPlaying(looped));
}

TEST_F(AudioEngineTest, OnTheVirtualClockAnEffectLastsItsDecodedLength) {
    audio.setVirtualClock(true);
    unsigned once = audio.playEffect("short.wav");       // 40 ms
    unsigned looped = audio.playEffect("tap.wav", true);  // 20 ms, looped
    unsigned paused = audio.playEffect("tap.wav");
    ASSERT_NE(once, 0u);
    // Paused before the clock has moved, so none of its 20 ms is used up by the advances below,
    // including the one of 10 seconds.
    audio.pauseEffect(paused);
    // Real time does not end it, however long the device takes or how soon it is done.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_TRUE(audio.isEffectPlaying(once));
    audio.advanceVirtualClock(0.035);
    EXPECT_TRUE(audio.isEffectPlaying(once));
    // 35 + 4 = 39 ms, just short of the 40 ms length; the next 2 ms make 41 and end it.
    audio.advanceVirtualClock(0.004);
    EXPECT_TRUE(audio.isEffectPlaying(once)) << "ends at 40 ms, not before";
    audio.advanceVirtualClock(0.002);
    EXPECT_FALSE(audio.isEffectPlaying(once));
    audio.advanceVirtualClock(10.0);
    EXPECT_TRUE(audio.isEffectPlaying(looped));
    // Paused time does not count: resumed, the 20 ms effect still has all of them to play.
    EXPECT_TRUE(audio.isEffectPlaying(paused));
    audio.resumeEffect(paused);
    // 15 of 20 ms are played here; the next 10 ms bring it to 25 and past its end.
    audio.advanceVirtualClock(0.015);
    EXPECT_TRUE(audio.isEffectPlaying(paused));
    audio.advanceVirtualClock(0.01);
    EXPECT_FALSE(audio.isEffectPlaying(paused));
    ASSERT_EQ(audio.state().effects.size(), 1u);
    EXPECT_EQ(audio.state().effects[0].id, looped);
    // A channel freed by the virtual clock is taken again by the next effect.
    unsigned next = audio.playEffect("short.wav");
    EXPECT_NE(next, 0u);
    EXPECT_EQ(audio.state().effects.size(), 2u);
}

TEST_F(AudioEngineTest, OnTheVirtualClockMusicPlayedOnceEndsAfterItsLength) {
    audio.setVirtualClock(true);
    audio.playBackgroundMusic("short.wav", false);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_TRUE(audio.isBackgroundMusicPlaying()) << "real time does not end it";
    audio.pauseBackgroundMusic();
    // A full second passes while paused, 25 times the length of the sound, so counting any of it
    // as playing time would end the music.
    audio.advanceVirtualClock(1.0);
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying()) << "paused time does not count";
    audio.advanceVirtualClock(0.035);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    // 35 + 10 = 45 ms of unpaused time, past the 40 ms length.
    audio.advanceVirtualClock(0.01);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.playBackgroundMusic("short.wav", true);
    audio.advanceVirtualClock(5.0);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying()) << "looped music plays until stopped";
}

TEST_F(AudioEngineTest, EffectsVolumeAppliesToPlayingAndLaterEffects) {
    unsigned full = audio.playEffect("short.wav", true, 1.0f, 0.0f, 1.0f);
    unsigned half = audio.playEffect("short.wav", true, 1.0f, 0.0f, 0.5f);

    struct Case {
        float effectsVolume;
        float expectFull, expectHalf;
    };
    for (const Case& c : {Case{0.5f, 0.5f, 0.25f}, Case{0.0f, 0.0f, 0.0f}, Case{1.0f, 1.0f, 0.5f}}) {
        audio.setEffectsVolume(c.effectsVolume);
        auto state = audio.state();
        EXPECT_NEAR(liveEffect(state, full)->volume, c.expectFull, kVolumeStep) << "volume " << c.effectsVolume;
        EXPECT_NEAR(liveEffect(state, half)->volume, c.expectHalf, kVolumeStep) << "volume " << c.effectsVolume;
    }

    // A later effect starts at the volume in force, and muting does not touch the music volume.
    audio.setBackgroundMusicVolume(0.12f);
    audio.setEffectsVolume(0.0f);
    unsigned later = audio.playEffect("tap.wav", true);
    EXPECT_EQ(liveEffect(audio.state(), later)->volume, 0.0f);
    EXPECT_FLOAT_EQ(audio.backgroundMusicVolume(), 0.12f);
}

TEST_F(AudioEngineTest, MusicIsHeardAtTheMusicVolume) {
    audio.setEffectsVolume(0.0f);  // nothing but the music is heard
    audio.playBackgroundMusic("short.wav", true);  // a tone of even loudness
    const float full = loudestHeard();
    ASSERT_GT(full, 0.05f) << "the music is not heard";
    audio.setBackgroundMusicVolume(0.12f);
    EXPECT_NEAR(loudestHeard(0.0f) / full, 0.12f, 0.01f);
    audio.setBackgroundMusicVolume(0.0f);
    EXPECT_EQ(loudestHeard(0.0f), 0.0f);
}

// A channel's volume reads in the output's steps of 1/128, as the engine reads it without a
// device: a run's state tells the same volumes with a sound device and without.
TEST_F(AudioEngineTest, ChannelVolumesReadInStepsOf128AsWithoutADevice) {
    for (float gain : {0.3f, 0.12f, 0.999f}) {
        SCOPED_TRACE(gain);
        const unsigned id = audio.playEffect("short.wav", true, 1.0f, 0.0f, gain);
        EXPECT_EQ(liveEffect(audio.state(), id)->volume, std::round(gain * 128) / 128);
        audio.stopEffect(id);
    }
}

TEST_F(AudioEngineTest, VolumesAreClampedToTheUnitRange) {
    struct Case {
        float asked, kept;
    };
    // NaN needs its own handling, since it compares false with both limits and can slip through a
    // clamp made of plain comparisons. It has to become 0, which is silence.
    for (const Case& c : {Case{-0.5f, 0.0f}, Case{2.0f, 1.0f}, Case{NAN, 0.0f}, Case{0.25f, 0.25f}}) {
        audio.setEffectsVolume(c.asked);
        audio.setBackgroundMusicVolume(c.asked);
        EXPECT_EQ(audio.effectsVolume(), c.kept) << c.asked;
        EXPECT_EQ(audio.backgroundMusicVolume(), c.kept) << c.asked;
    }
}

TEST_F(AudioEngineTest, BackgroundMusicPlaysPausesResumesAndStops) {
    audio.playBackgroundMusic("tone.mp3", true);
    EXPECT_EQ(audio.playingMusicFile(), "tone.mp3");
    EXPECT_TRUE(audio.output().isMusicPlaying());
    EXPECT_GT(loudestHeard(), 0.05f) << "the music is not heard";

    audio.pauseBackgroundMusic();
    auto music = audio.state().music;
    EXPECT_TRUE(music.playing);
    EXPECT_TRUE(music.paused);
    EXPECT_EQ(loudestHeard(0.0f), 0.0f) << "paused music is still heard";
    EXPECT_EQ(audio.playingMusicFile(), "tone.mp3");

    audio.resumeBackgroundMusic();
    EXPECT_FALSE(audio.state().music.paused);
    EXPECT_GT(loudestHeard(), 0.05f) << "resumed music is not heard";

    audio.stopBackgroundMusic();
    EXPECT_EQ(audio.playingMusicFile(), "");
    EXPECT_FALSE(audio.state().music.playing);
    EXPECT_EQ(audio.state().music.file, "tone.mp3") << "the state still tells what was last started";
}

TEST_F(AudioEngineTest, MusicPlayedOnceEndsByItself) {
    audio.playBackgroundMusic("short.wav", false);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    bool ended = false;
    // Polls for up to about 3 seconds and leaves as soon as the music has ended.
    for (int i = 0; i < 300 && !ended; ++i) {
        ended = !audio.isBackgroundMusicPlaying();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(ended);
    EXPECT_EQ(audio.playingMusicFile(), "");
}

TEST_F(AudioEngineTest, Mp3EffectsDecode) {
    EXPECT_TRUE(audio.preloadEffect("tone.mp3"));
    EXPECT_NE(audio.playEffect("tone.mp3"), 0u);
}

TEST_F(AudioEngineTest, MissingOrUndecodableFilesPlayNothingAndAreLoggedOnce) {
    for (const char* file : {"missing.mp3", "garbage.wav", "empty.mp3", "../short.wav", ""}) {
        SCOPED_TRACE(file);
        Log::clearCaptured();
        EXPECT_EQ(audio.playEffect(file), 0u);
        EXPECT_EQ(audio.playEffect(file, true), 0u);
        EXPECT_FALSE(audio.preloadEffect(file));
        int lines = 0;
        for (const auto& line : Log::captured())
            if (line.text.find("audio:") != std::string::npos && line.text.find(file) != std::string::npos) ++lines;
        EXPECT_EQ(lines, 1) << "logged once, by name";
    }
    EXPECT_TRUE(audio.played().empty());
    EXPECT_TRUE(audio.state().effects.empty());

    audio.playBackgroundMusic("missing-music.mp3");
    EXPECT_TRUE(Log::contains("missing-music.mp3"));
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.playingMusicFile(), "");

    // Music that cannot be decoded (read while it plays, for MP3) is named with the reason, and
    // stops the music held before rather than playing it on.
    // (Names of their own: each name is reported once, and the effects above had theirs.)
    dir.write("silent-music.mp3", "");
    dir.write("words.mp3", "no sound in these words at all");
    dir.write("broken-music.wav", std::string("RIFF\x10\0\0\0WAVEjunkjunkjunk", 24));
    for (const char* file : {"silent-music.mp3", "words.mp3", "broken-music.wav"}) {
        SCOPED_TRACE(file);
        audio.playBackgroundMusic("tone.mp3", true);
        ASSERT_TRUE(audio.isBackgroundMusicPlaying());
        Log::clearCaptured();
        audio.playBackgroundMusic(file, true);
        EXPECT_TRUE(Log::contains(std::string("cannot play music ") + file));
        EXPECT_FALSE(audio.isBackgroundMusicPlaying());
        EXPECT_EQ(loudestHeard(0.0f), 0.0f) << "the music before is still heard";
    }
}

// Closing forgets what was reported: the reopened engine names a file that is still missing or
// broken again, once.
TEST_F(AudioEngineTest, AClosedEngineReportsAnUnplayableFileAgain) {
    for (const char* file : {"missing.mp3", "garbage.wav"}) {
        SCOPED_TRACE(file);
        auto lines = [&] {
            int n = 0;
            // The comparison adds 1 for each line that names the file, whatever else the line
            // says.
            for (const auto& line : Log::captured()) n += line.text.find(file) != std::string::npos;
            return n;
        };
        Log::clearCaptured();
        audio.playEffect(file);
        audio.playEffect(file);
        EXPECT_EQ(lines(), 1);
        // The log is not cleared here, so the count goes from 1 to 2: one report before closing
        // and one after, each for two attempts.
        audio.close();
        audio.playEffect(file);
        audio.playEffect(file);
        EXPECT_EQ(lines(), 2);
    }
}

TEST_F(AudioEngineTest, ObserverRecordsEveryCallAndThePlayedFiles) {
    std::vector<std::string> seen;
    // The callback holds a reference to the local vector, so the observer has to be removed before
    // the test returns; otherwise the shared engine would call into a dead object.
    audio.setObserver([&seen](const engine::AudioCall& call) { seen.push_back(call.what); });

    audio.setEffectsVolume(0.5f);
    unsigned tap = audio.playEffect("tap.wav", false, 1.5f, -2.0f, 0.75f);
    unsigned loop = audio.playEffect("short.wav", true);
    // A failed play is still recorded as a call, with id 0, but is missing from the list of played
    // files checked at the end.
    audio.playEffect("missing.wav");
    audio.stopEffect(loop);
    audio.setObserver({});

    const auto& calls = audio.calls();
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(seen, (std::vector<std::string>{"setEffectsVolume", "playEffect", "playEffect", "playEffect",
                                              "stopEffect"}));
    EXPECT_EQ(calls[0].effectsVolume, 0.5f);
    EXPECT_EQ(calls[1].file, "tap.wav");
    EXPECT_EQ(calls[1].id, tap);
    EXPECT_FALSE(calls[1].loop);
    EXPECT_EQ(calls[1].pitch, 1.5f) << "pitch is recorded as asked";
    EXPECT_EQ(calls[1].pan, -1.0f) << "pan is clamped to -1..1";
    EXPECT_EQ(calls[1].gain, 0.75f);
    EXPECT_TRUE(calls[2].loop);
    EXPECT_EQ(calls[3].id, 0u) << "the missing file gave no id";
    EXPECT_EQ(calls[4].id, loop);
    // The stop was asked for by id alone, and the record fills in the file that the id was
    // playing.
    EXPECT_EQ(calls[4].file, "short.wav");
    EXPECT_EQ(audio.played(), (std::vector<std::string>{"tap.wav", "short.wav"}));
}

// No device (a driver that cannot open stands for a machine without a sound card): the output
// stands in with SDL's dummy driver, says so once, and sounds decode and last their length as on
// a device, so that a run shows the same effects with or without sound hardware.
TEST_F(AudioEngineTest, WithoutAnyDeviceSoundsStillLastTheirDecodedLength) {
    audio.close();
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = previous ? previous : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Log::clearCaptured();
    const bool opened = audio.open();
    if (previous) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
    ASSERT_TRUE(opened);
    EXPECT_TRUE(audio.output().playsToNoDevice());
    int told = 0;
    for (const auto& line : Log::captured()) told += line.text.find("no sound device") != std::string::npos;
    EXPECT_EQ(told, 1) << "the missing device is told once";

    audio.setVirtualClock(true);
    const unsigned once = audio.playEffect("short.wav");  // 40 ms
    const unsigned looped = audio.playEffect("tap.wav", true);
    ASSERT_NE(once, 0u);
    EXPECT_TRUE(audio.isEffectPlaying(once)) << "a one-shot lives for its length, device or none";
    audio.advanceVirtualClock(0.039);
    EXPECT_TRUE(audio.isEffectPlaying(once));
    audio.advanceVirtualClock(0.002);
    EXPECT_FALSE(audio.isEffectPlaying(once));
    EXPECT_TRUE(audio.isEffectPlaying(looped));
    EXPECT_EQ(audio.playEffect("missing.wav"), 0u);
    EXPECT_EQ(audio.played(), (std::vector<std::string>{"short.wav", "tap.wav"}));

    // Closed and opened again with the environment's driver, it is a device again.
    audio.close();
    EXPECT_TRUE(audio.open());
    EXPECT_FALSE(audio.output().playsToNoDevice());
}

}  // namespace
