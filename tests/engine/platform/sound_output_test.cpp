// The audio engine driving a fake sound output: what it asks the output to do for each call of
// the game (play, loop, stop, pause, volumes, music), and how it runs when the output cannot open.
// The files come from an in-memory pack, so the bytes the output receives are the pack's.
#include "engine/audio/sound_output.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "audio_on_output_test.h"

using engine::LoadedSound;
using engine::Log;

namespace {

// Keeps the pack's bytes undecoded, so that a recorded play can name its sound by them: the file
// holding "tap" appears as "play 0 tap".
class FakeSound : public LoadedSound {
public:
    // Inside the initialiser's parentheses the name bytes means the parameter, so it is the
    // argument that is moved into the member.
    FakeSound(std::string bytes, double seconds) : bytes(std::move(bytes)), length(seconds) {}
    double seconds() const override { return length; }
    std::string bytes;
    double length;
};

// What the fake output was asked, shared with the test after the engine owns the output.
struct OutputRecord {
    // In the order asked, so a test can compare the whole list and catch extra or misplaced calls
    // as well as missing ones.
    std::vector<std::string> calls;  // e.g. "play 0 tap loop=0 pan=0.50 volume=0.25"
    // Tests clear these switches to make the output refuse: canDecode covers loading both sounds
    // and music, canPlay covers starting either.
    bool canOpen = true;
    bool canDecode = true;
    bool canPlay = true;
    int channels = 0;
    struct Channel {
        bool playing = false;
        float volume = 0.0f;
    };
    // One entry per channel, resized along with the channel count. Tests also write to it, to act
    // as an output that has played a sound to its end.
    std::vector<Channel> state;
    bool musicPlaying = false;
    std::string lastBytes;  // the bytes of the last sound or music loaded

    // Matches the whole line, so the channel, pan and volume must all agree.
    bool asked(const std::string& call) const {
        for (const std::string& c : calls)
            if (c == call) return true;
        return false;
    }
    // Matches the start of a line: rfind from position 0 can only find the prefix there. A
    // trailing space narrows it, so "play " does not count "playMusic loop=1".
    int count(const std::string& prefix) const {
        int n = 0;
        for (const std::string& c : calls) n += c.rfind(prefix, 0) == 0;
        return n;
    }
};

// Two fixed decimals make volumes comparable as text, although a float such as 0.12 is not exact.
std::string number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// Every order is recorded before the fake decides whether to refuse it, so refused calls show up
// too. The const queries are not recorded; the engine may ask them as often as it likes without
// upsetting a test that compares the whole list.
class FakeOutput : public engine::SoundOutput {
public:
    explicit FakeOutput(std::shared_ptr<OutputRecord> record) : r(std::move(record)) {}

    bool open() override {
        r->calls.push_back("open");
        return r->canOpen;
    }
    void close() override { r->calls.push_back("close"); }
    std::string lastError() const override { return "fake refusal"; }

    std::shared_ptr<LoadedSound> loadSound(const std::string& name, std::string bytes) override {
        r->calls.push_back("loadSound " + name);
        // Copied here, before the bytes are moved into the sound below.
        r->lastBytes = bytes;
        if (!r->canDecode) return nullptr;
        return std::make_shared<FakeSound>(std::move(bytes), 0.5);
    }
    int channelCount() const override { return r->channels; }
    void setChannelCount(int count) override {
        r->calls.push_back("setChannelCount " + std::to_string(count));
        r->channels = count;
        // Growing keeps the state of the existing channels and adds ones that are not playing.
        r->state.resize(static_cast<size_t>(count));
    }
    bool play(int channel, std::shared_ptr<LoadedSound> sound, bool loop, float pan, float volume) override {
        // A sound that did not come from this fake's loadSound is recorded as "?".
        auto* fake = dynamic_cast<FakeSound*>(sound.get());
        r->calls.push_back("play " + std::to_string(channel) + " " + (fake ? fake->bytes : "?") +
                           " loop=" + std::to_string(loop) + " pan=" + number(pan) + " volume=" + number(volume));
        // A refused play is on record but leaves the channel's state as it was.
        if (!r->canPlay) return false;
        // at() throws for a channel outside the count the engine asked for, so using one fails the
        // test instead of corrupting memory.
        r->state.at(static_cast<size_t>(channel)) = {true, volume};
        return true;
    }
    void stop(int channel) override {
        r->calls.push_back("stop " + std::to_string(channel));
        r->state.at(static_cast<size_t>(channel)).playing = false;
    }
    void stopAll() override {
        r->calls.push_back("stopAll");
        for (auto& c : r->state) c.playing = false;
    }
    // Only recorded: a paused channel still reports that it is playing, so a pause does not look
    // like a sound's end.
    void pause(int channel) override { r->calls.push_back("pause " + std::to_string(channel)); }
    void resume(int channel) override { r->calls.push_back("resume " + std::to_string(channel)); }
    // Unlike the orders, this query accepts any channel number and answers false outside the
    // range.
    bool isPlaying(int channel) const override {
        return channel >= 0 && channel < r->channels && r->state[static_cast<size_t>(channel)].playing;
    }
    void setVolume(int channel, float volume) override {
        r->calls.push_back("setVolume " + std::to_string(channel) + " " + number(volume));
        r->state.at(static_cast<size_t>(channel)).volume = volume;
    }
    float volume(int channel) const override { return r->state.at(static_cast<size_t>(channel)).volume; }

