// A library that the Java VM loads in the JNI tests, the way it loads the game's library: it keeps
// the VM in JNI_OnLoad and implements the host class's native method, which calls back into Java.
#include <jni.h>

#include <string>

#include "engine/platform/jni_support.h"

namespace {
std::string lastMessage;
bool calledBack = false;
}  // namespace

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) { return engine::JniSupport::onLoad(vm); }

JNIEXPORT void JNICALL Java_enginetest_HostActivity_BannerAdLoaded(JNIEnv* env, jclass, jstring message) {
    lastMessage = engine::JniSupport::stringFromJava(env, message);
    calledBack = engine::JniSupport::callStaticVoidMethod("enginetest/HostActivity", "nativeCallback");
}

// Read by the test through dlsym: what this library saw.
JNIEXPORT JavaVM* hostLibraryKeptVM() { return engine::JniSupport::javaVM(); }
JNIEXPORT const char* hostLibraryLastMessage() { return lastMessage.c_str(); }
JNIEXPORT bool hostLibraryCalledBack() { return calledBack; }

}
