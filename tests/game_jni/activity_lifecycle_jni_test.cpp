// The game's JNI library driven through the stand-in activity on a real Java VM, in the order the
// device calls it, drawing into a headless GL context made current on the test's thread (the
// stand-in's "GL thread"). The library holds its own copy of the game, so the tests see it only
// as the activity does: through its native methods, its calls back into the activity, and the
// pixels it draws.
//
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "tests/game_jni/activity_driver.h"

namespace {

using jni_test::kDesignWidth;
using jni_test::kPlayEntranceSeconds;
using jni_test::kPlayX;
using jni_test::kPlayY;

class ActivityLifecycleTest : public jni_test::ActivityDriver {
protected:
    void start(int width, int height) {
        static bool started = false;
        ASSERT_FALSE(started) << "the game launches once per process: run each test on its own (ctest does)";
        started = true;
        ASSERT_NO_FATAL_FAILURE(startActivity(width, height, "game-jni-writable"));
    }


    // How many of a grid of pixels of the frame are not black.
    int litPixels() {
        int lit = 0;
        for (int gy = 1; gy < 8; ++gy)
            for (int gx = 1; gx < 8; ++gx) {
                unsigned char rgba[4] = {};
                glReadPixels(viewWidth * gx / 8, viewHeight * gy / 8, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
                if (rgba[0] + rgba[1] + rgba[2] > 30) ++lit;
            }
        return lit;
    }
};

TEST_F(ActivityLifecycleTest, TheGameLaunchesOnTheFirstSurfaceAndGoesOnWhenItComesBack) {
    ASSERT_NO_FATAL_FAILURE(start(1024, 768));
    // Before any surface, frames, touches and keys reach no game and start none.
    drawFrames(3);
    call("tap", "(FF)V", 500.f, 400.f);
    call("pressBack", "()V");
    EXPECT_EQ(state()["launches"], "0");
    EXPECT_EQ(state()["scene"], "none");

    launch();
    EXPECT_EQ(state()["launches"], "1");
    EXPECT_EQ(state()["scene"], "SplashScreen");
    ASSERT_TRUE(drawUntilScene("MainScreen"));

    // Back from a pause with the same surface, then a second surface change of another size.
    call("pause", "()V");
    call("resume", "()V");
    call("resize", "(II)V", 1024, 600);
    drawFrames(2);
    EXPECT_EQ(state()["launches"], "1") << "the game launched again";
    EXPECT_EQ(state()["scene"], "MainScreen") << "the game did not go on where it was";
}

TEST_F(ActivityLifecycleTest, FramesDrawnThroughTheActivityBringTheSplashThenTheTitle) {
    ASSERT_NO_FATAL_FAILURE(start(1024, 768));
    launch();
    drawFrames(1);
    EXPECT_GT(litPixels(), 0) << "the splash screen drew nothing";
    std::vector<std::string> seen;
    ASSERT_TRUE(drawUntilScene("MainScreen", &seen)) << "scenes seen: " << ::testing::PrintToString(seen);
    EXPECT_EQ(seen.front(), "SplashScreen");
    const std::string drawn = state()["frames"];
    drawFrames(1);
    EXPECT_GT(litPixels(), 0) << "the title drew nothing";
    EXPECT_EQ(std::stoi(state()["frames"]), std::stoi(drawn) + 1) << "one native frame, one drawn frame";
}

struct ViewShape {
    const char* name;
    int width, height;
};

void PrintTo(const ViewShape& shape, std::ostream* out) { *out << shape.width << " x " << shape.height; }

// Where the game puts what the touches aim at, in design points (origin bottom left) of an
// unsqueezed layer. On a wide view the scenes squeeze their layer about the centre (512, 384)
// and move the elements that hug an edge by 167 points.
constexpr float kWideEdgeOffset = 167.f;
constexpr float kMapSqueeze = 0.75f;
// The map's first entry arrow, in the landscape layer, and the landscape's x once the first
// visit's pan is over (116, less the edge offset on a wide view).
constexpr float kEntryArrowX = 106.98f, kEntryArrowY = 176.84f;
constexpr float kMapPannedX = 116.f;
// The prince spa's next button, and the sponge once it has slid in. On a wide view the spa's
// layer is scaled 0.85 x 1.1 and the button sits 70 points further right, at 681.33.
constexpr float kSpaNextX = 978.73f, kSpaNextY = 716.45f;
constexpr float kSpaWideNextX = kSpaNextX + 70.f, kSpaWideNextY = 681.33f;
constexpr float kSpongeX = 665.25f, kSpongeY = 585.17f;
constexpr float kSpaWideScaleX = 0.85f, kSpaWideScaleY = 1.1f;
// A point over the bath tub, where the sponge raises foam.
constexpr float kOverTubX = 400.f, kOverTubY = 450.f;

engine::Vec2 squeezed(float x, float y, float scaleX, float scaleY) {
    return {512.f + (x - 512.f) * scaleX, 384.f + (y - 384.f) * scaleY};
}

class ActivityTouchTest : public ActivityLifecycleTest, public ::testing::WithParamInterface<ViewShape> {
protected:
    bool wide() const { return float(viewHeight) / float(viewWidth) <= 0.7f; }
};

TEST_P(ActivityTouchTest, TouchesInViewPixelsPlayThroughTheTitleToTheMap) {
    ASSERT_NO_FATAL_FAILURE(start(GetParam().width, GetParam().height));
    launch();
    ASSERT_TRUE(drawUntilScene("MainScreen"));
    drawFor(kPlayEntranceSeconds + 0.5);
    // Off the button (its mirror image across the screen) nothing happens.
    tapDesign(kDesignWidth - kPlayX, kPlayY);
    drawFor(1.0);
    EXPECT_EQ(state()["scene"], "MainScreen") << "a tap beside the play button started the game";
    // Tapping stops as soon as the title is left, so that no tap reaches the map.
    tapUntilLeft("MainScreen", {kPlayX, kPlayY}, 0.6);
    EXPECT_TRUE(drawUntilScene("LevelScreen")) << "the play button's tap did not lead to the map";
}

TEST_P(ActivityTouchTest, TouchesInViewPixelsOpenTheBathFromTheMapAndPickUpTheSponge) {
    ASSERT_NO_FATAL_FAILURE(start(GetParam().width, GetParam().height));
    launch();
    ASSERT_TRUE(playToTheMap());

    // The map's first entry, once its opening pan is over; the entry opens a second after the tap.
    const float offset = wide() ? kWideEdgeOffset : 0.f;
    const float squeeze = wide() ? kMapSqueeze : 1.f;
    const engine::Vec2 entry = squeezed(kMapPannedX - offset + kEntryArrowX, kEntryArrowY, squeeze, 1.f);
    EXPECT_TRUE(tapUntilLeft("LevelScreen", entry, 1.5)) << "the first entry's arrow took no tap";
    ASSERT_TRUE(drawUntilScene("Prince_Spa")) << "the first entry did not open the bath";
    EXPECT_EQ(state()["Selected_Tool"], "0");
    EXPECT_EQ(state()["Bath_Started"], "0");

    // The next button ends the bee phase: the bath starts and the sponge slides in.
    const engine::Vec2 next = wide() ? squeezed(kSpaWideNextX, kSpaWideNextY, kSpaWideScaleX, kSpaWideScaleY)
                                     : engine::Vec2{kSpaNextX, kSpaNextY};
    ASSERT_TRUE(tapUntilMember("Bath_Started", "1", next, 0.5)) << "the next button took no tap";
    drawFor(1.2);  // the sponge's slide (0.7 s) and its readiness

    // A finger on the sponge picks it up, the drag carries it, and letting go puts it down.
    const engine::Vec2 sponge = wide() ? squeezed(kSpongeX, kSpongeY, kSpaWideScaleX, kSpaWideScaleY)
                                       : engine::Vec2{kSpongeX, kSpongeY};
    bool picked = false;
    for (int attempt = 0; attempt < 10 && !picked; ++attempt) {
        touchDesign("touchBegan", sponge.x, sponge.y);
        drawFrames(1, 16);  // touches reach the game at the start of the next frame
        picked = state()["Selected_Tool"] == "1";
        if (!picked) {
            touchDesign("touchEnded", sponge.x, sponge.y);
            drawFor(0.3);
        }
    }
    ASSERT_TRUE(picked) << "the sponge was not picked up by a touch on it";
    // Dragged over the tub, the sponge starts its looped soap sound; let go, the sound stops.
    EXPECT_EQ(state()["Loop_Sound_Id"], "0");
    const engine::Vec2 tub = wide() ? squeezed(kOverTubX, kOverTubY, kSpaWideScaleX, kSpaWideScaleY)
                                    : engine::Vec2{kOverTubX, kOverTubY};
    for (int step = 1; step <= 4; ++step) {
        const float t = step / 4.f;
        touchDesign("touchMoved", sponge.x + (tub.x - sponge.x) * t, sponge.y + (tub.y - sponge.y) * t);
        drawFrames(1, 16);
    }
    EXPECT_EQ(state()["Selected_Tool"], "1") << "the drag lost the sponge";
    EXPECT_NE(state()["Loop_Sound_Id"], "0") << "the sponge over the tub did not start its sound";
    touchDesign("touchEnded", tub.x, tub.y);
    drawFrames(1, 16);
    EXPECT_EQ(state()["Selected_Tool"], "0") << "letting go kept the sponge";
    EXPECT_EQ(state()["Loop_Sound_Id"], "0") << "letting go kept the soap sound";
    EXPECT_EQ(state()["scene"], "Prince_Spa");
}

INSTANTIATE_TEST_SUITE_P(Views, ActivityTouchTest,
                         ::testing::Values(ViewShape{"FourByThree", 1024, 768}, ViewShape{"SixteenByNine", 1280, 720}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActivityLifecycleTest, BackOnTheTitleAsksTheActivityForItsExitDialog) {
    ASSERT_NO_FATAL_FAILURE(start(1024, 768));
    launch();
    ASSERT_TRUE(drawUntilScene("MainScreen"));
    const int before = counter("exitDialogCalls");
    call("pressBack", "()V");
    drawFrames(1);
    EXPECT_EQ(counter("exitDialogCalls"), before + 1);
    EXPECT_EQ(state()["scene"], "MainScreen");
}

TEST_F(ActivityLifecycleTest, BackgroundPausesTheMusicAndTheGameAndForegroundResumesThem) {
    ASSERT_NO_FATAL_FAILURE(start(1024, 768));
    launch();
    drawFrames(2);
    ASSERT_EQ(state()["music"], "playing");

    call("pause", "()V");
    EXPECT_EQ(state()["music"], "paused");
    EXPECT_EQ(state()["background"], "1");
    const std::string frames = state()["frames"];
    drawFrames(5);
    EXPECT_EQ(state()["frames"], frames) << "frames were drawn in the background";
    call("pause", "()V");  // a second pause changes nothing
    EXPECT_EQ(state()["music"], "paused");

    call("resume", "()V");
    EXPECT_EQ(state()["music"], "playing");
    EXPECT_EQ(state()["background"], "0");
    drawFrames(1);
    EXPECT_EQ(std::stoi(state()["frames"]), std::stoi(frames) + 1);
}

// The sound's stream is paused while the app is in the background or another app (a call) has
// the audio focus, and runs again only when both are over; the game's music is not touched by
// the focus.
TEST_F(ActivityLifecycleTest, TheSoundStreamPausesInTheBackgroundAndWithoutTheAudioFocus) {
    ASSERT_NO_FATAL_FAILURE(start(1024, 768));
    launch();
    drawFrames(2);
    ASSERT_EQ(state()["sound"], "running");
    struct Step {
        const char* what;
        const char* method;  // of the stand-in activity
        int focus;           // the argument of audioFocus, -1 for none
        const char* sound;   // the stream after the step
        const char* music;   // the game's music after the step
    };
    const Step steps[] = {
        {"a call takes the focus", "audioFocus", 0, "paused", "playing"},
        {"the call ends", "audioFocus", 1, "running", "playing"},
        {"another app takes the focus", "audioFocus", 0, "paused", "playing"},
        {"the app goes to the background", "pause", -1, "paused", "paused"},
        {"it comes back, the focus still taken", "resume", -1, "paused", "playing"},
        {"the focus returns", "audioFocus", 1, "running", "playing"},
        {"the app goes to the background with the focus", "pause", -1, "paused", "paused"},
        {"it comes back with the focus", "resume", -1, "running", "playing"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.focus < 0) call(step.method, "()V");
        else call(step.method, "(Z)V", static_cast<jboolean>(step.focus == 1));
        drawFrames(1);
        EXPECT_EQ(state()["sound"], step.sound);
        EXPECT_EQ(state()["music"], step.music);
    }
}

// The activity asks for the focus on resume, before the first surface: refused (a call is going
// on), the game launches silent and its sound starts when the focus comes.
TEST_F(ActivityLifecycleTest, AGameLaunchedWithoutTheAudioFocusStartsSilent) {
    ASSERT_NO_FATAL_FAILURE(start(1024, 768));
    call("audioFocus", "(Z)V", static_cast<jboolean>(false));
    launch();
    drawFrames(2);
    EXPECT_EQ(state()["sound"], "paused");
    EXPECT_EQ(state()["music"], "playing");
    call("audioFocus", "(Z)V", static_cast<jboolean>(true));
    EXPECT_EQ(state()["sound"], "running");
}

// The library's statics are destroyed when its process ends normally, as they are when a device
// ends the app's process with exit: the scenes the director still holds are released then, and
// must find the event dispatcher, the scheduler and the action manager alive. The game runs in a
// child process that ends with exit(); freed memory is filled with a pattern there, so that a
// use of a destroyed static reads garbage and crashes instead of passing unnoticed.
TEST_F(ActivityLifecycleTest, TheGameEndsWithItsProcessWithoutTouchingDestroyedStatics) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: the VM cannot be forked
    setenv("MALLOC_PERTURB_", "165", 1);
    EXPECT_EXIT(
        {
            start(1024, 768);
            launch();
            drawUntilScene("MainScreen");
            // A touch and a key leave listeners and a queued scene change behind as well.
            call("pressBack", "()V");
            tapDesign(kPlayX, kPlayY);
            drawFrames(2);
            std::fflush(nullptr);
            std::exit(state()["scene"] == "none" ? 2 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace

// The game in the library lives as long as its process; the process ends normally, running the
// library's static destructors.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
