#include "tests/game/game_fixture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <ostream>
#include <thread>

#include "engine/audio/audio_engine.h"
#include "engine/platform/key_value_store.h"
#include "engine/scene/view.h"
#include "engine/action/interval_actions.h"
#include "game/kit/mute_state.h"

namespace game_test {
namespace {

using engine::AudioEngine;

class LaunchTest : public GameTest {};

TEST_F(LaunchTest, ClassifiesScreensByTheirShorterSide) {
    struct Case {
        float w, h;
        bool wide;
        float designW, designH;
    };
    // Wide means that the shorter side divided by the longer is at most 0.7: 1000x700 gives
    // exactly 0.7 and is still wide, while 768/1024 = 0.75 is not. The design space follows the
    // orientation, 1024x768 for landscape and 768x1024 for portrait, and an exactly square window
    // gets 1024x1024.
    const Case cases[] = {
        {2048, 1536, false, 1024, 768}, {1024, 768, false, 1024, 768}, {1280, 800, true, 1024, 768},
        {1920, 1080, true, 1024, 768},  {960, 640, true, 1024, 768},   {1000, 700, true, 1024, 768},
        {1024, 1024, false, 1024, 1024}, {768, 1024, false, 768, 1024}, {800, 1280, true, 768, 1024},
        {1080, 1920, true, 768, 1024},  {640, 960, true, 768, 1024},   {700, 1000, true, 768, 1024},
        // Either side of 0.7: a hair above is square enough, a hair below is wide.
        {1000, 701, false, 1024, 768},  {1001, 700, true, 1024, 768},  {701, 1000, false, 768, 1024},
        {1536, 1536, false, 1024, 1024},
    };
    for (const Case& c : cases) {
        game::ScreenClass screen = game::classifyScreen(c.w, c.h);
        EXPECT_EQ(screen.wide, c.wide) << c.w << "x" << c.h;
        EXPECT_EQ(screen.edgeOffset, c.wide ? 167 : 0) << c.w << "x" << c.h;
        EXPECT_EQ(screen.design.width, c.designW) << c.w << "x" << c.h;
        EXPECT_EQ(screen.design.height, c.designH) << c.w << "x" << c.h;
    }
}

TEST_F(LaunchTest, LaunchLeavesTheDocumentedState) {
    // 1080/1920 is about 0.56, so this launch takes the wide branch and the offset must be 167,
    // not 0.
    launch("", 1920, 1080);
    EXPECT_TRUE(isIphone5);
    EXPECT_EQ(iphonPos, 167);
    EXPECT_FALSE(isSoundOnOff);
    // False means the music can be heard; the muted test further down sets this flag to true to
    // bring the volume to 0.
    EXPECT_FALSE(isMusicOnOff);
    EXPECT_FALSE(IsFirst);
    EXPECT_FALSE(IsBgChange);
    EXPECT_EQ(Total_Rose, 2);
    EXPECT_FLOAT_EQ(XPosition, 116.f);

    AudioEngine& audio = AudioEngine::instance();
    EXPECT_FLOAT_EQ(audio.effectsVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio.backgroundMusicVolume(), 0.12f);
    EXPECT_EQ(audio.state().music.file, "OtherView.mp3");
    EXPECT_TRUE(audio.state().music.loop);

    engine::View* view = engine::Director::instance().view();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->designResolutionSize(), engine::Size(1024, 768));
    EXPECT_FALSE(view->isFrameStatisticsShown());
    EXPECT_DOUBLE_EQ(engine::Director::instance().animationInterval(), 1.0 / 60.0);
    EXPECT_EQ(sceneName(), "SplashScreen");

