// The game's calls into the host activity (showExitDialog, ShowShareDailog, moreApps: static
// "()V" methods of com.studio.princecare.AppActivity), through a global reference to the class
// taken once, when the library is loaded.
//
// Why once: FindClass looks in the class loader of the Java code that called into native code.
// In JNI_OnLoad that is the app's loader, which knows the activity; on a thread that native code
// attached to the VM there is no Java code on the stack and FindClass looks in the system's
// loader, which does not know the app's classes. The class and its methods are therefore looked
// up in JNI_OnLoad and kept, and every call, on whatever thread, uses what was kept.
//
// A method the class lacks is logged when bound and its call reports false, as does every call
// when no class was bound. A Java exception thrown by a call is logged and cleared.
#pragma once

#include <jni.h>

#include "game/app/host_bridge.h"

namespace android_host {

class ActivityBridge : public game::HostBridge {
public:
    ActivityBridge() = default;
    ActivityBridge(const ActivityBridge&) = delete;
    ActivityBridge& operator=(const ActivityBridge&) = delete;

    // Keeps a global reference to `activityClass` (any reference to it; null keeps nothing) and
    // looks up its three methods. Returns whether a class is now bound. Not to be called while
    // another thread calls the bridge.
    bool bind(JNIEnv* env, jclass activityClass);
    // Drops the global reference.
    void unbind(JNIEnv* env);

    bool showExitDialog() override;
    bool showShareDialog() override;
    bool moreApps() override;

private:
    bool call(jmethodID method, const char* name);

    jclass activityClass_ = nullptr;
    jmethodID exitDialog_ = nullptr;
    jmethodID shareDialog_ = nullptr;
    jmethodID moreApps_ = nullptr;
};

}  // namespace android_host
