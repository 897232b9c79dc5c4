// The symbols the Java host activity (com.studio.princecare.AppActivity) looks for when it
// loads the game's shared library. Each native method is a thin call into AndroidHost, made on
// the thread the activity calls it on: the GL thread for everything but BannerAdLoaded (any
// thread) and nativeSetAssetManager (the user-interface thread, in onCreate, before the GL
// thread starts).
#include <jni.h>

#include "engine/base/log.h"
#include "engine/input/touch.h"
#include "engine/platform/jni_support.h"
#ifdef __ANDROID__
#include "engine/platform/android/asset_manager_pack_reader.h"
#endif
#include "game/app/host_bridge.h"
#include "hosts/android/activity_bridge.h"
#include "hosts/android/android_host.h"

using android_host::AndroidHost;
using engine::JniSupport;
using engine::TouchPhase;

extern "C" {

// The VM is kept for the game's calls, and so is the activity class: FindClass finds the app's
// classes here, where the app's class loader is the one in use, and not on threads that native
// code attached (activity_bridge.h).
JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    static android_host::ActivityBridge bridge;
    const jint version = JniSupport::onLoad(vm);
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JniSupport::kVersion) == JNI_OK && env) {
        jclass activity = env->FindClass(game::kHostActivityClass);
        if (!activity) JniSupport::clearException(env, game::kHostActivityClass);
        bridge.bind(env, activity);
        if (activity) env->DeleteLocalRef(activity);
    }
    game::setHostBridge(&bridge);
    return version;
}

// BannerAdLoaded(String): may be called on any thread.
JNIEXPORT void JNICALL Java_com_studio_princecare_AppActivity_BannerAdLoaded(JNIEnv* env, jclass, jstring adUnit) {
    game::bannerAdLoaded(JniSupport::stringFromJava(env, adUnit));
}

// nativeSetAssetFolder(String): where the asset pack is read from, before the first surface.
JNIEXPORT void JNICALL Java_com_studio_princecare_AppActivity_nativeSetAssetFolder(JNIEnv* env, jclass,
                                                                                    jstring folder) {
    AndroidHost::instance().setAssetFolder(JniSupport::stringFromJava(env, folder));
}

// nativeSetAssetManager(AssetManager): on a device the pack is the APK's assets, read through the
// activity's AssetManager, before the first surface. Off a device there is no native asset
// manager: the call is logged and the pack stays as it was.
JNIEXPORT void JNICALL Java_com_studio_princecare_AppActivity_nativeSetAssetManager(JNIEnv* env, jclass,
                                                                                     jobject assetManager) {
#ifdef __ANDROID__
    AndroidHost::instance().setPackReader(engine::AssetManagerPackReader::create(env, assetManager));
#else
    (void)env;
    (void)assetManager;
    engine::logWarning("android: an asset manager is only read on a device; the pack stays as it was");
#endif
}

JNIEXPORT void JNICALL Java_com_studio_princecare_AppActivity_nativeSurfaceCreated(JNIEnv*, jclass) {
    AndroidHost::instance().surfaceCreated();
}

// nativeSurfaceChanged(int width, int height, String writableDirectory)
JNIEXPORT void JNICALL Java_com_studio_princecare_AppActivity_nativeSurfaceChanged(JNIEnv* env, jclass, jint width,
                                                                                    jint height,
                                                                                    jstring writableDirectory) {
    AndroidHost::instance().surfaceChanged(width, height, JniSupport::stringFromJava(env, writableDirectory));
}

JNIEXPORT void JNICALL Java_com_studio_princecare_AppActivity_nativeDrawFrame(JNIEnv*, jclass) {
    AndroidHost::instance().drawFrame();
}

// nativeTouchBegan/Moved/Ended/Cancelled(int pointerId, float x, float y): view pixels.
JNIEXPORT void JNICALL Java_com_studio_princecare_AppActivity_nativeTouchBegan(JNIEnv*, jclass, jint id, jfloat x,
                                                                                jfloat y) {
    AndroidHost::instance().touch(TouchPhase::Began, id, x, y);
}

JNIEXPORT void JNICALL Java_com_studio_princecare_AppActivity_nativeTouchMoved(JNIEnv*, jclass, jint id, jfloat x,
                                                                                jfloat y) {
    AndroidHost::instance().touch(TouchPhase::Moved, id, x, y);
}

JNIEXPORT void JNICALL Java_com_studio_princecare_AppActivity_nativeTouchEnded(JNIEnv*, jclass, jint id, jfloat x,
                                                                                jfloat y) {
    AndroidHost::instance().touch(TouchPhase::Ended, id, x, y);
}

JNIEXPORT void JNICALL Java_com_studio_princecare_AppActivity_nativeTouchCancelled(JNIEnv*, jclass, jint id,
                                                                                    jfloat x, jfloat y) {
    AndroidHost::instance().touch(TouchPhase::Cancelled, id, x, y);
}

// nativeKeyReleased(int keyCode): an Android key code.
JNIEXPORT void JNICALL Java_com_studio_princecare_AppActivity_nativeKeyReleased(JNIEnv*, jclass, jint keyCode) {
    AndroidHost::instance().keyReleased(keyCode);
}

JNIEXPORT void JNICALL Java_com_studio_princecare_AppActivity_nativeEnterBackground(JNIEnv*, jclass) {
    AndroidHost::instance().enterBackground();
}

JNIEXPORT void JNICALL Java_com_studio_princecare_AppActivity_nativeEnterForeground(JNIEnv*, jclass) {
    AndroidHost::instance().enterForeground();
}

// nativeAudioFocusChanged(boolean hasFocus)
JNIEXPORT void JNICALL Java_com_studio_princecare_AppActivity_nativeAudioFocusChanged(JNIEnv*, jclass,
                                                                                       jboolean hasFocus) {
    AndroidHost::instance().audioFocusChanged(hasFocus == JNI_TRUE);
}

// String nativeDescribeState(): a one-line account of the running game, for diagnostics.
JNIEXPORT jstring JNICALL Java_com_studio_princecare_AppActivity_nativeDescribeState(JNIEnv* env, jclass) {
    return env->NewStringUTF(AndroidHost::instance().describeState().c_str());
}

}  // extern "C"