    // The stored value is on disk, in the writable folder, as a float 1.0.
    EXPECT_FLOAT_EQ(engine::KeyValueStore::shared().getFloat("AdScaleRatio", 0.f), 1.0f);
    // Asserted rather than expected, because the next line calls front(), which is undefined on an
    // empty list.
    ASSERT_FALSE(engine::FileUtils::instance().searchPaths().empty());
    EXPECT_EQ(engine::FileUtils::instance().searchPaths().front(), engine::FileUtils::instance().writablePath());
}

// A store file of another shape (here nested 5000 deep, which once overflowed the stack when
// launch flushed the store) does not stop the game: it starts, writes a good store and keeps
// the bad file aside.
TEST_F(LaunchTest, ANestedStoreFileIsKeptAsideAndTheGameStarts) {
    const std::filesystem::path store = writable() / engine::KeyValueStore::kDefaultFileName;
    std::string nested;
    for (int i = 0; i < 5000; ++i) nested += "{\"a\":";
    nested += "1" + std::string(5000, '}');
    std::ofstream(store) << nested;

    launch();
    EXPECT_EQ(sceneName(), "SplashScreen");
    h().step(2);  // the launch's store write waits for the first frame to be done
    EXPECT_FLOAT_EQ(engine::KeyValueStore(store.string()).getFloat("AdScaleRatio", 0.f), 1.0f);
    std::ifstream aside(store.string() + engine::KeyValueStore::kCorruptSuffix);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), std::istreambuf_iterator<char>()), nested);
}

