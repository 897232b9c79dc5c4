// The game's part of the harness (game-cli and the game tests):
//   dump sections `scene` (the running scene's class name), `sceneStack` (class names, bottom to
//   top), `globals` (the eight process-wide variables), `host` (the host calls made, in order)
//   `store` (the key-value store's entries) and `members` (the running scene's counters and
//   flags under their member names: its layer's `members()`);
//   node fields for skeleton nodes: `skeleton` (file), `tracks` (per busy track: `track`,
//   `animation`, `queued`) and `slots` (alpha by slot name);
//   the option `--scene NAME`, which launches straight into that scene, and `--global NAME VALUE`,
//   which sets a process-wide variable before launch (setGlobal below).
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class Scene;
}
namespace harness {
class Harness;
}

namespace game_harness {

class RecordingHostBridge;

// Installs the sections, fields and option above, and `bridge` as the game's host.
void installGame(harness::Harness& harness, RecordingHostBridge& bridge);

nlohmann::json globalsJson();

// Sets the global `name` from the script word `value` (a number, or true/false for the flags);
// false with `error` for an unknown name or a value of the wrong kind. isIphone5 and iphonPos are
// not offered: launch sets them from the window.
bool setGlobal(const std::string& name, const std::string& value, std::string& error);

}  // namespace game_harness
