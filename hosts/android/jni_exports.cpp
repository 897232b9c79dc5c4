// The symbols the Java host activity (com.studio.princecare.AppActivity) looks for when it
// loads the game's shared library.
#include <jni.h>

#include "engine/platform/jni_support.h"
#include "game/app/host_bridge.h"

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    static game::JniHostBridge bridge;
    game::setHostBridge(&bridge);
    return engine::JniSupport::onLoad(vm);
}

// com.studio.princecare.AppActivity.BannerAdLoaded(String)
JNIEXPORT void JNICALL Java_com_studio_princecare_AppActivity_BannerAdLoaded(JNIEnv* env, jclass /*cls*/,
                                                                              jstring adUnit) {
    game::bannerAdLoaded(engine::JniSupport::stringFromJava(env, adUnit));
}

}  // extern "C"