// A store.json that is a FIFO would block a plain open at launch for ever: the game reports it,
// sets it aside and starts with a fresh store.
TEST_F(LaunchTest, AStoreThatIsAFifoIsSetAsideAndTheGameStarts) {
    const std::filesystem::path store = writable() / engine::KeyValueStore::kDefaultFileName;
    ASSERT_EQ(::mkfifo(store.c_str(), 0644), 0);
    // Should launch wait on the FIFO, a writer opened ten seconds on lets it go, so that the
    // test fails instead of hanging.
    std::atomic<bool> launched{false};
    std::thread unblock([&] {
        for (int i = 0; i < 100 && !launched; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (launched) return;
        ADD_FAILURE() << "launch waits on the FIFO";
        const int writer = ::open(store.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) ::close(writer);
    });
    launch();
    launched = true;
    unblock.join();
    h().step(2);  // the store is first written after the first frame
    EXPECT_EQ(sceneName(), "SplashScreen");
    EXPECT_TRUE(std::filesystem::is_fifo(store.string() + engine::KeyValueStore::kCorruptSuffix));
    EXPECT_FLOAT_EQ(engine::KeyValueStore(store.string()).getFloat("AdScaleRatio", 0.f), 1.0f);
    EXPECT_TRUE(engine::Log::contains("not a regular file"));
}

// A write of the picture or the store killed half-way leaves its temporary behind; the next start
// removes it (and the fixed names earlier builds used), and leaves the game's files alone.
TEST_F(LaunchTest, LeftoverTemporariesOfTheGamesFilesAreRemovedAtStart) {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    const std::string ended = std::to_string(child);
    const std::string leftovers[] = {"Image_Save.png.partial-0", "Image_Save.png.partial-" + ended + "-Xy12Zw",
                                     "store.json.tmp", "store.json.partial-" + ended + "-Ab34Cd"};
    for (const std::string& name : leftovers) std::ofstream(writable() / name) << "half";
    std::ofstream(writable() / "Image_Save.png") << "the last picture";
    launch();
    h().step(2);
    for (const std::string& name : leftovers) EXPECT_FALSE(std::filesystem::exists(writable() / name)) << name;
    EXPECT_TRUE(std::filesystem::exists(writable() / "Image_Save.png"));
    EXPECT_FLOAT_EQ(engine::KeyValueStore((writable() / "store.json").string()).getFloat("AdScaleRatio", 0.f), 1.0f);
}

// The launch's store write leaves the first frame alone: the file is written once that frame has
// run, with the value the launch set.
TEST_F(LaunchTest, TheStoreIsWrittenAfterTheFirstFrame) {
    const std::filesystem::path store = writable() / engine::KeyValueStore::kDefaultFileName;
    launch();
    EXPECT_FALSE(std::filesystem::exists(store)) << "written in the first frame";
    EXPECT_FLOAT_EQ(engine::KeyValueStore::shared().getFloat("AdScaleRatio", 0.f), 1.0f);
    h().step(2);
    ASSERT_TRUE(std::filesystem::exists(store));
    EXPECT_FLOAT_EQ(engine::KeyValueStore(store.string()).getFloat("AdScaleRatio", 0.f), 1.0f);
}

// The same rule through a real launch: the flags every scene reads, and the window the game
// sees (the design resolution, which under exact fit is the design space itself).
struct WindowCase {
    float w, h;
    bool wide;
    float designW, designH;
};

// GoogleTest finds this by argument-dependent lookup and uses it to name the case in failure
// messages, instead of dumping the struct's bytes.
void PrintTo(const WindowCase& c, std::ostream* out) {
    *out << c.w << "x" << c.h << (c.wide ? " wide" : "") << ", design " << c.designW << "x" << c.designH;
}

class LaunchWindowTest : public GameTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(LaunchWindowTest, SetsTheFlagsAndTheDesignResolution) {
    const WindowCase c = GetParam();
    launch("", c.w, c.h);
    EXPECT_EQ(isIphone5, c.wide);
    EXPECT_EQ(iphonPos, c.wide ? 167 : 0);
    engine::View* view = engine::Director::instance().view();
    ASSERT_NE(view, nullptr);
    // The frame keeps the real window size while the design resolution is the logical one, so for
    // 1920x1080 the two differ: 1920x1080 against 1024x768.
    EXPECT_EQ(view->frameSize(), engine::Size(c.w, c.h));
    EXPECT_EQ(view->designResolutionSize(), engine::Size(c.designW, c.designH));
    EXPECT_EQ(engine::Director::instance().winSize(), engine::Size(c.designW, c.designH));
    EXPECT_EQ(sceneName(), "SplashScreen");

    // Exact fit: the window's corners are the design space's corners, no letterbox.
    const engine::Vec2 topLeft = h().windowToDesign({0, 0});
    // Window y grows downwards and design y upwards, so the corners swap vertically. For 1920x1080
    // the window's (0, 0) becomes (0, 768) and its (1920, 1080) becomes (1024, 0), with a
    // different scale on each axis.
    const engine::Vec2 bottomRight = h().windowToDesign({c.w, c.h});
    EXPECT_NEAR(topLeft.x, 0.f, 1e-3f);
    EXPECT_NEAR(topLeft.y, c.designH, 1e-3f);
    EXPECT_NEAR(bottomRight.x, c.designW, 1e-3f);
    EXPECT_NEAR(bottomRight.y, 0.f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Windows, LaunchWindowTest,
                         ::testing::Values(WindowCase{1024, 768, false, 1024, 768},
                                           WindowCase{1920, 1080, true, 1024, 768},
                                           WindowCase{1000, 700, true, 1024, 768},
                                           WindowCase{1024, 1024, false, 1024, 1024},
                                           WindowCase{600, 600, false, 1024, 1024},
                                           WindowCase{768, 1024, false, 768, 1024},
                                           WindowCase{1080, 1920, true, 768, 1024}),
                         [](const ::testing::TestParamInfo<WindowCase>& info) {
                             // The suffix becomes part of the test's name, which must be unique
                             // within the suite, so no two cases may share a size.
                             return std::to_string(static_cast<int>(info.param.w)) + "x" +
                                    std::to_string(static_cast<int>(info.param.h));
                         });

// ---- background and foreground ------------------------------------------------------------------

class LifecycleTest : public GameTest {
protected:
    std::vector<std::string> callNames() const {
        std::vector<std::string> names;
        for (const engine::AudioCall& call : AudioEngine::instance().calls()) names.push_back(call.what);
        return names;
    }
    // Copies the audio state into the member and returns a pointer into that copy, or null when no
    // effect has this id. The next call overwrites the copy, so use the result at once and ask
    // again after each change.
    const engine::EffectState* effect(unsigned id) {
        state_ = AudioEngine::instance().state();
        for (const engine::EffectState& each : state_.effects)
            if (each.id == id) return &each;
        return nullptr;
    }
    engine::AudioState state_;
};

TEST_F(LifecycleTest, BackgroundStopsTheFrameLoopAndPausesSoundUntilForeground) {
    launch();
    AudioEngine& audio = AudioEngine::instance();
    // Looped, so that it can't run out by itself before the pause and resume are checked.
    const unsigned loop = audio.playEffect("tap.mp3", true, 1.0f, 0.0f, 1.0f);
    ASSERT_NE(loop, 0u);
    engine::Node* picture = need("Splash_Image");
    ASSERT_NE(picture, nullptr);
    // 120 points in 2 s is 60 a second, so after the first 0.5 s the picture has moved about 30
    // and the action still has about 1.5 s to run when the game comes back.
    picture->runAction(engine::MoveBy::create(2.0f, {120.f, 0.f}));
    h().wait(0.5);
    const engine::Vec2 before = picture->position();
    ASSERT_GT(before.x, 512.f) << "the probe action runs";

    audio.clearRecord();
    h().background();
    EXPECT_FALSE(engine::Director::instance().isAnimating());
    EXPECT_EQ(callNames(), (std::vector<std::string>{"pauseBackgroundMusic", "pauseAllEffects"}));
    EXPECT_TRUE(audio.state().music.paused);
    ASSERT_NE(effect(loop), nullptr);
    EXPECT_TRUE(effect(loop)->paused);

    // Three seconds away: the splash's 1.5 s timer and the action stand still, taps are dropped.
    h().wait(1.5);
    h().tap({512, 384});
    h().wait(1.5);
    EXPECT_EQ(sceneName(), "SplashScreen");
    EXPECT_EQ(picture->position(), before);

    audio.clearRecord();
    h().foreground();
    EXPECT_TRUE(engine::Director::instance().isAnimating());
    EXPECT_EQ(callNames(), (std::vector<std::string>{"resumeBackgroundMusic", "resumeAllEffects"}));
    EXPECT_FALSE(audio.state().music.paused);
    EXPECT_TRUE(audio.state().music.playing);
    EXPECT_EQ(audio.state().music.file, "OtherView.mp3");
    ASSERT_NE(effect(loop), nullptr);
    EXPECT_FALSE(effect(loop)->paused);
    EXPECT_FLOAT_EQ(audio.backgroundMusicVolume(), 0.12f);

    // The clock picks up where it stopped: half a second was used before, one more remains.
    h().step();
    EXPECT_GT(picture->position().x, before.x);
    // About 0.5 + 0.8 = 1.3 s of the 1.5 s timer are used here, so the splash must still be up;
    // the next 0.4 s take it to about 1.7 s and past the change.
    h().wait(0.8);
    EXPECT_EQ(sceneName(), "SplashScreen");
    h().wait(0.4);
    EXPECT_EQ(sceneName(), "MainScreen");
}

TEST_F(LifecycleTest, MutedMusicStaysSilentAcrossBackgroundAndForeground) {
    launch();
    // True is the muted value. The flag is applied and the volume asserted to be 0 before the
    // rounds start, since otherwise they would prove nothing.
    isMusicOnOff = true;
    game::applyMusicVolume();
    ASSERT_FLOAT_EQ(AudioEngine::instance().backgroundMusicVolume(), 0.f);

    // The second round starts from whatever the first resume left, so a volume that only comes
    // back on a later trip is caught too.
    for (int round = 0; round < 2; ++round) {
        h().background();
        h().wait(0.2);
        h().foreground();
        h().step();
        EXPECT_FLOAT_EQ(AudioEngine::instance().backgroundMusicVolume(), 0.f) << "round " << round;
        EXPECT_FLOAT_EQ(AudioEngine::instance().state().musicVolume, 0.f) << "round " << round;
    }
    // Effects keep their own volume meanwhile.
    EXPECT_FLOAT_EQ(AudioEngine::instance().effectsVolume(), 1.0f);
}

TEST_F(LifecycleTest, BackgroundAndForegroundKeepTheSceneAndTheGlobals) {
    launch("LevelScreen", 1280, 800);
    h().wait(0.5);
    // Neither value is what a plain launch leaves (2 and 116 in the test above), so a reset on the
    // way through the background would show in the dump.
    Total_Rose = 5;
    XPosition = -302.31f;
    const nlohmann::json globalsBefore = h().dump()["globals"];
    ASSERT_NE(need("Level_Arrow_1"), nullptr);
    const engine::Vec2 arrow = centerOf("Level_Arrow_1");

    h().background();
    h().wait(1.0);
    h().foreground();

    // No frame is stepped after the return to the foreground, so the arrow's position can be
    // compared exactly.
    EXPECT_EQ(sceneName(), "LevelScreen");
    EXPECT_EQ(h().dump()["globals"], globalsBefore);
    EXPECT_EQ(centerOf("Level_Arrow_1"), arrow) << "the map's pan stood still";
}

}  // namespace
}  // namespace game_test
