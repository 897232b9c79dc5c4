// The platform's part of the harness: the `audio` and `log` dump sections, the `--assets DIR`
// and `--writable DIR` options of game-cli, and the audio engine on the harness's virtual clock
// (an effect played once is live for its decoded length of virtual time, then ends).
//
// `audio`: `effectsVolume`, `musicVolume`, `music` {`file`, `loop`, `playing`, `paused`},
// `effects` (the live ones: `id`, `file`, `loop`, `paused`) and `played` (every effect file that
// started, in order), so that a script can say `expect audio.played contains tap.mp3`.
// `log`: the captured log lines, oldest first, as plain text.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace harness {

class Harness;

nlohmann::json audioStateJson();
nlohmann::json logJson();

// Adds the two dump sections and the two options to `harness`. `defaultAssetRoot` becomes the
// asset root unless `--assets` names another; the writable directory stays the desktop default
// unless `--writable` names one.
void installPlatform(Harness& harness, const std::string& defaultAssetRoot);

}  // namespace harness
