// The mixer that a device output drives from its audio thread, fed small hand-made sounds: what
// each voice adds to the buffer (volume, balance pan, loops, one-shot ends, pause, the music
// voice, the clamp, sounds at another rate), channels out of range and a shrinking channel
// table, and the audio thread not waiting while the game's thread holds the lock.
#include "engine/audio/pcm_mixer.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

using engine::PcmMixer;
using engine::PcmSound;

namespace {

// Mixer and sounds share this rate unless a case says otherwise, so one source frame gives one
// output frame and the expected buffers are simply the sounds' own levels.
constexpr int kRate = 48000;

// A sound from stereo frames given as levels in [-1, 1) (exact in 16 bits for the levels used).
std::shared_ptr<const PcmSound> stereo(std::vector<std::pair<float, float>> frames, int rate = kRate) {
    // Interleaved left, right. A level of 0.5 is stored as 16384 and -0.25 as -8192; 1.0 would
    // need 32768, one more than 16 bits hold, which is why the range is open at the top.
    std::vector<int16_t> samples;
    for (auto [left, right] : frames) {
        samples.push_back(static_cast<int16_t>(left * 32768.0f));
        samples.push_back(static_cast<int16_t>(right * 32768.0f));
    }
    return std::make_shared<PcmSound>(std::move(samples), rate);
}

// The same level on both sides.
std::shared_ptr<const PcmSound> both(std::vector<float> levels, int rate = kRate) {
    std::vector<std::pair<float, float>> frames;
    for (float level : levels) frames.emplace_back(level, level);
    return stereo(std::move(frames), rate);
}

// Mixes one stereo buffer and expects the mixer to report it as mixed. It therefore does not suit
// a call made while the lock is held elsewhere; the test for that calls mix directly.
std::vector<float> mixFrames(PcmMixer& mixer, int frames) {
    std::vector<float> out(2 * static_cast<size_t>(frames), 123.0f);  // garbage: mix must overwrite
    EXPECT_TRUE(mixer.mix(out.data(), frames));
    return out;
}

// The size check comes first because a failed ASSERT leaves this helper before the loop can index
// past the shorter vector. The tolerance is below one 16-bit step (1/32768, about 0.00003), so a
// value off by a single step still fails.
void expectSamples(const std::vector<float>& actual, const std::vector<float>& expected, const std::string& what) {
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-5f) << what << ": sample " << i << " (frame " << i / 2 << ")";
}

// One buffer of a case: what the game's thread does before it, then the frames expected.
struct Step {
    // May be null, for a buffer that only continues what the earlier steps set going.
    std::function<void(PcmMixer&)> before;
    std::vector<float> expected;  // interleaved left, right; its size gives the buffer's frames
};

// A scenario played on one mixer: the steps run in order and the voices keep their positions from
// one to the next, so a later buffer shows what an earlier one left behind.
struct MixCase {
    std::string name;
    std::vector<Step> steps;
    // Its size also decides how many channels are checked.
    std::vector<bool> playingAfter;  // channels 0, 1, ... after the last buffer
    bool musicPlayingAfter = false;
};

// GoogleTest finds this overload by argument lookup when it prints a parameter; without it a
// failure would show the raw bytes of the object instead of the case's name.
void PrintTo(const MixCase& c, std::ostream* os) { *os << c.name; }

// Three different levels, so the output shows which frame the voice has reached. The cases share
// these sounds, which is possible because they are held as pointers to const.
const auto a = both({0.5f, 0.25f, -0.5f});
// The same level in every frame: it shows that a voice is heard and how loud, but not where in the
// sound it is.
const auto b = both({0.125f, 0.125f, 0.125f});
// The sides differ in each frame, so swapped or blended channels would show.
const auto lr = stereo({{0.5f, -0.25f}, {0.25f, 0.5f}});

