/*
 * Forwards each request to a static method of the host activity, naming class, method and
 * signature on every call and keeping no handles between calls; the helper's result is returned
 * unchanged.
 */
#include "hosts/android/jni_host_bridge.h"

#include "engine/platform/jni_support.h"

namespace android_host {

using engine::JniSupport;

bool JniHostBridge::showExitDialog() {
    return JniSupport::callStaticVoidMethod(game::kHostActivityClass, "showExitDialog", "()V");
}

bool JniHostBridge::showShareDialog() {
    return JniSupport::callStaticVoidMethod(game::kHostActivityClass, "ShowShareDailog", "()V");
}

bool JniHostBridge::moreApps() {
    return JniSupport::callStaticVoidMethod(game::kHostActivityClass, "moreApps", "()V");
}

}  // namespace android_host