    bool loadMusic(const std::string& name, std::string bytes) override {
        r->calls.push_back("loadMusic " + name);
        r->lastBytes = bytes;
        return r->canDecode;
    }
    bool playMusic(bool loop) override {
        r->calls.push_back("playMusic loop=" + std::to_string(loop));
        // A refused start also leaves the music marked as not playing.
        r->musicPlaying = r->canPlay;
        return r->canPlay;
    }
    void stopMusic() override {
        r->calls.push_back("stopMusic");
        r->musicPlaying = false;
    }
    void pauseMusic() override { r->calls.push_back("pauseMusic"); }
    void resumeMusic() override { r->calls.push_back("resumeMusic"); }
    bool isMusicPlaying() const override { return r->musicPlaying; }
    void setMusicVolume(float volume) override { r->calls.push_back("setMusicVolume " + number(volume)); }
    double musicSeconds() const override { return 30.0; }
    void setStreamPaused(bool paused) override { r->calls.push_back(std::string("setStreamPaused ") + (paused ? "1" : "0")); }

private:
    std::shared_ptr<OutputRecord> r;
};

// Runs the engine on the fake output with a pack of three files whose contents are short words.
// The engine owns the output, so the tests see and steer it through the shared record.
class SoundOutputTest : public platform_test::AudioOnOutputTest {
protected:
    void SetUp() override {
        useOutput(std::make_unique<FakeOutput>(record),
                  {{"tap.mp3", "tap"}, {"loop.mp3", "loop"}, {"OtherView.mp3", "music"}});
    }

    // Opens the engine on the fake and forgets what opening asked.
    void openQuietly() {
        // Opening records calls of its own; clearing them lets a test compare the list with just
        // what it asked for.
        audio.open();
        record->calls.clear();
    }

