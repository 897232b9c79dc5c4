// Calls between the engine and a Java host through JNI.
//
// The Java VM is kept when the game's library is loaded: the library that the VM loads defines
// JNI_OnLoad and hands the VM over, for example
//
//     extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) { return engine::JniSupport::onLoad(vm); }
//
// (a process that starts its own VM calls `setJavaVM` instead). From then on any thread may call
// Java: `env()` attaches a thread that the VM does not know yet and detaches it again when the
// thread ends.
//
// Nothing here throws into the caller. A class or method that cannot be found, or a Java
// exception raised by a call, is logged, the pending Java exception is cleared, and the call
// reports false.
#pragma once

#include <jni.h>

#include <string>

namespace engine {

class JniSupport {
public:
    // Keeps `vm` and returns the JNI version the engine needs (for JNI_OnLoad to return).
    static jint onLoad(JavaVM* vm);
    static void setJavaVM(JavaVM* vm);
    static JavaVM* javaVM();

    // The calling thread's environment, attaching the thread when needed; nullptr when no VM is
    // kept or attaching fails.
    static JNIEnv* env();

    // A static method found by class and method name and JNI signature. The class is a local
    // reference owned by this object and deleted when it goes away.
    class StaticMethod {
    public:
        StaticMethod() = default;
        StaticMethod(const StaticMethod&) = delete;
        StaticMethod& operator=(const StaticMethod&) = delete;
        ~StaticMethod();

        explicit operator bool() const { return method != nullptr; }

        JNIEnv* env = nullptr;
        jclass classRef = nullptr;
        jmethodID method = nullptr;
    };

    // Finds `className` ("pkg/Class") and its static method; false (logged, exception cleared)
    // when the VM, the class or the method is missing.
    static bool findStaticMethod(StaticMethod& out, const char* className, const char* methodName,
                                 const char* signature);

    // Calls a static method that takes no arguments and returns nothing ("()V" or another
    // signature of that shape). False when it cannot be found or throws.
    static bool callStaticVoidMethod(const char* className, const char* methodName, const char* signature = "()V");

    // Clears a pending Java exception, logging it with `context`; true when there was one.
    static bool clearException(JNIEnv* env, const char* context);

    // The UTF-8 text of a Java string; empty for null.
    static std::string stringFromJava(JNIEnv* env, jstring text);

    static constexpr jint kVersion = JNI_VERSION_1_6;
};

}  // namespace engine