// Each row is a name, its steps, the channels still playing afterwards and, where it matters,
// whether the music is. Pan works as a balance: towards one side only the other is lowered. Half
// right gives the left a gain of 1 - 0.5 = 0.5, so the level 0.5 comes out as 0.25 on the left and
// 0.5 on the right.
std::vector<MixCase> mixCases() {
    // In the last rows the rates differ. At half the output's rate a voice moves half a source
    // frame per output frame: levels 0 and 0.5 give 0, 0.25, 0.5, then 0.5 held as a one-shot, or
    // 0.25 in a loop, halfway back to the first frame. In the reopened case the voice has passed
    // one frame when the output rate doubles; three more outputs read positions 1, 1.5 and 2, and
    // it stands at 2.5 of 3, still playing.
    return {
        {"one voice, centred, then silence after its end",
         {{[](PcmMixer& m) { m.play(0, a, false, 0.0f, 1.0f); }, {0.5f, 0.5f, 0.25f, 0.25f, -0.5f, -0.5f, 0, 0}}},
         {false, false}},
        {"left and right samples kept apart",
         {{[](PcmMixer& m) { m.play(1, lr, true, 0.0f, 1.0f); }, {0.5f, -0.25f, 0.25f, 0.5f}}},
         {false, true}},
        {"two voices summed",
         {{[](PcmMixer& m) {
               // Frame by frame the sums are 0.5 + 0.125, 0.25 + 0.125 and -0.5 + 0.125. Both
               // sounds end exactly with the buffer, so neither channel plays afterwards.
               m.play(0, a, false, 0.0f, 1.0f);
               m.play(1, b, false, 0.0f, 1.0f);
           },
           {0.625f, 0.625f, 0.375f, 0.375f, -0.375f, -0.375f}}},
         {false, false}},
        {"pan left silences the right",
         {{[](PcmMixer& m) { m.play(0, a, true, -1.0f, 1.0f); }, {0.5f, 0.0f, 0.25f, 0.0f}}},
         {true, false}},
        {"pan right silences the left",
         {{[](PcmMixer& m) { m.play(0, a, true, 1.0f, 1.0f); }, {0.0f, 0.5f, 0.0f, 0.25f}}},
         {true, false}},
        {"pan half right halves the left and keeps the right",
         {{[](PcmMixer& m) { m.play(0, a, true, 0.5f, 1.0f); }, {0.25f, 0.5f, 0.125f, 0.25f}}},
         {true, false}},
        {"pan out of range is clamped, not inverted",
         {{[](PcmMixer& m) { m.play(0, a, true, 3.0f, 1.0f); }, {0.0f, 0.5f}}},
         {true, false}},
        {"volume scales, and a change applies to the next buffer",
         {{[](PcmMixer& m) { m.play(0, a, true, 0.0f, 0.5f); }, {0.25f, 0.25f}},
          {[](PcmMixer& m) { m.setVolume(0, 0.25f); }, {0.0625f, 0.0625f}}},
         {true, false}},
        {"a loop wraps across a buffer boundary",
         {{[](PcmMixer& m) { m.play(0, a, true, 0.0f, 1.0f); }, {0.5f, 0.5f, 0.25f, 0.25f}},
          {nullptr, {-0.5f, -0.5f, 0.5f, 0.5f, 0.25f, 0.25f, -0.5f, -0.5f, 0.5f, 0.5f}}},
         {true, false}},
        {"a one-shot ending mid-buffer leaves the rest silent",
         {{[](PcmMixer& m) { m.play(0, a, false, 0.0f, 1.0f); }, {0.5f, 0.5f}},
          {nullptr, {0.25f, 0.25f, -0.5f, -0.5f, 0, 0, 0, 0}}},
         {false, false}},
        {"a one-shot ending on the buffer's last frame reports not playing at once",
         {{[](PcmMixer& m) { m.play(0, a, false, 0.0f, 1.0f); }, {0.5f, 0.5f, 0.25f, 0.25f, -0.5f, -0.5f}}},
         {false, false}},
        {"pause keeps the position, resume goes on from it",
         {{[](PcmMixer& m) { m.play(0, a, false, 0.0f, 1.0f); }, {0.5f, 0.5f}},
          {[](PcmMixer& m) { m.pause(0); }, {0, 0, 0, 0}},
          {[](PcmMixer& m) { m.resume(0); }, {0.25f, 0.25f}}},
         {true, false}},
        {"play again restarts from the first frame",
         {{[](PcmMixer& m) { m.play(0, a, true, 0.0f, 1.0f); }, {0.5f, 0.5f, 0.25f, 0.25f}},
          {[](PcmMixer& m) { m.play(0, a, true, 0.0f, 1.0f); }, {0.5f, 0.5f}}},
         {true, false}},
        {"stop silences at once",
         {{[](PcmMixer& m) { m.play(0, a, true, 0.0f, 1.0f); }, {0.5f, 0.5f}},
          {[](PcmMixer& m) { m.stop(0); }, {0, 0, 0, 0}}},
         {false, false}},
        {"the music plays at its own volume beside an effect",
         {{[](PcmMixer& m) {
               // The first buffer is 0.5 + 0.125 x 0.5 = 0.5625, and the second, with the music at
               // full volume, 0.25 + 0.125 = 0.375. In the third the music is paused, so the
               // effect's last frame is heard alone, followed by silence. Resumed, the music is
               // the only voice left, and as a loop it still counts as playing at the end.
               m.setMusic(b);
               m.setMusicVolume(0.5f);
               m.playMusic(true);
               m.play(0, a, false, 0.0f, 1.0f);
           },
           {0.5625f, 0.5625f}},
          {[](PcmMixer& m) { m.setMusicVolume(1.0f); }, {0.375f, 0.375f}},
          {[](PcmMixer& m) { m.pauseMusic(); }, {-0.5f, -0.5f, 0, 0}},
          {[](PcmMixer& m) { m.resumeMusic(); }, {0.125f, 0.125f}}},
         {false, false},
         true},
        {"the music played once ends, and setting new music stops the old",
         {{[](PcmMixer& m) {
               // This music is replaced after one of its three frames. The buffer after the change
               // is silent: new music does not start by itself but needs its own playMusic, and
               // then begins at its first frame.
               m.setMusic(a);
               m.playMusic(false);
           },
           {0.5f, 0.5f}},
          {[](PcmMixer& m) { m.setMusic(b); }, {0, 0}},
          {[](PcmMixer& m) { m.playMusic(false); }, {0.125f, 0.125f, 0.125f, 0.125f, 0.125f, 0.125f, 0, 0}}},
         {false, false},
         false},
        {"the sum is clamped to [-1, 1]",
         {{[](PcmMixer& m) {
               // The first frame sums to 1.5 and -1.5 and has to be cut; the second sums to
               // exactly 1 and -1 and passes unchanged. The sound is local to this lambda, so by
               // the time of the mix only the voices keep it alive.
               const auto loud = stereo({{0.75f, -0.75f}, {0.5f, -0.5f}});
               m.play(0, loud, false, 0.0f, 1.0f);
               m.play(1, loud, false, 0.0f, 1.0f);
           },
           {1.0f, -1.0f, 1.0f, -1.0f}}},
         {false, false}},
        {"a channel out of range plays nothing",
         {{[](PcmMixer& m) {
               // With two channels, 2 is the first number past the end. The third call has a valid
               // channel but no sound, and must not leave channel 0 playing.
               EXPECT_FALSE(m.play(2, a, true, 0.0f, 1.0f));
               EXPECT_FALSE(m.play(-1, a, true, 0.0f, 1.0f));
               EXPECT_FALSE(m.play(0, nullptr, true, 0.0f, 1.0f));
               // These calls have no result to check; they must simply leave both channels as they
               // were, which the silent buffer and the checks after it show.
               m.setVolume(7, 1.0f);
               m.pause(-3);
               m.stop(99);
           },
           {0, 0}}},
         {false, false}},
        {"a sound at half the output's rate keeps its length and is interpolated",
         {{[](PcmMixer& m) { m.play(0, both({0.0f, 0.5f}, kRate / 2), false, 0.0f, 1.0f); },
           {0, 0, 0.25f, 0.25f, 0.5f, 0.5f, 0.5f, 0.5f, 0, 0}}},
         {false, false}},
        {"a looped sound at another rate interpolates its last frame towards its first",
         {{[](PcmMixer& m) { m.play(0, both({0.0f, 0.5f}, kRate / 2), true, 0.0f, 1.0f); },
           {0, 0, 0.25f, 0.25f, 0.5f, 0.5f, 0.25f, 0.25f, 0, 0}}},
         {true, false}},
        {"an output reopened at another rate plays the sounds it holds at their own speed",
         {{[](PcmMixer& m) { m.play(0, both({0.0f, 0.5f, 0.25f}), false, 0.0f, 1.0f); }, {0, 0}},
          {[](PcmMixer& m) { m.setOutputRate(2 * kRate); }, {0.5f, 0.5f, 0.375f, 0.375f, 0.25f, 0.25f}}},
         {true, false}},
    };
}