    // Created with the fixture, so it already exists when SetUp hands it to the output.
    std::shared_ptr<OutputRecord> record = std::make_shared<OutputRecord>();
};

// The music volume is set while the output is still closed. It must not reach the output then, but
// has to be kept and applied once opening succeeds, after the channels are set up.
TEST_F(SoundOutputTest, OpeningSetsUpChannelsAndTheMusicVolumeOnce) {
    audio.setBackgroundMusicVolume(0.12f);
    audio.open();
    EXPECT_EQ(record->calls, (std::vector<std::string>{"open", "setChannelCount 16", "setMusicVolume 0.12"}));
    audio.open();
    EXPECT_EQ(record->count("open"), 1) << "an open engine opened its output again";
}

TEST_F(SoundOutputTest, AnEffectIsLoadedOnceFromThePackAndPlayedWithItsPanAndGain) {
    openQuietly();
    // The volume that reaches the output is the effect's gain times this one: 0.5 x 0.5 = 0.25.
    audio.setEffectsVolume(0.5f);
    const unsigned first = audio.playEffect("tap.mp3", false, 1.0f, 0.5f, 0.5f);
    ASSERT_NE(first, 0u);
    EXPECT_TRUE(record->asked("loadSound tap.mp3"));
    EXPECT_EQ(record->lastBytes, "tap") << "the output was not given the pack's bytes";
    EXPECT_TRUE(record->asked("play 0 tap loop=0 pan=0.50 volume=0.25")) << "gain x effects volume";
    EXPECT_EQ(pack->timesRead("tap.mp3"), 1);

    // Out-of-range pan and gain are clamped before the output sees them.
    const unsigned second = audio.playEffect("tap.mp3", false, 1.0f, -7.0f, 3.0f);
    EXPECT_NE(second, first);
    EXPECT_TRUE(record->asked("play 1 tap loop=0 pan=-1.00 volume=0.50"));
    EXPECT_EQ(record->count("loadSound"), 1) << "a loaded effect was decoded again";
    EXPECT_EQ(pack->timesRead("tap.mp3"), 1);
}

TEST_F(SoundOutputTest, ALoopPlaysUntilStoppedAndAOneShotEndsWhenTheOutputIsDone) {
    openQuietly();
    const unsigned looped = audio.playEffect("loop.mp3", true);
    const unsigned once = audio.playEffect("tap.mp3");
    EXPECT_TRUE(record->asked("play 0 loop loop=1 pan=0.00 volume=1.00"));
    EXPECT_TRUE(audio.isEffectPlaying(looped));
    EXPECT_TRUE(audio.isEffectPlaying(once));

    // Stands in for the output reaching the end of the sound. The engine is not told; it has to
    // find out by asking the output.
    record->state[1].playing = false;  // the output has played the one-shot out
    EXPECT_FALSE(audio.isEffectPlaying(once));
    EXPECT_TRUE(audio.isEffectPlaying(looped));

    audio.stopEffect(looped);
    EXPECT_TRUE(record->asked("stop 0"));
    EXPECT_FALSE(audio.isEffectPlaying(looped));
    // Once stopped, an id must not lead to its old channel any more, or a late stop could silence
    // another effect that has since been given that channel.
    audio.stopEffect(looped);  // a stopped id asks nothing more of the output
    EXPECT_EQ(record->count("stop 0"), 1);
}

TEST_F(SoundOutputTest, PauseAndResumeReachTheEffectsChannelsAndTheMusic) {
    openQuietly();
    const unsigned a = audio.playEffect("loop.mp3", true);
    audio.playEffect("loop.mp3", true);
    audio.playBackgroundMusic("OtherView.mp3");
    record->calls.clear();

    // Pausing by id reaches only that effect's channel, 0; the second loop, on channel 1, is left
    // alone.
    audio.pauseEffect(a);
    audio.resumeEffect(a);
    EXPECT_EQ(record->calls, (std::vector<std::string>{"pause 0", "resume 0"}));
    record->calls.clear();

    audio.pauseBackgroundMusic();
    audio.pauseAllEffects();
    audio.resumeBackgroundMusic();
    audio.resumeAllEffects();
    // The whole list is compared, so music and effects must stay independent of each other and the
    // channels must be visited in order.
    EXPECT_EQ(record->calls, (std::vector<std::string>{"pauseMusic", "pause 0", "pause 1", "resumeMusic", "resume 0",
                                                       "resume 1"}));
    record->calls.clear();
    // One call for the whole output; the engine must also drop its own entries.
    audio.stopAllEffects();
    EXPECT_TRUE(record->asked("stopAll"));
    EXPECT_TRUE(audio.state().effects.empty());
}

TEST_F(SoundOutputTest, VolumesReachPlayingEffectsAndTheMusic) {
    openQuietly();
    audio.playEffect("loop.mp3", true, 1.0f, 0.0f, 0.5f);
    audio.playEffect("loop.mp3", true);
    record->calls.clear();
    // One call for each playing effect. Zero is the telling value: the product of gain and volume
    // becomes 0, so the gain of 0.5 can only come back if the engine keeps it apart from what it
    // sent to the output.
    audio.setEffectsVolume(0.0f);
    EXPECT_EQ(record->calls, (std::vector<std::string>{"setVolume 0 0.00", "setVolume 1 0.00"}));
    audio.setEffectsVolume(1.0f);
    EXPECT_TRUE(record->asked("setVolume 0 0.50")) << "the effect's own gain was lost";
    EXPECT_FLOAT_EQ(audio.state().effects.at(0).volume, 0.5f) << "the state reads the output's volume";
    audio.setBackgroundMusicVolume(0.12f);
    EXPECT_TRUE(record->asked("setMusicVolume 0.12"));
}

TEST_F(SoundOutputTest, MusicIsLoadedOnceAndEachPlayStartsItAtItsVolume) {
    openQuietly();
    audio.setBackgroundMusicVolume(0.12f);
    audio.playBackgroundMusic("OtherView.mp3", true);
    EXPECT_EQ(record->lastBytes, "music");
    // Stopping does not discard the loaded music, so the second play can start it without reading
    // it in again.
    audio.stopBackgroundMusic();
    audio.playBackgroundMusic("OtherView.mp3", false);
    EXPECT_EQ(record->count("loadMusic OtherView.mp3"), 1) << "the same music was decoded again";
    EXPECT_TRUE(record->asked("playMusic loop=1"));
    EXPECT_TRUE(record->asked("playMusic loop=0"));
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    // Stands in for music played once reaching its end; the engine then reports no file as playing
    // either.
    record->musicPlaying = false;  // played once to its end
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.playingMusicFile(), "");
}

