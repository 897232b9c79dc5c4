// The host's calls out to the page's script (page/web.js, which sets `Module.webPage`), and the
// folders the page lays out in the module's file system before the launch:
//   /pack/    the asset pack, written from the packaged data file while the loading bar runs;
//   /store/   the game's writable folder, kept in the browser's IndexedDB: the page reads it
//             back before the launch and writes it out after every file the game writes there.
#pragma once

namespace web_host {

constexpr const char* kPackFolder = "/pack/";
constexpr const char* kStoreFolder = "/store/";

// The game has drawn its first frame.
void notifyFirstFrameDrawn();
// The in-page box "Leave the game?" with Stay and Leave; false when the page has none.
bool showExitDialog();
// Offers the picture at `path` (in the module's file system) through the browser's share sheet,
// or downloads it where the browser cannot share files; false when the page has no such call.
bool sharePicture(const char* path);

}  // namespace web_host
