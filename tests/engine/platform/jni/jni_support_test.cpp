// JNI support against a real Java VM. A process can create only one VM, so every test shares the
// one that the first test starts; each test leaves no Java exception pending.
#include "engine/platform/jni_support.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "engine/base/log.h"
#include "tests/support/java_vm.h"

using engine::JniSupport;
using engine::Log;

namespace {

// Slashes separate the package from the class, as FindClass requires; dots would not be found.
constexpr const char* kHostClass = "enginetest/HostActivity";

class JniSupportTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // `vm` is static, so when the suite is repeated in one process the running VM is used
        // again.
        if (vm) return;
        vm = test_support::startJavaVM(JNI_TEST_CLASS_DIR);
        ASSERT_NE(vm, nullptr);
    }

    void SetUp() override {
        ASSERT_NE(vm, nullptr);
        Log::setEcho(false);
        Log::clearCaptured();
        // Has to precede env(), which returns null while no VM is set.
        JniSupport::setJavaVM(vm);
        env = JniSupport::env();
        ASSERT_NE(env, nullptr);
        host = env->FindClass(kHostClass);
        ASSERT_NE(host, nullptr) << "the host class was not compiled into " << JNI_TEST_CLASS_DIR;
    }

    void TearDown() override {
        // TearDown runs even when SetUp stopped at a failed assertion, so `env` and `host` may
        // still be null here.
        if (env) {
            EXPECT_FALSE(env->ExceptionCheck()) << "a Java exception was left pending";
            env->ExceptionClear();
            if (host) env->DeleteLocalRef(host);
        }
        // Puts the VM back after the test that sets it to null.
        JniSupport::setJavaVM(vm);
    }

    // Returns -1 when the host has no such static int field; the failed lookup also leaves a Java
    // exception pending, which TearDown reports.
    int counter(const char* field) {
        jfieldID id = env->GetStaticFieldID(host, field, "I");
        return id ? env->GetStaticIntField(host, id) : -1;
    }

    // A failed assertion ends only this helper, and the calling test goes on.
    void callJava(const char* method, const char* argument) {
        jmethodID id = env->GetStaticMethodID(host, method, "(Ljava/lang/String;)V");
        ASSERT_NE(id, nullptr) << method;
        jstring text = env->NewStringUTF(argument);
        env->CallStaticVoidMethod(host, id, text);
        env->DeleteLocalRef(text);
        ASSERT_FALSE(env->ExceptionCheck()) << method << " threw";
    }

    static inline JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    jclass host = nullptr;
};

TEST_F(JniSupportTest, NativeCodeCallsTheHostsStaticMethods) {
    struct Case {
        const char* method;
        const char* counter;
    };
    // Java members are looked up by exact name, so these spellings must match the host class
    // letter for letter.
    for (const Case& c : {Case{"showExitDialog", "exitDialogCalls"}, Case{"ShowShareDailog", "shareDialogCalls"},
                          Case{"moreApps", "moreAppsCalls"}}) {
        // The counters are static Java fields that keep their values between tests, so only the
        // increase is compared.
        const int before = counter(c.counter);
        EXPECT_TRUE(JniSupport::callStaticVoidMethod(kHostClass, c.method, "()V")) << c.method;
        EXPECT_EQ(counter(c.counter), before + 1) << c.method;
    }
}

TEST_F(JniSupportTest, MissingClassOrMethodIsReportedAndTheGameGoesOn) {
    struct Case {
        const char* className;
        const char* method;
        const char* signature;
        const char* logged;  // what the log line has to name
    };
    // Each failed lookup raises a Java exception inside the VM. JniSupport has to clear it,
    // because few JNI functions may be called while one is pending.
    const Case cases[] = {
        {"enginetest/NoSuchActivity", "showExitDialog", "()V", "enginetest/NoSuchActivity"},
        {kHostClass, "noSuchMethod", "()V", "noSuchMethod"},
        {kHostClass, "showExitDialog", "(I)V", "(I)V"},        // right name, wrong signature
        {kHostClass, "exitDialogCalls", "()V", "exitDialogCalls"},  // a field, not a method
        {"not a class name", "x", "()V", "not a class name"},
    };
    const int before = counter("exitDialogCalls");
    for (const Case& c : cases) {
        Log::clearCaptured();
        EXPECT_FALSE(JniSupport::callStaticVoidMethod(c.className, c.method, c.signature)) << c.logged;
        EXPECT_FALSE(env->ExceptionCheck()) << c.logged;
        // Keeps one failing case from upsetting the JNI calls of the next.
        env->ExceptionClear();
        EXPECT_TRUE(Log::contains(c.logged)) << c.logged;
    }
    // An unchanged count shows that the "(I)V" case did not fall through to the "()V" method of
    // the same name.
    EXPECT_EQ(counter("exitDialogCalls"), before);
    EXPECT_TRUE(JniSupport::callStaticVoidMethod(kHostClass, "showExitDialog")) << "later calls still work";

    JniSupport::StaticMethod method;
    EXPECT_FALSE(JniSupport::findStaticMethod(method, kHostClass, "noSuchMethod", "()V"));
    EXPECT_FALSE(method);
    EXPECT_TRUE(JniSupport::findStaticMethod(method, kHostClass, "moreApps", "()V"));
    EXPECT_TRUE(method);
}

