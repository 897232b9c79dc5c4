/*
 * Binds the activity's static methods once and calls them later from the kept handles. bind fills
 * the class reference and the method ids, each public call passes its id to call, and unbind
 * clears them all. A missing class or method therefore ends as a false return and not as a JNI
 * call on null.
 */
#include "hosts/android/activity_bridge.h"

#include "engine/base/log.h"
#include "engine/platform/jni_support.h"

namespace android_host {
namespace {

jmethodID findMethod(JNIEnv* env, jclass activityClass, const char* name) {
    jmethodID method = env->GetStaticMethodID(activityClass, name, "()V");
    if (method) return method;
    // A failed lookup leaves a Java exception pending, which must be cleared before the next
    // lookup may use JNI.
    engine::JniSupport::clearException(env, name);
    engine::logWarning("android: the host activity has no static method %s()V; the game's calls to it do nothing",
                       name);
    return nullptr;
}

}  // namespace

bool ActivityBridge::bind(JNIEnv* env, jclass activityClass) {
    // Releases an earlier binding first, so that binding twice does not leak its global reference.
    unbind(env);
    if (!env || !activityClass) {
        engine::logWarning("android: no host activity class %s; the game's calls to it do nothing",
                           game::kHostActivityClass);
        return false;
    }
    activityClass_ = static_cast<jclass>(env->NewGlobalRef(activityClass));
    if (!activityClass_) return false;
    exitDialog_ = findMethod(env, activityClass_, "showExitDialog");
    shareDialog_ = findMethod(env, activityClass_, "ShowShareDailog");
    moreApps_ = findMethod(env, activityClass_, "moreApps");
    // True even when some methods were not found; those fail one by one in call.
    return true;
}

void ActivityBridge::unbind(JNIEnv* env) {
    if (activityClass_ && env) env->DeleteGlobalRef(activityClass_);
    activityClass_ = nullptr;
    exitDialog_ = shareDialog_ = moreApps_ = nullptr;
}

bool ActivityBridge::showExitDialog() { return call(exitDialog_, "showExitDialog"); }
bool ActivityBridge::showShareDialog() { return call(shareDialog_, "ShowShareDailog"); }
bool ActivityBridge::moreApps() { return call(moreApps_, "moreApps"); }

bool ActivityBridge::call(jmethodID method, const char* name) {
    if (!activityClass_ || !method) return false;
    // A JNIEnv belongs to one thread, so it is fetched for each call and not kept from bind.
    JNIEnv* env = engine::JniSupport::env();
    if (!env) return false;
    env->CallStaticVoidMethod(activityClass_, method);
    return !engine::JniSupport::clearException(env, name);
}

}  // namespace android_host
