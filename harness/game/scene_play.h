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

// Steps frames until `done` holds or `seconds` of game time have gone; true when it holds.
bool waitUntil(harness::Harness& h, const std::function<bool()>& done, double seconds);

// The node's position on the screen.
engine::Vec2 screenPosition(engine::Node* node);

// Waits up to 4 s for the named tool to slide in and be ready (opacity 255).
bool waitUntilReady(harness::Harness& h, const std::string& tool, std::string& error);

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
// The foaming alone: the sponge taken and scrubbed over each bubble area in turn until the foam
// is done, and let go where it is (the jug then slides in).
bool foamTheBathAndLetGo(harness::Harness& h, std::string& error);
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
// The ride started the moment it can be: the instructions closed as soon as they are fully shown,
// and the frames stepped until the run has begun (its sound loops).
bool startTheRide(harness::Harness& h, std::string& error);
// The brush from the jar dabbed over each foam dab in turn until the creaming is done, let go,
// and the razor slid in and ready.
PlayStep legCreamDabByDab();

// The wedding hall (Phase4) from half a second after it opens, played at fixed times: the
// decorations dropped on their outlines and the next button; the matches taken to both wicks
// and the next button, after which the roses come.
const std::vector<PlayStep>& hallPlay();
// The hall played stage by stage, each step waiting for what it needs and checking that it did
// what it should (saying what did not happen in `error`):
// Each decoration taken at its middle, once it only bobs, and dropped on its outline.
bool decorateTheHall(harness::Harness& h, std::string& error);
// Taps the next button once it has come up, and lets the next stage slide in for `settle` s.
bool tapNext(harness::Harness& h, double settle, std::string& error);
// The matches taken where they rest and held out over the table, the candle hints showing.
bool holdTheMatches(harness::Harness& h, std::string& error);
// The matches taken, their head brought to each wick in turn, and let go: both candles lit.
bool lightTheCandles(harness::Harness& h, std::string& error);
// Every rose taking part dropped on its own target.
bool placeTheRoses(harness::Harness& h, std::string& error);
// From the hall's start to the roses: the decorations, the next button, the candles, the next
// button.
bool reachTheRoses(harness::Harness& h, std::string& error);
// From the hall's start to the ring: reachTheRoses, the roses placed, the next button.
bool reachTheRing(harness::Harness& h, std::string& error);

// The princess's scene (Price_Eng) from its start, played at fixed times, tool by tool: the
// tiara and the crown dragged onto the heads, the lipstick rubbed on the lips, the perfume held
// on one spray mark and the other; each then waited out until the next tool is ready (after the
// perfume, the kiss lips).
const std::vector<PlayStep>& princessPlay();
// The same scene played tool by tool, each step waiting for what it needs and checking it:
// The tiara (the crown: `tool`) taken on the tray once ready and dragged onto the head.
bool placeOnTheHead(harness::Harness& h, const std::string& tool, std::string& error);
// The same, and the flash that follows waited out.
bool crown(harness::Harness& h, const std::string& tool, std::string& error);
// The lipstick taken once ready and rubbed to and fro on the lips until they are done, let go,
// and the flash waited out.
bool paintTheLips(harness::Harness& h, std::string& error);
// The perfume taken once ready, its nozzle held on one spray mark, then the other, and let go.
bool sprayThePrince(harness::Harness& h, std::string& error);
// Every step played (tiara, crown, lipstick, perfume), up to the kiss lips shown.
bool reachTheKiss(harness::Harness& h, std::string& error);

}  // namespace scene_play
