// A GL context lost while the game is in the background, through the stand-in activity on a real
// Java VM: the game's library draws a scene, goes to the background, the context is destroyed
// (every texture, program, framebuffer and buffer with it) and a new one made, the activity's
// view calls the surface callbacks again, and the next frame is the same picture. The map shows
// it for pictures from files; the hoof close-up, reached by playing the horse wash through the
// activity, for a render target whose pixels the game drew itself (its half-brushed dirt).
//
// The game launches once per process; ctest runs each test in a process of its own.
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "tests/game_jni/activity_driver.h"

namespace {

using engine::Vec2;

constexpr int kViewWidth = 1024, kViewHeight = 768;

// The map's second entry (the horse wash), in design points once the first visit's pan has
// put the landscape at x 116.
constexpr Vec2 kHorseWashEntry{116.f + 600.97f, 314.15f};
constexpr double kMapPanSeconds = 2.5;

// The horse wash: where its leaves can stick (a box around both layouts) and the ring over the
// bin that a leaf must cover; the tools once they have slid in (they are picked by position);
// the time a finished tool takes to leave and the next to come in.
constexpr float kLeavesLeft = 150.f, kLeavesRight = 650.f, kLeavesBottom = 280.f, kLeavesTop = 660.f;
// Smaller than the smallest leaf's box (70 x 56), so that every leaf has a probe inside it.
constexpr float kLeafProbeX = 50.f, kLeafProbeY = 40.f;
constexpr Vec2 kBinRing{922.82f, 316.8f};
constexpr Vec2 kBrushAt{850.f, 378.f}, kSpongeAt{860.f, 378.f}, kJugAt{850.f, 378.f}, kCombAt{800.f, 378.f};
constexpr double kToolChangeSeconds = 2.5;
// Fingers move faster than frames are drawn: a frame takes several queued moves at once.
constexpr int kMovesPerFrame = 6;

// The hoof close-up's brush at rest, and a stroke that goes over both hooves row by row, where
// the dirt and the close-up's check points are.
constexpr Vec2 kHoofBrushAt{900.f, 400.f};
// Checks passed before the context is lost (of the 45 that complete the brushing), and after.
constexpr int kChecksBeforeTheLoss = 20, kChecksAfterTheLoss = 32;

std::vector<Vec2> hoofStroke() {
    std::vector<Vec2> stroke;
    auto rows = [&stroke](float left, float right, float bottom, float top) {
        bool rightwards = true;
        for (float y = bottom; y <= top; y += 30.f, rightwards = !rightwards)
            for (float x = left; x <= right; x += 12.f)
                stroke.push_back({rightwards ? x : left + right - x, y});
    };
    rows(150.f, 510.f, 115.f, 305.f);
    rows(550.f, 900.f, 175.f, 355.f);
    return stroke;
}

// `steps` evenly spaced points from `from` (not included) to `to`.
void lineTo(std::vector<Vec2>& path, Vec2 from, Vec2 to, int steps) {
    for (int s = 1; s <= steps; ++s) {
        const float t = float(s) / float(steps);
        path.push_back({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
}

// A stroke from `start` through `corners`, `steps` moves between each pair.
std::vector<Vec2> strokeThrough(Vec2 start, const std::vector<Vec2>& corners, int steps) {
    std::vector<Vec2> path;
    Vec2 at = start;
    for (Vec2 corner : corners) {
        lineTo(path, at, corner, steps);
        at = corner;
    }
    return path;
}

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

    // onPause with the context dropped by the system, then onResume: the background call, the
    // view lets its context go; the queued foreground call, then the renderer's callbacks for the
    // new context and its surface; then one frame, which is a step of no time after the
    // foreground: the same moment of the game.
    void loseTheContextInTheBackground() {
        call("pause", "()V");
        context.reset();
        ASSERT_NO_FATAL_FAILURE(makeContext());
        call("nativeEnterForeground", "()V");
        call("nativeSurfaceCreated", "()V");
        call("nativeSurfaceChanged", "(IILjava/lang/String;)V", kViewWidth, kViewHeight,
             env->NewStringUTF(writable.c_str()));
        drawFrames(1);
    }

    int member(const char* name) {
        const std::string value = state()[name];
        return value.empty() ? -1 : std::stoi(value);
    }

    // A finger down on `at` until the scene's Selected_Tool reads `tool` (a tool still sliding in
    // takes no touch; each miss is let go and tried again a little later).
    bool pickUp(Vec2 at, int tool) {
        for (int attempt = 0; attempt < 20; ++attempt) {
            touchDesign("touchBegan", at.x, at.y);
            drawFrames(1);  // touches reach the game at the start of the next frame
            if (member("Selected_Tool") == tool) return true;
            touchDesign("touchEnded", at.x, at.y);
            drawFor(0.3);
        }
        return false;
    }

    // Moves the finger along `path`, kMovesPerFrame moves a frame, until `done` says so (checked
    // after every frame); returns how far along the path the finger got.
    template <typename Done>
    size_t moveAlong(const std::vector<Vec2>& path, size_t from, Done done) {
        size_t i = from;
        while (i < path.size()) {
            for (int m = 0; m < kMovesPerFrame && i < path.size(); ++m, ++i)
                touchDesign("touchMoved", path[i].x, path[i].y);
            drawFrames(1);
            if (done()) break;
        }
        return i;
    }
    size_t moveAlong(const std::vector<Vec2>& path) {
        return moveAlong(path, 0, [] { return false; });
    }
    void letGo(Vec2 at) {
        touchDesign("touchEnded", at.x, at.y);
        drawFrames(1);
    }

    // Every leaf into the bin, found as a child finds them: a finger put down all over the
    // horse, and whatever it picks dragged onto the ring over the bin.
    void binTheLeaves() {
        for (int sweep = 0; sweep < 3 && member("Leaf_Count") < 17; ++sweep)
            for (float y = kLeavesBottom; y <= kLeavesTop; y += kLeafProbeY)
                for (float x = kLeavesLeft; x <= kLeavesRight; x += kLeafProbeX) {
                    // Leaves overlap: the same spot may hold another once one is gone.
                    for (int leaf = 0; leaf < 4; ++leaf) {
                        touchDesign("touchBegan", x, y);
                        drawFrames(1);
                        if (member("Selected_Leaf") <= 0) {
                            letGo({x, y});
                            break;
                        }
                        std::vector<Vec2> toTheBin;
                        lineTo(toTheBin, {x, y}, kBinRing, 3);
                        moveAlong(toTheBin);
                        letGo(kBinRing);
                    }
                }
    }

    // The horse wash from its first frame to the hoof close-up pushed on top.
    void washTheHorse() {
        drawFor(0.5);
        ASSERT_NO_FATAL_FAILURE(binTheLeaves());
        ASSERT_EQ(member("Leaf_Count"), 17) << "not every leaf reached the bin";

        // The brush scrubs the back; the sponge raises the bubbles over three patches; the jug
        // rinses them over four; the comb goes through the mane, then the tail.
        struct Tool {
            const char* name;
            int number;
            Vec2 at;
            std::vector<Vec2> corners;
            int steps;
        };
        const Tool tools[] = {
            {"brush", 1, kBrushAt, {{380, 420}, {390, 420}, {380, 420}, {390, 420}}, 120},
            {"sponge", 2, kSpongeAt,
             {{625.5f, 550}, {625.5f, 550}, {505.5f, 245}, {505.5f, 245}, {225.5f, 315}, {225.5f, 315}}, 45},
            {"jug", 3, kJugAt,
             {{660, 720}, {660, 720}, {540, 415}, {540, 415}, {260, 485}, {260, 485}, {355, 610}, {355, 610}}, 122},
            {"comb", 4, kCombAt, {{596.86f, 568.7f}, {596.86f, 568.7f}, {165.07f, 402.97f}, {165.07f, 402.97f}}, 240},
        };
        for (const Tool& tool : tools) {
            drawFor(kToolChangeSeconds);
            ASSERT_TRUE(pickUp(tool.at, tool.number)) << "the " << tool.name << " was not picked up";
            const std::vector<Vec2> stroke = strokeThrough(tool.at, tool.corners, tool.steps);
            moveAlong(stroke);
            letGo(stroke.back());
        }
        ASSERT_TRUE(drawUntilScene("Horse_Zoom")) << "the combing did not bring the hoof close-up";
    }
};

TEST_F(ContextLossJniTest, TheMapDrawsTheSamePictureOnANewContextAfterTheBackground) {
    ASSERT_TRUE(playToTheMap());
    drawFor(kMapPanSeconds);

    drawFrames(1);
    const std::vector<unsigned char> before = readFrame();
    ASSERT_GT(distinctColours(before), 20) << "the map drew too little for the comparison to mean anything";

    ASSERT_NO_FATAL_FAILURE(loseTheContextInTheBackground());
    const std::vector<unsigned char> after = readFrame();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(differingPixels(before, after), 0) << "the frame on the new context is not the same picture";
    EXPECT_EQ(state()["launches"], "1") << "the game launched again";
    EXPECT_EQ(state()["scene"], "LevelScreen");

    // And the game goes on drawing on the new context.
    drawFor(0.5);
    EXPECT_GT(distinctColours(readFrame()), 20);
}

TEST_F(ContextLossJniTest, TheHoofCloseUpKeepsItsHalfBrushedDirtOnANewContextAndTheBrushGoesOn) {
    ASSERT_TRUE(playToTheMap());
    drawFor(kMapPanSeconds);
    ASSERT_TRUE(tapUntilLeft("LevelScreen", kHorseWashEntry, 1.5)) << "the second entry took no tap";
    ASSERT_TRUE(drawUntilScene("Horse_Clining"));
    ASSERT_NO_FATAL_FAILURE(washTheHorse());

    // Half the brushing: the dirt texture holds erased strokes, the step is not complete.
    drawFor(1.0);
    ASSERT_TRUE(pickUp(kHoofBrushAt, 1)) << "the hoof brush was not picked up";
    const std::vector<Vec2> stroke = strokeThrough(kHoofBrushAt, hoofStroke(), 4);
    size_t reached = moveAlong(stroke, 0, [this] { return member("Dumy_Count") >= kChecksBeforeTheLoss; });
    letGo(stroke[reached - 1]);
    ASSERT_EQ(member("Photo_Count"), 1);
    ASSERT_GE(member("Dumy_Count"), kChecksBeforeTheLoss);
    drawFor(1.0);  // the brush glides home

    drawFrames(1);
    const std::vector<unsigned char> before = readFrame();
    ASSERT_NO_FATAL_FAILURE(loseTheContextInTheBackground());
    const std::vector<unsigned char> after = readFrame();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(differingPixels(before, after), 0)
        << "the half-brushed hooves on the new context are not the same picture";
    EXPECT_EQ(state()["launches"], "1") << "the game launched again";
    EXPECT_EQ(state()["scene"], "Horse_Zoom");

    // Left alone, the close-up holds still; brushed on, its dirt goes on being erased in the
    // dirt texture made on the new context.
    drawFor(1.0);
    const std::vector<unsigned char> idle = readFrame();
    const int idleChange = differingPixels(after, idle);
    ASSERT_TRUE(pickUp(kHoofBrushAt, 1)) << "the hoof brush was not picked up on the new context";
    reached = moveAlong(stroke, reached, [this] { return member("Dumy_Count") >= kChecksAfterTheLoss; });
    letGo(stroke[reached - 1]);
    EXPECT_EQ(member("Photo_Count"), 1) << "the brushing completed: no dirt is left to compare";
    drawFor(1.0);
    const int brushedChange = differingPixels(idle, readFrame());
    EXPECT_GT(brushedChange, idleChange + 2000) << "the brush erased nothing on the new context";
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
