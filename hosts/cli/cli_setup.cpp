#include "hosts/cli/cli_setup.h"

#include <string>

#include "engine/base/log.h"
#include "game/app/game_application.h"
#include "harness/game/game_harness.h"
#include "harness/game/monkey.h"
#include "harness/game/recording_host_bridge.h"
#include "harness/platform_harness.h"
#include "harness/render_harness.h"
#include "hosts/install/install_layout.h"

namespace cli {

std::unique_ptr<engine::Application> makeApplication() { return std::make_unique<game::GameApplication>(); }

void installExtensions(harness::Harness& h) {
    harness::installPlatform(h, install_layout::findAssetPack(install_layout::executableFolder()));
    std::string error;
    if (!harness::installRendering(h, error)) engine::logError("game-cli: running without drawing: %s", error.c_str());
    // The host a headless run talks to: every call is taken and shown in the dump's `host`.
    static game_harness::RecordingHostBridge host;
    game_harness::installGame(h, host);
    game_harness::installMonkeyCommands(h);
}

}  // namespace cli