class PcmMixerCase : public ::testing::TestWithParam<MixCase> {};

// The expected samples set the length of each buffer, two samples to a frame. The playing flags
// are read once, after the last buffer, so a voice that ended on that buffer's final frame must
// already report it.
TEST_P(PcmMixerCase, MixesWhatIsExpected) {
    const MixCase& c = GetParam();
    PcmMixer mixer(kRate);
    mixer.setChannelCount(2);
    for (size_t i = 0; i < c.steps.size(); ++i) {
        const Step& step = c.steps[i];
        // A step given nullptr holds an empty std::function, and calling that would throw.
        if (step.before) step.before(mixer);
        const int frames = static_cast<int>(step.expected.size() / 2);
        expectSamples(mixFrames(mixer, frames), step.expected, c.name + ", buffer " + std::to_string(i));
    }
    for (size_t channel = 0; channel < c.playingAfter.size(); ++channel)
        EXPECT_EQ(mixer.isPlaying(static_cast<int>(channel)), c.playingAfter[channel]) << "channel " << channel;
    EXPECT_EQ(mixer.isMusicPlaying(), c.musicPlayingAfter);
}

// GoogleTest accepts only letters, digits and underscores in these names, and they must be unique.
// Each run of other characters becomes one underscore, so "clamped to [-1, 1]" ends up as
// "clamped_to_1_1_". Two rows whose names differ only in punctuation would collide.
INSTANTIATE_TEST_SUITE_P(Mixing, PcmMixerCase, ::testing::ValuesIn(mixCases()),
                         [](const ::testing::TestParamInfo<MixCase>& info) {
                             std::string name;
                             for (char ch : info.param.name)
                                 if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                                 else if (!name.empty() && name.back() != '_') name += '_';
                             return name;
                         });

