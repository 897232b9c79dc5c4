// The game's host bridge against a real Java VM and the stand-in host activity
// com.studio.princecare.AppActivity (which has no "moreApps"). A process can create only one VM,
// so the tests share the one the first test starts; a test that needs a VM without the host
// class runs in a child process of its own.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <jni.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "engine/base/log.h"
#include "engine/platform/jni_support.h"
#include "game/app/game_application.h"
#include "game/app/host_bridge.h"
#include "game/kit/mhelper.h"
#include "hosts/android/jni_host_bridge.h"
#include "tests/support/java_vm.h"

using engine::JniSupport;
using engine::Log;
using engine::LogLevel;

namespace {

constexpr const char* kBannerLine = "[info] Banner Ad Loaded\n";


// Everything written to file descriptor `fd` (1 or 2) while it lives, whoever writes it: the
// game's library has its own copy of the log, which only echoes to standard error.
class OutputCapture {
public:
    explicit OutputCapture(int fd) : fd(fd), file(std::tmpfile()) {
        std::fflush(nullptr);
        saved = dup(fd);
        if (file) dup2(fileno(file), fd);
    }
    ~OutputCapture() { finish(); }

    std::string finish() {
        if (saved < 0) return text;
        std::fflush(nullptr);
        dup2(saved, fd);
        close(saved);
        saved = -1;
        if (!file) return text;
        std::rewind(file);
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
        std::fclose(file);
        file = nullptr;
        return text;
    }

private:
    int fd;
    std::FILE* file;
    int saved = -1;
    std::string text;
};

bool loggedExactly(const std::string& text) {
    for (const auto& line : Log::captured())
        if (line.text == text) return true;
    return false;
}

class HostBridgeJniTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (vm) return;
        // The game's library reads this when it first logs; it has to echo (see OutputCapture).
        setenv("GAME_LOG_QUIET", "0", 1);
        vm = test_support::startJavaVM(HOST_CLASS_DIR);
    }

    void SetUp() override {
        ASSERT_NE(vm, nullptr);
        Log::setEcho(false);
        Log::clearCaptured();
        JniSupport::setJavaVM(vm);
        env = JniSupport::env();
        ASSERT_NE(env, nullptr);
        host = env->FindClass(game::kHostActivityClass);
        ASSERT_NE(host, nullptr) << "the host class was not compiled into " << HOST_CLASS_DIR;
        app = std::make_unique<game::GameApplication>();
        game::setHostBridge(&bridge);
    }

    void TearDown() override {
        game::setHostBridge(nullptr);
        app.reset();
        JniSupport::setJavaVM(vm);
        if (env) {
            EXPECT_FALSE(env->ExceptionCheck()) << "a Java exception was left pending";
            env->ExceptionClear();
            if (host) env->DeleteLocalRef(host);
        }
    }

    int counter(const char* field) {
        jfieldID id = env->GetStaticFieldID(host, field, "I");
        return id ? env->GetStaticIntField(host, id) : -1;
    }

    // Calls a static String -> void method of the host; returns the pending exception's text
    // (empty when none was thrown).
    std::string callJava(const char* method, const char* argument) {
        jmethodID id = env->GetStaticMethodID(host, method, "(Ljava/lang/String;)V");
        if (!id) {
            env->ExceptionClear();
            return std::string("no method ") + method;
        }
        jstring text = argument ? env->NewStringUTF(argument) : nullptr;
        env->CallStaticVoidMethod(host, id, text);
        if (text) env->DeleteLocalRef(text);
        if (!env->ExceptionCheck()) return "";
        env->ExceptionDescribe();  // prints and clears
        return std::string(method) + " threw";
    }

    static inline JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    jclass host = nullptr;
    android_host::JniHostBridge bridge;
    std::unique_ptr<game::GameApplication> app;
};

struct HostCall {
    const char* operation;       // the log line the game writes when the host took the call
    std::function<void()> call;  // how the game reaches it
    const char* counter;         // the host's count of calls to its method
};

const HostCall kAnsweredCalls[] = {
    {"ExitPopUp", [] { game::GameApplication::instance()->ExitPopUp(); }, "exitDialogCalls"},
    {"ShowShareDailog", [] { game::mHelper::shareImage(); }, "shareDialogCalls"},
};

