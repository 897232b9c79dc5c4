// The library's bridge to the host activity, against a real Java VM in which, as in an Android
// app, the activity class is loaded by the app's own class loader and not by the system's: the
// VM's class path lacks it, and a class loader of the test's loads the stand-in activity. The
// game calls the bridge from a thread that native code attached to the VM, where FindClass only
// sees the system's loader.
#include <gtest/gtest.h>
#include <jni.h>

#include <functional>
#include <string>
#include <thread>

#include "engine/base/log.h"
#include "engine/platform/jni_support.h"
#include "game/app/host_bridge.h"
#include "hosts/android/activity_bridge.h"
#include "hosts/android/jni_host_bridge.h"
#include "tests/support/java_vm.h"

using engine::JniSupport;

namespace {

class ActivityBridgeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (vm) return;
        vm = test_support::startJavaVM(std::string(HOST_CLASS_DIR) + "/not-the-app-classes");
        if (!vm) return;
        JniSupport::setJavaVM(vm);
        JNIEnv* env = JniSupport::env();
        activityClass = static_cast<jclass>(env->NewGlobalRef(loadThroughAppLoader(env)));
    }

    // The stand-in activity, loaded by a URLClassLoader over its class folder.
    static jclass loadThroughAppLoader(JNIEnv* env) {
        jclass fileClass = env->FindClass("java/io/File");
        jobject folder = env->NewObject(fileClass, env->GetMethodID(fileClass, "<init>", "(Ljava/lang/String;)V"),
                                        env->NewStringUTF(HOST_CLASS_DIR));
        jobject uri = env->CallObjectMethod(folder, env->GetMethodID(fileClass, "toURI", "()Ljava/net/URI;"));
        jobject url = env->CallObjectMethod(uri, env->GetMethodID(env->GetObjectClass(uri), "toURL", "()Ljava/net/URL;"));
        jclass urlClass = env->FindClass("java/net/URL");
        jobjectArray urls = env->NewObjectArray(1, urlClass, url);
        jclass loaderClass = env->FindClass("java/net/URLClassLoader");
        jobject loader = env->NewObject(loaderClass, env->GetMethodID(loaderClass, "<init>", "([Ljava/net/URL;)V"), urls);
        jmethodID loadClass = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
        auto loaded = static_cast<jclass>(
            env->CallObjectMethod(loader, loadClass, env->NewStringUTF("com.studio.princecare.AppActivity")));
        if (env->ExceptionCheck()) {
            env->ExceptionDescribe();
            return nullptr;
        }
        return loaded;
    }

    void SetUp() override {
        ASSERT_NE(vm, nullptr);
        ASSERT_NE(activityClass, nullptr) << "the stand-in activity was not compiled into " << HOST_CLASS_DIR;
        JniSupport::setJavaVM(vm);
        env = JniSupport::env();
        engine::Log::setEcho(false);
        engine::Log::clearCaptured();
    }

    void TearDown() override {
        bridge.unbind(env);
        EXPECT_FALSE(env->ExceptionCheck()) << "a Java exception was left pending";
        env->ExceptionClear();
    }

    int counter(const char* field) {
        jfieldID id = env->GetStaticFieldID(activityClass, field, "I");
        return id ? env->GetStaticIntField(activityClass, id) : -1;
    }

    // Runs `call` on a new thread that native code attaches to the VM (JniSupport::env does),
    // and returns what it returned; the thread leaves no exception pending behind it.
    static bool onAttachedThread(const std::function<bool()>& call) {
        bool answered = false, pending = true;
        std::thread thread([&] {
            answered = call();
            JNIEnv* threadEnv = JniSupport::env();
            pending = threadEnv == nullptr || threadEnv->ExceptionCheck();
        });
        thread.join();
        EXPECT_FALSE(pending) << "the call left an exception pending on its thread";
        return answered;
    }

    static inline JavaVM* vm = nullptr;
    static inline jclass activityClass = nullptr;
    JNIEnv* env = nullptr;
    android_host::ActivityBridge bridge;
};

// Why the class is kept: the lookup by name per call cannot find the activity from such a
// thread. Without this the test below would not show anything.
TEST_F(ActivityBridgeTest, FindingTheClassByNameFromAnAttachedThreadFails) {
    android_host::JniHostBridge byName;
    EXPECT_FALSE(onAttachedThread([&] { return byName.showExitDialog(); }));
    EXPECT_EQ(counter("exitDialogCalls"), 0);
}

TEST_F(ActivityBridgeTest, TheBoundClassAnswersOnAnAttachedThreadLongAfterItsLocalReferenceWent) {
    jclass local = static_cast<jclass>(env->NewLocalRef(activityClass));
    ASSERT_TRUE(bridge.bind(env, local));
    env->DeleteLocalRef(local);

    struct Call {
        const char* what;
        std::function<bool(game::HostBridge&)> call;
        const char* counter;
    };
    const Call calls[] = {
        {"showExitDialog", [](game::HostBridge& b) { return b.showExitDialog(); }, "exitDialogCalls"},
        {"ShowShareDailog", [](game::HostBridge& b) { return b.showShareDialog(); }, "shareDialogCalls"},
    };
    for (const Call& c : calls) {
        SCOPED_TRACE(c.what);
        const int before = counter(c.counter);
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(onAttachedThread([&] { return c.call(bridge); }));
        EXPECT_TRUE(c.call(bridge)) << "on the test's own thread";
        EXPECT_EQ(counter(c.counter), before + 4);
    }
}

// The stand-in has no "moreApps": named in the log when bound, and its call does nothing.
TEST_F(ActivityBridgeTest, AMethodTheActivityLacksIsReportedOnceAndItsCallDoesNothing) {
    ASSERT_TRUE(bridge.bind(env, activityClass));
    EXPECT_FALSE(env->ExceptionCheck()) << "the failed lookup left its NoSuchMethodError pending";
    EXPECT_TRUE(engine::Log::contains("moreApps"));
    engine::Log::clearCaptured();
    EXPECT_FALSE(onAttachedThread([&] { return bridge.moreApps(); }));
    const int exits = counter("exitDialogCalls");
    EXPECT_TRUE(bridge.showExitDialog()) << "the other methods stopped working";
    EXPECT_EQ(counter("exitDialogCalls"), exits + 1);
}

TEST_F(ActivityBridgeTest, WithoutAClassEveryCallDoesNothing) {
    const int exits = counter("exitDialogCalls"), shares = counter("shareDialogCalls");
    EXPECT_FALSE(bridge.bind(env, nullptr));
    EXPECT_TRUE(engine::Log::contains(game::kHostActivityClass));
    for (auto call : {&game::HostBridge::showExitDialog, &game::HostBridge::showShareDialog, &game::HostBridge::moreApps})
        EXPECT_FALSE(onAttachedThread([&] { return (bridge.*call)(); }));
    // Bound and then unbound: the same.
    ASSERT_TRUE(bridge.bind(env, activityClass));
    bridge.unbind(env);
    EXPECT_FALSE(bridge.showExitDialog());
    EXPECT_EQ(counter("exitDialogCalls"), exits);
    EXPECT_EQ(counter("shareDialogCalls"), shares);
}

}  // namespace
