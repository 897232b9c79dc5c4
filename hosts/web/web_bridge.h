// The game's calls to its host, answered by the page: the exit dialog is the page's box "Leave
// the game?", the share sheet the browser's (or a download of the picture); the page has no
// other apps to show.
#pragma once

#include "game/app/host_bridge.h"

namespace web_host {

class WebHostBridge : public game::HostBridge {
public:
    bool showExitDialog() override;
    bool showShareDialog() override;
    bool moreApps() override { return false; }
};

}  // namespace web_host
