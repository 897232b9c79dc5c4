// The one place where game-cli chooses what it runs and which harness extensions it installs.
#pragma once

#include <memory>

#include "engine/scene/application.h"
#include "harness/harness.h"

namespace cli {

// The application game-cli launches: the game.
std::unique_ptr<engine::Application> makeApplication();
// Adds dump sections, commands and options of other parts to the harness.
void installExtensions(harness::Harness& h);

}  // namespace cli