// Channel 0 loops three distinct levels, so each buffer shows that its position survived the
// resizing; channel 3 adds 0.125 for as long as it exists.
TEST(PcmMixer, ShrinkingTheChannelsKeepsTheLowerVoicesPlayingWhereTheyWere) {
    PcmMixer mixer(kRate);
    mixer.setChannelCount(4);
    mixer.play(0, a, true, 0.0f, 1.0f);
    mixer.play(3, b, true, 0.0f, 1.0f);
    expectSamples(mixFrames(mixer, 1), {0.625f, 0.625f}, "both voices");

    mixer.setChannelCount(2);
    EXPECT_EQ(mixer.channelCount(), 2);
    EXPECT_TRUE(mixer.isPlaying(0));
    EXPECT_FALSE(mixer.isPlaying(3)) << "a dropped channel still reports playing";
    // Channel 3 no longer exists here: asking about it gives zero instead of reading past the
    // table.
    EXPECT_EQ(mixer.volume(3), 0.0f);
    expectSamples(mixFrames(mixer, 2), {0.25f, 0.25f, -0.5f, -0.5f}, "channel 0 goes on, channel 3 is gone");

    // Growing again gives a silent channel, not the dropped voice back.
    mixer.setChannelCount(4);
    EXPECT_FALSE(mixer.isPlaying(3));
    // After three frames the loop is back at its first, 0.5. Had the dropped voice returned, this
    // would be 0.625.
    expectSamples(mixFrames(mixer, 1), {0.5f, 0.5f}, "grown back");
    // A negative count is taken as zero, and a mixer without channels still fills its buffer with
    // silence.
    mixer.setChannelCount(-5);
    EXPECT_EQ(mixer.channelCount(), 0);
    expectSamples(mixFrames(mixer, 1), {0, 0}, "no channels");
}

TEST(PcmMixer, VolumesAndLengthsAreReportedAsHeld) {
    PcmMixer mixer(kRate);
    mixer.setChannelCount(1);
    mixer.play(0, a, false, 0.0f, 0.4f);
    EXPECT_FLOAT_EQ(mixer.volume(0), 0.4f);
    mixer.setVolume(0, 2.0f);
    EXPECT_FLOAT_EQ(mixer.volume(0), 1.0f) << "a volume above 1 is clamped";
    // NaN compares false with every bound, so a plain range check can let it through, and from
    // there it would spread into every sample it scales.
    mixer.setVolume(0, std::nanf(""));
    EXPECT_FLOAT_EQ(mixer.volume(0), 0.0f) << "NaN counts as silence";

    EXPECT_EQ(mixer.musicSeconds(), 0.0);
    EXPECT_FALSE(mixer.playMusic(true)) << "music played with none held";
    // The vector holds two samples per frame: 24000 frames at 48000 a second last half a second.
    mixer.setMusic(std::make_shared<PcmSound>(std::vector<int16_t>(2 * 24000), 48000));
    EXPECT_DOUBLE_EQ(mixer.musicSeconds(), 0.5);
    EXPECT_DOUBLE_EQ(PcmSound(std::vector<int16_t>(2 * 11025), 22050).seconds(), 0.5);
    // A rate of zero gives a length of zero rather than a division by it.
    EXPECT_DOUBLE_EQ(PcmSound(std::vector<int16_t>(10), 0).seconds(), 0.0);
}

