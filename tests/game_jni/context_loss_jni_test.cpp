// A GL context lost while the game is in the background, through the stand-in activity on a real
// Java VM: the game's library draws the map, goes to the background, the context is destroyed
// (every texture, program, framebuffer and buffer with it) and a new one made, the activity's
// view calls the surface callbacks again, and the next frame is the same picture.
//
// The game launches once per process; ctest runs each test in a process of its own.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>
#include <jni.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/gl_context.h"
#include "tests/support/java_vm.h"

namespace {

constexpr int kViewWidth = 1024, kViewHeight = 768;
// The title's play button, in view pixels (origin top left) once its entrance is over.
constexpr float kPlayX = 783.55f, kPlayY = 768.f - 237.74f;
constexpr double kSceneDeadlineSeconds = 20.0;

class ContextLossJniTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        vm = test_support::startJavaVM(HOST_CLASS_DIR);
        ASSERT_NE(vm, nullptr);
        ASSERT_EQ(vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_8), JNI_OK);
        host = env->FindClass("com/studio/princecare/AppActivity");
        ASSERT_NE(host, nullptr);
        ASSERT_NO_FATAL_FAILURE(makeContext());
        std::string dirText = (std::filesystem::temp_directory_path() / "game-jni-context-XXXXXX").string();
        ASSERT_NE(mkdtemp(dirText.data()), nullptr);
        writable = dirText;
        call("load", "(Ljava/lang/String;)V", env->NewStringUTF(GAME_JNI_LIBRARY));
        call("create", "(Ljava/lang/String;Ljava/lang/String;II)V", env->NewStringUTF(ASSET_DIR),
             env->NewStringUTF(writable.c_str()), kViewWidth, kViewHeight);
    }

    void TearDown() override {
        if (env) {
            EXPECT_FALSE(env->ExceptionCheck());
            env->ExceptionClear();
        }
        std::error_code ignored;
        if (!writable.empty()) std::filesystem::remove_all(writable, ignored);
    }

    void makeContext() {
        std::string error;
        context = engine::HeadlessContext::create(kViewWidth, kViewHeight, engine::SurfaceFormat{}, error);
        ASSERT_NE(context, nullptr) << error;
        ASSERT_TRUE(context->makeCurrent());
    }

    // Calls a static method of the activity; the private native ones too, as its view does.
    template <typename... Args>
    void call(const char* method, const char* signature, Args... args) {
        jmethodID id = env->GetStaticMethodID(host, method, signature);
        ASSERT_NE(id, nullptr) << method;
        env->CallStaticVoidMethod(host, id, args...);
        if (env->ExceptionCheck()) {
            env->ExceptionDescribe();
            FAIL() << method << " threw";
        }
    }

    std::map<std::string, std::string> state() {
        std::map<std::string, std::string> fields;
        jmethodID id = env->GetStaticMethodID(host, "state", "()Ljava/lang/String;");
        if (!id) return fields;
        auto text = static_cast<jstring>(env->CallStaticObjectMethod(host, id));
        if (!text) return fields;
        const char* chars = env->GetStringUTFChars(text, nullptr);
        std::istringstream words(chars);
        env->ReleaseStringUTFChars(text, chars);
        env->DeleteLocalRef(text);
        for (std::string word; words >> word;) {
            auto eq = word.find('=');
            if (eq != std::string::npos) fields[word.substr(0, eq)] = word.substr(eq + 1);
        }
        return fields;
    }

    void drawFrames(int frames, int pauseMillis = 0) { call("drawFrames", "(II)V", frames, pauseMillis); }
    void drawFor(double seconds) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) drawFrames(1, 16);
    }
    bool drawUntilScene(const std::string& scene) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kSceneDeadlineSeconds);
        while (std::chrono::steady_clock::now() < deadline) {
            if (state()["scene"] == scene) return true;
            drawFrames(1, 16);
        }
        return false;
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

    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    jclass host = nullptr;
    std::unique_ptr<engine::HeadlessContext> context;
    std::string writable;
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

// The game in the library lives as long as its process, as on a device; the process ends
// without running the library's static destructors.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    std::fflush(nullptr);
    std::_Exit(result);
}
