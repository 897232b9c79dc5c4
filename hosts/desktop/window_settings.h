// The window size remembered between runs: one line "WxH" in a small text file of the desktop
// host's own, next to the game's files.
#pragma once

#include <optional>
#include <string>

#include "engine/base/geometry.h"

namespace desktop {

// "1200x700" to a size; none for anything else (a damaged or foreign file is ignored, and the
// window opens at its default size). Sizes outside 64..16384 pixels are refused.
std::optional<engine::Size> parseWindowSize(const std::string& text);

// True for a size wider than it is tall: the game's scenes are laid out for landscape, so the
// window opens only at such sizes (a portrait or square --size is refused, a remembered one is
// not used).
bool isLandscape(engine::Size size);

// The size saved in `path`; none when there is no such file or it does not hold a size.
std::optional<engine::Size> loadWindowSize(const std::string& path);

// Writes the size to `path` through a temporary file renamed over it, so that a failed write
// leaves the previous size in place. False, with `error` saying why, when it fails.
bool saveWindowSize(const std::string& path, engine::Size size, std::string& error);

}  // namespace desktop
