#include "hosts/web/web_bridge.h"

#include <string>

#include "engine/platform/file_utils.h"
#include "hosts/web/web_page.h"

namespace web_host {
namespace {

// The picture the game writes into its writable folder before it asks to share it.
constexpr const char* kSharedPicture = "Image_Save.png";

}  // namespace

bool WebHostBridge::showExitDialog() { return web_host::showExitDialog(); }

bool WebHostBridge::showShareDialog() {
    const std::string path = engine::FileUtils::instance().writablePath() + kSharedPicture;
    return sharePicture(path.c_str());
}

}  // namespace web_host