TEST_F(JniSupportTest, AJavaExceptionFromTheHostIsClearedAndReported) {
    // Here the lookup succeeds and the failure comes from the Java method itself, so the result
    // must still be false with nothing left pending.
    EXPECT_FALSE(JniSupport::callStaticVoidMethod(kHostClass, "fails"));
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_TRUE(Log::contains("host refused"));
}

TEST_F(JniSupportTest, AnyThreadIsAttachedForItsCall) {
    bool called = false;
    JNIEnv* threadEnv = nullptr;
    std::thread worker([&] {
        threadEnv = JniSupport::env();
        called = JniSupport::callStaticVoidMethod(kHostClass, "showExitDialog");
    });
    // The worker writes both locals by reference, so they may be read only after the join.
    // `threadEnv` is just compared afterwards, since a JNIEnv is valid only on its own thread.
    worker.join();
    EXPECT_TRUE(called);
    EXPECT_NE(threadEnv, nullptr);
    EXPECT_NE(threadEnv, env) << "each thread has an environment of its own";

    jfieldID field = env->GetStaticFieldID(host, "lastThreadName", "Ljava/lang/String;");
    auto name = static_cast<jstring>(env->GetStaticObjectField(host, field));
    EXPECT_FALSE(JniSupport::stringFromJava(env, name).empty());
    env->DeleteLocalRef(name);
}

TEST_F(JniSupportTest, JavaCallsANativeMethodOfALoadedLibrary) {
    // The VM loads the library the way it loads the game's: JNI_OnLoad keeps the VM there.
    callJava("load", JNI_TEST_LIBRARY);
    // RTLD_NOLOAD returns a handle only if the library is already in the process, so this cannot
    // load it by accident. The handle refers to the VM's copy, so the functions below read the
    // globals its native method wrote.
    void* library = dlopen(JNI_TEST_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(library, nullptr) << "the VM did not load " << JNI_TEST_LIBRARY;
    auto keptVM = reinterpret_cast<JavaVM* (*)()>(dlsym(library, "hostLibraryKeptVM"));
    auto lastMessage = reinterpret_cast<const char* (*)()>(dlsym(library, "hostLibraryLastMessage"));
    auto calledBack = reinterpret_cast<bool (*)()>(dlsym(library, "hostLibraryCalledBack"));
    ASSERT_TRUE(keptVM && lastMessage && calledBack);
    EXPECT_EQ(keptVM(), vm);

    const int before = counter("nativeCallbacks");
    // The message travels from Java into the library's native method, which stores it and calls
    // nativeCallback, raising the counter by one. The accented letter takes two bytes in UTF-8 and
    // checks the conversion in both directions.
    callJava("announceBanner", "Banner \u00e9 ready");
    EXPECT_STREQ(lastMessage(), "Banner \u00e9 ready");
    EXPECT_TRUE(calledBack()) << "the native method reached Java again through the kept VM";
    EXPECT_EQ(counter("nativeCallbacks"), before + 1);
    // Gives back only the reference taken by dlopen above; the VM holds its own.
    dlclose(library);
}

TEST_F(JniSupportTest, WithoutAVmNothingIsCalled) {
    // Only JniSupport loses the VM; the fixture's `env` was fetched earlier, and TearDown still
    // uses it.
    JniSupport::setJavaVM(nullptr);
    EXPECT_EQ(JniSupport::env(), nullptr);
    EXPECT_FALSE(JniSupport::callStaticVoidMethod(kHostClass, "showExitDialog"));
    EXPECT_TRUE(Log::contains("showExitDialog"));
}

TEST_F(JniSupportTest, JavaStringsBecomeUtf8) {
    EXPECT_EQ(JniSupport::stringFromJava(env, nullptr), "");
    // The texts cover the empty string, plain ASCII, and characters of two and three UTF-8 bytes.
    for (const char* text : {"", "Banner Ad Loaded", "Kr\u00f6nchen \u2605"}) {
        jstring java = env->NewStringUTF(text);
        EXPECT_EQ(JniSupport::stringFromJava(env, java), text);
        env->DeleteLocalRef(java);
    }
}

}  // namespace
