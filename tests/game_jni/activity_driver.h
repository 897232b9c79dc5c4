// The stand-in activity on a real Java VM, as the JNI tests drive it: the VM started with the
// stand-in's classes, a headless GL context current on the test's thread (the stand-in's "GL
// thread"), a writable folder of the test's own, the activity's static methods called as its view
// calls them, and the library's account of the game read back by key.
//
// The game launches once per process, so every test needs a process of its own; ctest runs each
// test that way.
#pragma once

#include <GLES2/gl2.h>
#include <gtest/gtest.h>
#include <jni.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/render/gl_context.h"
#include "tests/support/java_vm.h"

namespace jni_test {

constexpr double kSceneDeadlineSeconds = 20.0;
// The game's design space, which the view shows whole on a 4:3 view.
constexpr float kDesignWidth = 1024.f, kDesignHeight = 768.f;
// The title's play button, in design points (origin bottom left) once its entrance is over.
constexpr float kPlayX = 783.55f, kPlayY = 237.74f;
constexpr double kPlayEntranceSeconds = 1.8;

class ActivityDriver : public ::testing::Test {
protected:
    // The VM, the stand-in class, a context of the view's size and the writable folder; then the
    // activity loads the game's library. Use with ASSERT_NO_FATAL_FAILURE.
    void startActivity(int width, int height, const char* writablePrefix) {
        setenv("SDL_AUDIODRIVER", "dummy", 0);  // the music really plays, into no speaker
        vm = test_support::startJavaVM(HOST_CLASS_DIR);
        ASSERT_NE(vm, nullptr);
        ASSERT_EQ(vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_8), JNI_OK);
        host = env->FindClass("com/studio/princecare/AppActivity");
        ASSERT_NE(host, nullptr);
        viewWidth = width;
        viewHeight = height;
        ASSERT_NO_FATAL_FAILURE(makeContext());
        std::string dir = (std::filesystem::temp_directory_path() / (std::string(writablePrefix) + "-XXXXXX")).string();
        ASSERT_NE(mkdtemp(dir.data()), nullptr);
        writable = dir;
        call("load", "(Ljava/lang/String;)V", env->NewStringUTF(GAME_JNI_LIBRARY));
    }

    // The activity's onCreate and its view's first surface: the game launches.
    void launch() {
        call("create", "(Ljava/lang/String;Ljava/lang/String;II)V", env->NewStringUTF(ASSET_DIR),
             env->NewStringUTF(writable.c_str()), viewWidth, viewHeight);
    }

    // A new GL context of the view's size, current on this thread.
    void makeContext() {
        std::string error;
        context = engine::HeadlessContext::create(viewWidth, viewHeight, engine::SurfaceFormat{}, error);
        ASSERT_NE(context, nullptr) << error;
        ASSERT_TRUE(context->makeCurrent());
    }

    void TearDown() override {
        if (env) {
            EXPECT_FALSE(env->ExceptionCheck());
            env->ExceptionClear();
        }
        std::error_code ignored;
        if (!writable.empty()) std::filesystem::remove_all(writable, ignored);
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

    // One of the stand-in's counters of calls the library made back into it (-1 when none).
    int counter(const char* field) {
        jfieldID id = env->GetStaticFieldID(host, field, "I");
        return id ? env->GetStaticIntField(host, id) : -1;
    }

    // The library's account of the game ("launches=1 scene=MainScreen music=playing ..."), by key.
    std::map<std::string, std::string> state() {
        std::map<std::string, std::string> fields;
        jmethodID id = env->GetStaticMethodID(host, "state", "()Ljava/lang/String;");
        if (!id) return fields;
        auto text = static_cast<jstring>(env->CallStaticObjectMethod(host, id));
        if (env->ExceptionCheck()) {
            env->ExceptionDescribe();
            ADD_FAILURE() << "state threw";
            return fields;
        }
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

    // Draws frames about 60 a second until `scene` runs; false when it did not within the deadline.
    // `seen` collects the scenes passed on the way.
    bool drawUntilScene(const std::string& scene, std::vector<std::string>* seen = nullptr) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kSceneDeadlineSeconds);
        while (std::chrono::steady_clock::now() < deadline) {
            std::string now = state()["scene"];
            if (seen && (seen->empty() || seen->back() != now)) seen->push_back(now);
            if (now == scene) return true;
            drawFrames(1, 16);
        }
        return false;
    }

    // Draws frames about 60 a second for `seconds` of wall time (the device's own clock).
    void drawFor(double seconds) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) drawFrames(1, 16);
    }

    // A design point (origin bottom left) in the view's pixels (origin top left), the view's
    // width and height standing for the design's.
    engine::Vec2 viewPoint(engine::Vec2 design) const {
        return {design.x * viewWidth / kDesignWidth, (kDesignHeight - design.y) * viewHeight / kDesignHeight};
    }
    void tapDesign(float x, float y) {
        const engine::Vec2 at = viewPoint({x, y});
        call("tap", "(FF)V", at.x, at.y);
    }
    // touchBegan, touchMoved, touchEnded or touchCancelled of finger 0 at a design point.
    void touchDesign(const char* method, float x, float y) {
        const engine::Vec2 at = viewPoint({x, y});
        call(method, "(IFF)V", 0, at.x, at.y);
    }

    // Taps `at` (design points) until the running scene is no longer `scene`, waiting `wait`
    // seconds after each tap: the game's time runs behind the clock on a slow machine (a
    // frame's step is capped), so a target may take its tap later than the clock says.
    bool tapUntilLeft(const std::string& scene, engine::Vec2 at, double wait) {
        for (int tap = 0; tap < 20 && state()["scene"] == scene; ++tap) {
            tapDesign(at.x, at.y);
            auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(wait);
            while (std::chrono::steady_clock::now() < end && state()["scene"] == scene) drawFrames(1, 16);
        }
        return state()["scene"] != scene;
    }
    // Taps `at` until the running scene's member `member` reads `value`.
    bool tapUntilMember(const char* member, const std::string& value, engine::Vec2 at, double wait) {
        for (int tap = 0; tap < 20 && state()[member] != value; ++tap) {
            tapDesign(at.x, at.y);
            drawFor(wait);
        }
        return state()[member] == value;
    }

    // From the launch to the level map: the title once its play button has come in, the button
    // tapped, the map's first frames. The caller asserts the result.
    bool playToTheMap() {
        if (!drawUntilScene("MainScreen")) return false;
        drawFor(kPlayEntranceSeconds);
        if (!tapUntilLeft("MainScreen", {kPlayX, kPlayY}, 0.6)) return false;
        return drawUntilScene("LevelScreen");
    }

    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    jclass host = nullptr;
    std::unique_ptr<engine::HeadlessContext> context;
    std::string writable;
    int viewWidth = 0, viewHeight = 0;
};

}  // namespace jni_test