TEST_F(HostBridgeJniTest, EachGameCallReachesItsHostMethodOnce) {
    for (const HostCall& c : kAnsweredCalls) {
        SCOPED_TRACE(c.operation);
        Log::clearCaptured();
        const int exits = counter("exitDialogCalls");
        const int shares = counter("shareDialogCalls");
        OutputCapture checkedJni(1);
        c.call();
        EXPECT_EQ(checkedJni.finish().find("WARNING"), std::string::npos) << "the VM's JNI check complained";
        EXPECT_FALSE(env->ExceptionCheck());
        EXPECT_TRUE(loggedExactly(c.operation));
        const bool isExit = std::string(c.counter) == "exitDialogCalls";
        EXPECT_EQ(counter("exitDialogCalls"), exits + (isExit ? 1 : 0));
        EXPECT_EQ(counter("shareDialogCalls"), shares + (isExit ? 0 : 1));
    }
}

TEST_F(HostBridgeJniTest, RepeatedCallsReleaseTheirLocalReferences) {
    // The VM warns once a native frame holds more local references than it reserved; a call
    // that kept its reference to the host class would pass that within a few dozen calls.
    const int before = counter("exitDialogCalls");
    OutputCapture checkedJni(1);
    for (int i = 0; i < 200; ++i) {
        app->ExitPopUp();
        game::mHelper::shareImage();
        game::mHelper::MoreApps();
    }
    const std::string warnings = checkedJni.finish();
    EXPECT_EQ(warnings.find("WARNING"), std::string::npos) << warnings;
    EXPECT_EQ(counter("exitDialogCalls"), before + 200);
}

TEST_F(HostBridgeJniTest, AMethodTheHostLacksIsSkippedAndTheGameGoesOn) {
    const int exits = counter("exitDialogCalls");
    const int shares = counter("shareDialogCalls");
    for (const auto& call : {std::function<void()>([this] { app->MoreApps(); }),
                             std::function<void()>([] { game::mHelper::MoreApps(); })}) {
        Log::clearCaptured();
        call();
        EXPECT_FALSE(env->ExceptionCheck()) << "the failed lookup left its NoSuchMethodError pending";
        env->ExceptionClear();
        EXPECT_FALSE(loggedExactly("MoreApps")) << "a call the host did not take is logged as done";
        EXPECT_TRUE(Log::contains("moreApps")) << "the missing method is not named in the log";
    }
    EXPECT_EQ(counter("exitDialogCalls"), exits);
    EXPECT_EQ(counter("shareDialogCalls"), shares);

    Log::clearCaptured();
    app->ExitPopUp();
    EXPECT_EQ(counter("exitDialogCalls"), exits + 1) << "a later call no longer reaches the host";
    EXPECT_TRUE(loggedExactly("ExitPopUp"));
}