TEST_F(SoundOutputTest, FilesTheOutputCannotDecodeOrPlayGiveNoIdAndOneLogLine) {
    openQuietly();
    // The output now refuses to decode, so neither attempt may give an id or get as far as a play.
    record->canDecode = false;
    EXPECT_EQ(audio.playEffect("tap.mp3"), 0u);
    EXPECT_EQ(audio.playEffect("tap.mp3"), 0u);
    EXPECT_EQ(record->count("play "), 0);
    EXPECT_TRUE(Log::contains("tap.mp3"));
    EXPECT_TRUE(Log::contains("fake refusal")) << "the output's reason was not logged";
    audio.playBackgroundMusic("OtherView.mp3");
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());

    record->canDecode = true;
    // Here decoding works and only the start is refused. The engine must not keep an entry for a
    // sound that never began.
    record->canPlay = false;
    EXPECT_EQ(audio.playEffect("loop.mp3", true), 0u);
    EXPECT_TRUE(audio.state().effects.empty()) << "a refused play left a live effect";
    EXPECT_EQ(audio.playEffect("missing.mp3"), 0u);
    EXPECT_EQ(record->count("loadSound missing.mp3"), 0) << "a file missing from the pack reached the output";
}

TEST_F(SoundOutputTest, WhenEveryChannelIsBusyTheOutputIsAskedForMore) {
    openQuietly();
    for (int i = 0; i < 16; ++i) ASSERT_NE(audio.playEffect("loop.mp3", true), 0u);
    // The 16 channels were set up on opening and that call was cleared, so zero means that filling
    // them asked for nothing more.
    EXPECT_EQ(record->count("setChannelCount"), 0);
    // The seventeenth loop finds no free channel. The count doubles to 32, and the effect takes
    // channel 16, the first of the new ones.
    EXPECT_NE(audio.playEffect("loop.mp3", true), 0u);
    EXPECT_TRUE(record->asked("setChannelCount 32"));
    EXPECT_TRUE(record->asked("play 16 loop loop=1 pan=0.00 volume=1.00"));
}

// The stream pauses as a whole (a host in the background, or without the audio focus): nothing
// the game plays is paused, stopped or forgotten, and the output hears of each change once; a
// pause asked for before the output opens applies when it opens.
TEST_F(SoundOutputTest, PausingTheStreamReachesTheOutputAndLeavesWhatPlaysAsItIs) {
    audio.setStreamPaused(true);
    audio.open();
    // The last call of the opening, after the output has been set up.
    EXPECT_EQ(record->calls.back(), "setStreamPaused 1") << "a pause asked before opening was lost";
    audio.setStreamPaused(false);
    record->calls.clear();

    const unsigned looped = audio.playEffect("loop.mp3", true);
    audio.playBackgroundMusic("OtherView.mp3");
    record->calls.clear();
    audio.setStreamPaused(true);
    // A repeat of the state already asked for must not reach the output.
    audio.setStreamPaused(true);
    EXPECT_EQ(record->calls, std::vector<std::string>{"setStreamPaused 1"});
    EXPECT_TRUE(audio.streamPaused());
    EXPECT_TRUE(audio.isEffectPlaying(looped));
    EXPECT_FALSE(audio.state().effects.at(0).paused) << "the stream's pause paused the game's effect";
    EXPECT_FALSE(audio.state().music.paused) << "the stream's pause paused the game's music";
    audio.setStreamPaused(false);
    // The list was not cleared in between, so it holds exactly one line for each real change.
    EXPECT_EQ(record->calls, (std::vector<std::string>{"setStreamPaused 1", "setStreamPaused 0"}));
    EXPECT_FALSE(audio.streamPaused());
}

TEST_F(SoundOutputTest, AnOutputThatCannotOpenLeavesTheEngineSilentButKeepingItsBook) {
    record->canOpen = false;
    EXPECT_FALSE(audio.open());
    EXPECT_FALSE(audio.hasDevice());
    // Without a device the engine still gives out ids, so the game's code can handle them as
    // usual.
    const unsigned looped = audio.playEffect("loop.mp3", true);
    const unsigned once = audio.playEffect("tap.mp3");
    EXPECT_NE(looped, 0u);
    EXPECT_NE(once, 0u);
    EXPECT_TRUE(audio.isEffectPlaying(looped)) << "a silent loop lives until stopped";
    EXPECT_FALSE(audio.isEffectPlaying(once)) << "a silent one-shot ends at once";
    // The pack is still consulted, so a file it does not have gives no id even in silence.
    EXPECT_EQ(audio.playEffect("missing.mp3"), 0u);
    audio.setEffectsVolume(0.5f);
    audio.playBackgroundMusic("OtherView.mp3");
    audio.pauseAllEffects();
    // The failed opening is the only call: the volume, music and pause requests above must stay
    // within the engine.
    EXPECT_EQ(record->calls, std::vector<std::string>{"open"}) << "a closed output was asked to play";
    // Lists the effects in the order they were started. The missing file is not among them, and
    // neither is the music.
    EXPECT_EQ(audio.played(), (std::vector<std::string>{"loop.mp3", "tap.mp3"}));

    // Closing and opening again tries the device again, and reports afresh.
    audio.close();
    // The refusal before must not be remembered: after a close, opening asks the output again and
    // can succeed.
    record->canOpen = true;
    EXPECT_TRUE(audio.open());
}

}  // namespace
