// Plays one moment of the table: the game started headless in the moment's scene at a window
// size, driven to the moment, then measured.
#pragma once

#include <string>

#include "engine/base/geometry.h"
#include "tools/touchcheck/area_check.h"
#include "tools/touchcheck/touch_moments.h"

namespace touchcheck {

struct RunSettings {
    std::string assetDir;     // the asset pack the game reads
    std::string writableDir;  // where the game may write its files (the store)
    uint32_t seed = 7;
};

// False with `error` when the game does not start, a command of the moment fails, or the
// moment cannot be measured.
bool runMoment(const Moment& moment, engine::Size window, const RunSettings& settings, MomentReport& report,
               std::string& error);

}  // namespace touchcheck
