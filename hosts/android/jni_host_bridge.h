// The game's host bridge on Android: the Java host activity, reached through JNI. Each call looks
// up the static method of game::kHostActivityClass with the signature "()V" and calls it; a
// missing class or method is reported by returning false, with the pending Java exception
// cleared.
#pragma once

#include "game/app/host_bridge.h"

namespace android_host {

class JniHostBridge : public game::HostBridge {
public:
    bool showExitDialog() override;
    bool showShareDialog() override;
    bool moreApps() override;
};

}  // namespace android_host
