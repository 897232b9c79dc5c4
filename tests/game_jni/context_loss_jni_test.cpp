// A GL context lost while the game is in the background, through the stand-in activity on a real
// Java VM: the game's library draws the map, goes to the background, the context is destroyed
// (every texture, program, framebuffer and buffer with it) and a new one made, the activity's
// view calls the surface callbacks again, and the next frame is the same picture.
//
// The game launches once per process; ctest runs each test in a process of its own.
#include <chrono>
#include <map>
#include <vector>

#include "tests/game_jni/activity_driver.h"

namespace {

constexpr int kViewWidth = 1024, kViewHeight = 768;
// The title's play button, in view pixels (origin top left) once its entrance is over.
constexpr float kPlayX = 783.55f, kPlayY = 768.f - 237.74f;

class ContextLossJniTest : public jni_test::ActivityDriver {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startActivity(kViewWidth, kViewHeight, "game-jni-context"));
        launch();
    }

    // The frame the library drew into the surface, bottom row first.
    std::vector<unsigned char> readFrame() {
        std::vector<unsigned char> pixels(size_t(kViewWidth) * kViewHeight * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glReadPixels(0, 0, kViewWidth, kViewHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }
    static int differingPixels(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
        int differing = 0;
        for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4)
            if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) ++differing;
        return differing;
    }
    static int distinctColours(const std::vector<unsigned char>& frame) {
        std::map<unsigned, int> colours;
        for (size_t i = 0; i + 3 < frame.size(); i += 4 * 97)
            ++colours[frame[i] << 16 | frame[i + 1] << 8 | frame[i + 2]];
        return int(colours.size());
    }
};

TEST_F(ContextLossJniTest, TheMapDrawsTheSamePictureOnANewContextAfterTheBackground) {
    ASSERT_TRUE(drawUntilScene("MainScreen"));
    drawFor(2.3);  // the play button's entrance
    for (int tap = 0; tap < 20 && state()["scene"] == "MainScreen"; ++tap) {
        call("tap", "(FF)V", kPlayX, kPlayY);
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(600);
        while (std::chrono::steady_clock::now() < end && state()["scene"] == "MainScreen") drawFrames(1, 16);
    }
    ASSERT_TRUE(drawUntilScene("LevelScreen"));
    drawFor(2.5);  // the first visit's pan

    drawFrames(1);
    const std::vector<unsigned char> before = readFrame();
    ASSERT_GT(distinctColours(before), 20) << "the map drew too little for the comparison to mean anything";

    // onPause: the background call, then the view lets its context go.
    call("pause", "()V");
    context.reset();
    ASSERT_NO_FATAL_FAILURE(makeContext());
    // onResume on a device that dropped the context: the queued foreground call, then the
    // renderer's callbacks for the new context and its surface.
    call("nativeEnterForeground", "()V");
    call("nativeSurfaceCreated", "()V");
    call("nativeSurfaceChanged", "(IILjava/lang/String;)V", kViewWidth, kViewHeight,
         env->NewStringUTF(writable.c_str()));
    // The first frame after the foreground is a step of no time: the same moment of the game.
    drawFrames(1);
    const std::vector<unsigned char> after = readFrame();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(differingPixels(before, after), 0) << "the frame on the new context is not the same picture";
    EXPECT_EQ(state()["launches"], "1") << "the game launched again";
    EXPECT_EQ(state()["scene"], "LevelScreen");

    // And the game goes on drawing on the new context.
    drawFor(0.5);
    EXPECT_GT(distinctColours(readFrame()), 20);
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
