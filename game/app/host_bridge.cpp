#include "game/app/host_bridge.h"

#include "engine/base/log.h"

namespace game {
namespace {

// In place until a host installs its own bridge: there is no host to take a call.
class LoggingBridge : public HostBridge {
public:
    bool showExitDialog() override { return false; }
    bool showShareDialog() override { return false; }
    bool moreApps() override { return false; }
};

LoggingBridge loggingBridge;
HostBridge* installed = &loggingBridge;

}  // namespace

HostBridge& hostBridge() { return *installed; }

// Null brings the declining bridge back. The pointer is kept without ownership, so a bridge must
// outlive its installation.
void setHostBridge(HostBridge* bridge) { installed = bridge ? bridge : &loggingBridge; }

void bannerAdLoaded(const std::string& adUnit) {
    (void)adUnit;
    engine::logInfo("Banner Ad Loaded");
}

}  // namespace game
