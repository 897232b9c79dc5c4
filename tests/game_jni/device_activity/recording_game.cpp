// Stands in for the game's library when the device's activity runs on a desktop Java VM: every
// native method of the activity hands a line naming itself and its arguments to the test's
// recorder (devicetest.Record), which adds the thread it came on. The header is the one javac
// wrote for the activity, so these definitions have the activity's own signatures.
#include "com_studio_princecare_AppActivity.h"

#include <cstdio>
#include <string>

namespace {

// Record.add(String line, Object argument): the argument lets the test compare an object the
// activity passed (its AssetManager) with the one it owns.
void record(JNIEnv* env, const std::string& line, jobject argument = nullptr) {
    jclass recorder = env->FindClass("devicetest/Record");
    if (recorder == nullptr) return;  // the pending ClassNotFoundException fails the run
    jmethodID add = env->GetStaticMethodID(recorder, "add", "(Ljava/lang/String;Ljava/lang/Object;)V");
    if (add == nullptr) return;
    jstring text = env->NewStringUTF(line.c_str());
    env->CallStaticVoidMethod(recorder, add, text, argument);
    env->DeleteLocalRef(text);
    env->DeleteLocalRef(recorder);
}

std::string touchLine(const char* name, jint id, jfloat x, jfloat y) {
    char line[128];
    std::snprintf(line, sizeof line, "%s %d %.1f %.1f", name, static_cast<int>(id), static_cast<double>(x),
                  static_cast<double>(y));
    return line;
}

std::string text(JNIEnv* env, jstring value) {
    if (value == nullptr) return "(null)";
    const char* chars = env->GetStringUTFChars(value, nullptr);
    std::string copy = chars ? chars : "";
    env->ReleaseStringUTFChars(value, chars);
    return copy;
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_studio_princecare_AppActivity_BannerAdLoaded(JNIEnv* env, jclass, jstring adUnit) {
    record(env, "BannerAdLoaded " + text(env, adUnit));
}

JNIEXPORT void JNICALL Java_com_studio_princecare_AppActivity_nativeSetAssetManager(JNIEnv* env, jclass,
                                                                                     jobject assets) {
    record(env, "nativeSetAssetManager", assets);
}

JNIEXPORT void JNICALL Java_com_studio_princecare_AppActivity_nativeSurfaceCreated(JNIEnv* env, jclass) {
    record(env, "nativeSurfaceCreated");
}

JNIEXPORT void JNICALL Java_com_studio_princecare_AppActivity_nativeSurfaceChanged(JNIEnv* env, jclass, jint width,
                                                                                    jint height, jstring writable) {
    record(env, "nativeSurfaceChanged " + std::to_string(width) + " " + std::to_string(height) + " " +
                    text(env, writable));
}

JNIEXPORT void JNICALL Java_com_studio_princecare_AppActivity_nativeDrawFrame(JNIEnv* env, jclass) {
    record(env, "nativeDrawFrame");
}

JNIEXPORT void JNICALL Java_com_studio_princecare_AppActivity_nativeTouchBegan(JNIEnv* env, jclass, jint id,
                                                                                jfloat x, jfloat y) {
    record(env, touchLine("nativeTouchBegan", id, x, y));
}

JNIEXPORT void JNICALL Java_com_studio_princecare_AppActivity_nativeTouchMoved(JNIEnv* env, jclass, jint id,
                                                                                jfloat x, jfloat y) {
    record(env, touchLine("nativeTouchMoved", id, x, y));
}

JNIEXPORT void JNICALL Java_com_studio_princecare_AppActivity_nativeTouchEnded(JNIEnv* env, jclass, jint id,
                                                                                jfloat x, jfloat y) {
    record(env, touchLine("nativeTouchEnded", id, x, y));
}

JNIEXPORT void JNICALL Java_com_studio_princecare_AppActivity_nativeTouchCancelled(JNIEnv* env, jclass, jint id,
                                                                                    jfloat x, jfloat y) {
    record(env, touchLine("nativeTouchCancelled", id, x, y));
}

JNIEXPORT void JNICALL Java_com_studio_princecare_AppActivity_nativeEnterBackground(JNIEnv* env, jclass) {
    record(env, "nativeEnterBackground");
}

JNIEXPORT void JNICALL Java_com_studio_princecare_AppActivity_nativeEnterForeground(JNIEnv* env, jclass) {
    record(env, "nativeEnterForeground");
}

JNIEXPORT void JNICALL Java_com_studio_princecare_AppActivity_nativeAudioFocusChanged(JNIEnv* env, jclass,
                                                                                       jboolean hasFocus) {
    record(env, std::string("nativeAudioFocusChanged ") + (hasFocus ? "true" : "false"));
}

JNIEXPORT void JNICALL Java_com_studio_princecare_AppActivity_nativeKeyReleased(JNIEnv* env, jclass, jint keyCode) {
    record(env, "nativeKeyReleased " + std::to_string(keyCode));
}

}  // extern "C"