TEST(PcmMixer, ClearStopsEverythingAndLetsGoOfEverySound) {
    PcmMixer mixer(kRate);
    mixer.setChannelCount(2);
    // Weak pointers watch the sounds without keeping them alive, so they expire when the last
    // owner lets go.
    std::weak_ptr<const PcmSound> effect, music;
    {
        // The block ends the test's own ownership. From there on only the mixer can be holding the
        // sounds, which is what makes the expired checks below mean something.
        auto effectSound = both({0.5f, 0.5f});
        auto musicSound = both({0.25f});
        effect = effectSound;
        music = musicSound;
        mixer.play(1, effectSound, true, 0.0f, 1.0f);
        mixer.setMusic(musicSound);
        ASSERT_TRUE(mixer.playMusic(true));
    }
    // Mixing first makes sure clear also works on voices that have already been played from.
    mixFrames(mixer, 4);
    EXPECT_FALSE(effect.expired());
    mixer.clear();
    EXPECT_TRUE(effect.expired()) << "the effect's samples are still held";
    EXPECT_TRUE(music.expired()) << "the music's samples are still held";
    EXPECT_EQ(mixer.channelCount(), 0);
    EXPECT_FALSE(mixer.isMusicPlaying());
    expectSamples(mixFrames(mixer, 2), {0, 0, 0, 0}, "after clear");
}

TEST(PcmMixer, AnEmptyOrMissingBufferIsLeftAlone) {
    PcmMixer mixer(kRate);
    mixer.setChannelCount(1);
    mixer.play(0, a, false, 0.0f, 1.0f);
    // A null buffer with a frame count, and a real buffer with none, both count as mixed, but no
    // voice may advance. Had the first call moved the voice by 64 frames, the three-frame one-shot
    // would be over before the last check.
    EXPECT_TRUE(mixer.mix(nullptr, 64));
    float untouched[2] = {7.0f, 7.0f};
    EXPECT_TRUE(mixer.mix(untouched, 0));
    EXPECT_TRUE(mixer.mix(untouched, -3));
    EXPECT_EQ(untouched[0], 7.0f);
    expectSamples(mixFrames(mixer, 1), {0.5f, 0.5f}, "the voice did not move");
}

// Holds the lock every game-thread call takes, as a call in progress would.
class HeldMixer : public PcmMixer {
public:
    using PcmMixer::PcmMixer;
    // Returns a reference, so the test holds the mixer's own mutex.
    std::mutex& lock() { return voicesLock(); }
};

// Two threads play the parts: one holds the voices' lock like a game call in progress, while this
// one mixes like the audio thread. The flags make sure that the mix falls entirely within the time
// the lock is held.
TEST(PcmMixer, TheMixingCallGivesSilenceAtOnceWhileTheGameThreadHoldsTheLock) {
    HeldMixer mixer(kRate);
    mixer.setChannelCount(1);
    mixer.play(0, a, true, 0.0f, 1.0f);

    // Guards the three flags only; it is separate from the voices' lock, which the mixing call is
    // being tested against.
    std::mutex m;
    std::condition_variable changed;
    bool held = false, mixed = false, returnedWhileHeld = false;
    std::thread game([&] {
        // Taken before held is set, so the other thread cannot start mixing too early. Declared
        // first, it is also released last, after the result of the wait has been stored.
        std::lock_guard<std::mutex> voices(mixer.lock());
        std::unique_lock<std::mutex> lock(m);
        held = true;
        changed.notify_all();
        // A mixing call that waited for the lock would never return while it is held here; the
        // bound only keeps such a fault from hanging the suite.
        returnedWhileHeld = changed.wait_for(lock, std::chrono::seconds(10), [&] { return mixed; });
    });
    {
        std::unique_lock<std::mutex> lock(m);
        // The predicate also covers a notification sent before this wait began.
        changed.wait(lock, [&] { return held; });
    }
    // Filled with a value that is not silence, so the zeros expected below must have been written
    // by the mixing call.
    std::vector<float> out(4, 9.0f);
    const bool result = mixer.mix(out.data(), 2);
    {
        std::lock_guard<std::mutex> lock(m);
        // Set only after mix has returned; seeing it true while still holding the voices' lock
        // proves that the mix did not wait for that lock.
        mixed = true;
    }
    changed.notify_all();
    // Joining makes it safe to read returnedWhileHeld, and means the voices' lock is free again
    // for the mix that follows.
    game.join();

    EXPECT_TRUE(returnedWhileHeld) << "the mixing call waited for the game's thread";
    EXPECT_FALSE(result) << "the mixing call reported a mixed buffer while the lock was held";
    expectSamples(out, {0, 0, 0, 0}, "the buffer given while the lock was held");
    // Nothing moved on during the silent buffer: the voice goes on from its first frame.
    expectSamples(mixFrames(mixer, 2), {0.5f, 0.5f, 0.25f, 0.25f}, "the buffer after");
}

}  // namespace