TEST_F(HostBridgeJniTest, WhenNoHostCanAnswerNothingIsCalledOrLogged) {
    struct Case {
        const char* situation;
        std::function<void()> arrange;
    };
    const Case cases[] = {
        {"no Java VM kept", [] { JniSupport::setJavaVM(nullptr); }},
        {"no bridge installed", [] { game::setHostBridge(nullptr); }},
        {"no application", [this] { app.reset(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        const int exits = counter("exitDialogCalls");
        const int shares = counter("shareDialogCalls");
        c.arrange();
        Log::clearCaptured();
        if (app) app->ExitPopUp();
        game::mHelper::shareImage();
        game::mHelper::MoreApps();
        for (const char* operation : {"ExitPopUp", "ShowShareDailog", "MoreApps"})
            EXPECT_FALSE(loggedExactly(operation)) << operation;
        JniSupport::setJavaVM(vm);
        EXPECT_EQ(counter("exitDialogCalls"), exits);
        EXPECT_EQ(counter("shareDialogCalls"), shares);
        // Back to a working host for the next case.
        game::setHostBridge(&bridge);
        if (!app) app = std::make_unique<game::GameApplication>();
    }
}

// A VM whose class path lacks the host activity: run in a child process, which starts that VM.
TEST(HostBridgeJniDeathTest, AMissingHostClassIsSkippedAndTheGameGoesOn) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            JavaVM* vm = test_support::startJavaVM(std::string(HOST_CLASS_DIR) + "/no-such-directory");
            if (!vm) std::_Exit(10);
            JniSupport::setJavaVM(vm);
            Log::setEcho(false);
            android_host::JniHostBridge bridge;
            game::setHostBridge(&bridge);
            game::GameApplication app;
            app.ExitPopUp();
            game::mHelper::shareImage();
            JNIEnv* env = JniSupport::env();
            if (!env || env->ExceptionCheck()) std::_Exit(11);
            if (loggedExactly("ExitPopUp") || loggedExactly("ShowShareDailog")) std::_Exit(12);
            if (!Log::contains("com/studio/princecare/AppActivity")) std::_Exit(13);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "")
        << "10: no VM, 11: exception pending, 12: logged as done, 13: missing class not named";
}

TEST(GameJniLibraryTest, ExportsTheEntryPointsTheVmLooksFor) {
    void* library = dlopen(GAME_JNI_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    const char* const entryPoints[] = {
        "JNI_OnLoad",
        "Java_com_studio_princecare_AppActivity_BannerAdLoaded",
        "Java_com_studio_princecare_AppActivity_nativeSetAssetFolder",
        "Java_com_studio_princecare_AppActivity_nativeSurfaceCreated",
        "Java_com_studio_princecare_AppActivity_nativeSurfaceChanged",
        "Java_com_studio_princecare_AppActivity_nativeDrawFrame",
        "Java_com_studio_princecare_AppActivity_nativeTouchBegan",
        "Java_com_studio_princecare_AppActivity_nativeTouchMoved",
        "Java_com_studio_princecare_AppActivity_nativeTouchEnded",
        "Java_com_studio_princecare_AppActivity_nativeTouchCancelled",
        "Java_com_studio_princecare_AppActivity_nativeKeyReleased",
        "Java_com_studio_princecare_AppActivity_nativeEnterBackground",
        "Java_com_studio_princecare_AppActivity_nativeEnterForeground",
        "Java_com_studio_princecare_AppActivity_nativeAudioFocusChanged",
        "Java_com_studio_princecare_AppActivity_nativeDescribeState",
    };
    for (const char* symbol : entryPoints) EXPECT_NE(dlsym(library, symbol), nullptr) << symbol;
    // The game inside stays inside: its own copy of the engine must not bind to another one.
    for (const char* symbol : {"_ZN6engine8Director8instanceEv", "_ZN4game12bannerAdLoadedERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE"})
        EXPECT_EQ(dlsym(library, symbol), nullptr) << symbol << " is exported";
    dlclose(library);
}

TEST_F(HostBridgeJniTest, TheHostLoadsTheGameLibraryAndAnnouncesABanner) {
    ASSERT_EQ(callJava("load", GAME_JNI_LIBRARY), "") << "the VM could not load or link the library";

    struct Case {
        const char* method;  // the host's way of calling BannerAdLoaded
        const char* adUnit;
    };
    const Case cases[] = {
        {"announceBanner", "x"},
        {"announceBanner", ""},
        {"announceBanner", nullptr},
        {"announceBanner", "unit \u00e9\u2605"},
        {"announceBannerFromAnotherThread", "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + (c.adUnit ? c.adUnit : "(null)"));
        const int exits = counter("exitDialogCalls");
        const int shares = counter("shareDialogCalls");
        OutputCapture libraryLog(2);
        OutputCapture checkedJni(1);
        const std::string thrown = callJava(c.method, c.adUnit);
        const std::string warnings = checkedJni.finish();
        const std::string logged = libraryLog.finish();
        EXPECT_EQ(thrown, "");
        EXPECT_EQ(logged, kBannerLine) << "the library's log while the host called it";
        EXPECT_EQ(warnings.find("WARNING"), std::string::npos) << warnings;
        EXPECT_EQ(counter("exitDialogCalls"), exits);
        EXPECT_EQ(counter("shareDialogCalls"), shares);
    }
}

}  // namespace
