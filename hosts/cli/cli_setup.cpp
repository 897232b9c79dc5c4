#include "hosts/cli/cli_setup.h"

#include "hosts/harness/demo_application.h"
#include "hosts/harness/platform_harness.h"

namespace cli {

std::unique_ptr<engine::Application> makeApplication() { return std::make_unique<harness::DemoApplication>(); }

void installExtensions(harness::Harness& h) { harness::installPlatform(h, GAME_ASSET_DIR); }

}  // namespace cli
