// The desktop's answer to the game's host calls: a confirm dialog before leaving, and the saved
// picture's path shown for sharing.
#pragma once

namespace desktop {

// Installs the desktop bridge as the game's host bridge.
void installHostBridge();

}  // namespace desktop
