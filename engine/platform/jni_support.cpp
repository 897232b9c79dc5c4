/*
 * Gives native code a JNI environment on the calling thread and wraps static Java calls. The VM
 * must be stored first, through `onLoad` or `setJavaVM`; until then `env()` returns null and
 * lookups fail. `callStaticVoidMethod` finds the class and method, makes the call, and passes each
 * step through `clearException`, so no Java exception is left pending.
 */
#include "engine/platform/jni_support.h"

#include <atomic>

#include "engine/base/log.h"

namespace engine {

namespace {

// Atomic because one thread stores the VM while others may be reading it.
std::atomic<JavaVM*> keptVM{nullptr};

// Detaches a thread that `env()` attached, when the thread ends.
struct AttachedThread {
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};

// One per thread; its destructor runs at thread exit. `vm` stays null on threads that `env()` did
// not attach, and those are not detached.
thread_local AttachedThread attachedThread;

}  // namespace

jint JniSupport::onLoad(JavaVM* vm) {
    setJavaVM(vm);
    return kVersion;
}

void JniSupport::setJavaVM(JavaVM* vm) { keptVM.store(vm); }

JavaVM* JniSupport::javaVM() { return keptVM.load(); }

JNIEnv* JniSupport::env() {
    JavaVM* vm = keptVM.load();
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    jint status = vm->GetEnv(reinterpret_cast<void**>(&env), kVersion);
    // A thread already attached is left to whoever attached it, so nothing is recorded for it.
    if (status == JNI_OK) return env;
    if (status != JNI_EDETACHED) {
        logError("jni: cannot get the environment (status %d)", static_cast<int>(status));
        return nullptr;
    }
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
        logError("jni: cannot attach the thread to the Java VM");
        return nullptr;
    }
    attachedThread.vm = vm;
    return env;
}

JniSupport::StaticMethod::~StaticMethod() {
    if (env && classRef) env->DeleteLocalRef(classRef);
}

bool JniSupport::clearException(JNIEnv* env, const char* context) {
    if (!env || !env->ExceptionCheck()) return false;
    jthrowable thrown = env->ExceptionOccurred();
    // Must come before the lookups below: JNI forbids most calls while an exception is pending.
    // `thrown` keeps the object reachable for its description.
    env->ExceptionClear();
    std::string description = "unknown";
    if (thrown) {
        jclass throwableClass = env->FindClass("java/lang/Throwable");
        jmethodID toString = throwableClass ? env->GetMethodID(throwableClass, "toString", "()Ljava/lang/String;") : nullptr;
        if (toString) {
            auto text = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
            // toString may itself throw. That second exception is dropped and the description
            // stays "unknown".
            if (env->ExceptionCheck()) env->ExceptionClear();
            else description = stringFromJava(env, text);
            if (text) env->DeleteLocalRef(text);
        } else if (env->ExceptionCheck()) {
            env->ExceptionClear();
        }
        if (throwableClass) env->DeleteLocalRef(throwableClass);
        env->DeleteLocalRef(thrown);
    }
    logWarning("jni: %s: %s", context, description.c_str());
    return true;
}

bool JniSupport::findStaticMethod(StaticMethod& out, const char* className, const char* methodName,
                                  const char* signature) {
    JNIEnv* env = JniSupport::env();
    if (!env) {
        logWarning("jni: no Java VM; %s.%s not called", className, methodName);
        return false;
    }
    // Lets one StaticMethod be reused for several lookups without piling up local references.
    if (out.env && out.classRef) out.env->DeleteLocalRef(out.classRef);
    out.env = env;
    out.classRef = nullptr;
    out.method = nullptr;

    jclass found = env->FindClass(className);
    // The exception check comes first so that it runs even when `found` is null, which is when an
    // exception is usually pending.
    if (clearException(env, "class lookup") || !found) {
        if (found) env->DeleteLocalRef(found);
        logWarning("jni: class %s not found", className);
        return false;
    }
    // Stored before the method lookup, so the destructor of `out` releases the class even if that
    // lookup fails.
    out.classRef = found;
    jmethodID method = env->GetStaticMethodID(found, methodName, signature);
    if (clearException(env, "method lookup") || !method) {
        logWarning("jni: static method %s %s not found in %s", methodName, signature, className);
        return false;
    }
    out.method = method;
    return true;
}

bool JniSupport::callStaticVoidMethod(const char* className, const char* methodName, const char* signature) {
    StaticMethod method;
    if (!findStaticMethod(method, className, methodName, signature)) return false;
    method.env->CallStaticVoidMethod(method.classRef, method.method);
    // The call returns no status; a pending exception is the only sign that it failed.
    if (clearException(method.env, methodName)) return false;
    return true;
}

std::string JniSupport::stringFromJava(JNIEnv* env, jstring text) {
    if (!env || !text) return {};
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) {
        env->ExceptionClear();  // out of memory in the VM; nothing to return
        return {};
    }
    // Copied before the release, after which `chars` is no longer valid.
    std::string result(chars);
    env->ReleaseStringUTFChars(text, chars);
    return result;
}

}  // namespace engine
