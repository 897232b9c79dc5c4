// The scenes played by touch, as a child plays them: the one way the tests' tools, the
// touch-area check and the benchmarks reach a scene's moments. A play is a list of steps; each
// step does one task of the scene with the finger (a stroke through points of the scene's
// layer, so that it lies over the same art at every window shape, whatever the layer's squeeze),
// lets go, and waits until the next tool is ready, checking on the way with game-cli's `expect`.
// The e2e scripts play the same strokes as game-cli scripts.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"

namespace engine {
class Node;
}
namespace harness {
class Harness;
}

namespace scene_play {

// ---- steps --------------------------------------------------------------------------------------

// One step of play: true when it went as it should, else false with `error` (a command failed,
// an expectation was not met).
using PlayStep = std::function<bool(harness::Harness&, std::string&)>;

// The named node, or null with `error` saying which name was missing.
engine::Node* need(harness::Harness& h, const std::string& name, std::string& error);

// A point of the node's parent space on the screen (design points).
engine::Vec2 onScreen(engine::Node* node, engine::Vec2 inParent);

// Drags from the centre of the named node through `path`, given in points of that node's parent
// (the scene's layer, as the game's own touch handlers see them), with `steps` moves between each
// pair of points.
bool dragInLayer(harness::Harness& h, const std::string& from, const std::vector<engine::Vec2>& path, int steps,
                 std::string& error);

// Game-cli commands, `;` separated.
PlayStep commands(std::string script);

// A tool taken where it waits and dragged through points of the scene's layer (dragInLayer),
// let go, then the game-cli commands `then` (the expectations and waits after the stroke).
PlayStep stroke(std::string tool, std::vector<engine::Vec2> through, int steps, std::string then);

// A tool taken where it waits and moved through points of the scene's layer, `steps` moves
// between each pair, and held there: the tool at work under the finger.
PlayStep hold(std::string tool, std::vector<engine::Vec2> through, int steps);

// The first `count` steps of `play` in order, as one step; `play` must outlive it.
PlayStep playFirst(const std::vector<PlayStep>& play, std::size_t count);

// Moves the held finger to and fro around `point` (half a point either side), one frame per move.
void scrub(harness::Harness& h, engine::Vec2 point);

// Steps frames until the node's opacity is `opacity` or `seconds` of game time have gone; true
// when it is.
bool waitForOpacity(harness::Harness& h, engine::Node* node, int opacity, double seconds);

// ---- the scenes' plays ----------------------------------------------------------------------

// The salon (Prince_Salon), tool by tool: step k does tool k's work (1 cream ... 9 comb).
const std::vector<PlayStep>& salonPlay();
// The horse wash (Horse_Clining), task by task: the leaves into the bin, the brush, the sponge,
// the jug, the comb (then the hoof close-up comes).
const std::vector<PlayStep>& washPlay();
// The hoof close-up (Horse_Zoom): the brush, the nail file, the oil.
const std::vector<PlayStep>& hoofPlay();
// The bath (Prince_Spa) from a second after it opens: the next button, after which the sponge
// slides in; the foaming, the sponge scrubbed over each bubble area in turn until the foam is
// done, let go, and the jug ready.
const std::vector<PlayStep>& spaPlay();
// The leg close-up (Hair_Remove), two ways to cream the legs, each ending with the razor ready:
// the brush from the jar painted over the legs row by row (the stroke of its e2e script), then a
// wait for the razor; or legCreamDabByDab().
const std::vector<PlayStep>& legPlay();
// The ride (Horse_Riding), as its e2e script starts it: the instructions up over the black
// cover; closed, and the run a second old with jumps allowed; ridden the 44 s to the end picture
// with its next button up.
const std::vector<PlayStep>& ridePlay();
// Two taps on the sky, a high jump, and the wait to its top.
PlayStep rideHighJump();
// The brush from the jar dabbed over each foam dab in turn until the creaming is done, let go,
// and the razor slid in and ready.
PlayStep legCreamDabByDab();

}  // namespace scene_play
