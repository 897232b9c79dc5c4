// The calls between the game and its host: the game asks the host to show its exit dialog and
// its share sheet; the host tells the game when a banner ad has loaded.
//
// Nothing is returned to the game and the game waits for nothing. A host that cannot answer a
// call (no such method) simply does nothing; the game goes on.
#pragma once

#include <string>

namespace game {

class HostBridge {
public:
    virtual ~HostBridge() = default;
    // Each returns true when the host took the call, false when the host has no such method.
    // Ask the host to confirm leaving the game ("showExitDialog").
    virtual bool showExitDialog() = 0;
    // Ask the host to share the picture "Image_Save.png" that has just been written into the
    // writable directory ("ShowShareDailog").
    virtual bool showShareDialog() = 0;
    // Ask the host to show more apps ("moreApps"; nothing in the game calls it).
    virtual bool moreApps() = 0;
};

// The bridge the game uses; a host installs its own before launch. Until then a bridge that
// only logs is in place. The installed bridge is not owned.
HostBridge& hostBridge();
void setHostBridge(HostBridge* bridge);

// The host's call into the game: logs "Banner Ad Loaded" and changes nothing else. Safe on any
// thread.
void bannerAdLoaded(const std::string& adUnit);

// The Java host activity class, as JNI names it (the Android host's bridge calls its static
// methods: hosts/android/jni_host_bridge.h).
constexpr const char* kHostActivityClass = "com/studio/princecare/AppActivity";

}  // namespace game