namespace {

// Writes `levels` (the same on both sides) as the next frames of a sound still being written.
void writeFrames(PcmSound& sound, std::vector<float> levels) {
    // Leaves before anything is written if the levels would not fit in the space left.
    ASSERT_LE(levels.size(), sound.writableFrames());
    int16_t* out = sound.writable();
    for (size_t i = 0; i < levels.size(); ++i) out[2 * i] = out[2 * i + 1] = static_cast<int16_t>(levels[i] * 32768.0f);
    // Samples are stored before they are committed, since a voice may play a frame as soon as it
    // counts as written.
    sound.commit(levels.size());
}

}  // namespace

// A sound whose frames arrive while it plays (music being decoded): the voice plays what is
// written, waits silent where the writing has not got to, and goes on from there; a sound
// finished short ends where its writing stopped.
TEST(PcmMixer, AVoiceWaitsForFramesStillToBeWrittenAndEndsWhereTheWritingStopped) {
    PcmMixer mixer(kRate);
    mixer.setChannelCount(2);
    // Room for four frames, none of them written yet. A voice that took this for the end of the
    // sound would stop during the first buffer.
    auto growing = PcmSound::toBeWritten(4, kRate);
    EXPECT_DOUBLE_EQ(growing->seconds(), 4.0 / kRate) << "the whole length is known before any frame";
    ASSERT_TRUE(mixer.play(0, growing, false, 0.0f, 1.0f));
    expectSamples(mixFrames(mixer, 2), {0, 0, 0, 0}, "nothing written yet");
    EXPECT_TRUE(mixer.isPlaying(0)) << "a voice waiting for its frames still plays";

    writeFrames(*growing, {0.5f, 0.25f});
    // The second frame waits for the third, its neighbour in between frames.
    expectSamples(mixFrames(mixer, 2), {0.5f, 0.5f, 0, 0}, "two frames written");
    // With the sound complete, its last frame has no neighbour to wait for, so all three remaining
    // frames play and the fourth output is silent.
    writeFrames(*growing, {-0.5f, 0.125f});
    expectSamples(mixFrames(mixer, 4), {0.25f, 0.25f, -0.5f, -0.5f, 0.125f, 0.125f, 0, 0}, "all written");
    EXPECT_FALSE(mixer.isPlaying(0)) << "a one-shot ends after its last frame as a whole sound does";

    // Finished after two of four frames: the sound is two frames long, a loop wraps there.
    auto cut = PcmSound::toBeWritten(4, kRate);
    writeFrames(*cut, {0.5f, 0.25f});
    // Finishing lowers the frame count from four to the two written and leaves no room for more,
    // so the loop goes 0.5, 0.25 and back to 0.5 instead of waiting for a third frame.
    cut->finish();
    EXPECT_EQ(cut->frameCount(), 2u);
    EXPECT_EQ(cut->writableFrames(), 0u);
    ASSERT_TRUE(mixer.play(1, cut, true, 0.0f, 1.0f));
    expectSamples(mixFrames(mixer, 3), {0.5f, 0.5f, 0.25f, 0.25f, 0.5f, 0.5f}, "a loop of what was written");
    EXPECT_TRUE(mixer.isPlaying(1));
}
