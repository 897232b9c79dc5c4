// Small steps that bring a scene to a moment of play, shared by every scene's rows of the table:
// finding a node, placing a point on the screen, dragging the map, dragging a tool through points
// of its layer, playing a scene step by step, scrubbing with a held finger, waiting for a tool to
// become ready; and the table's row for a tool waiting to be taken.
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

namespace touchcheck {

struct Moment;

// The named node, or null with `error` saying which name was missing.
engine::Node* need(harness::Harness& h, const std::string& name, std::string& error);

// A point of the node's parent space on the screen (design points).
engine::Vec2 onScreen(engine::Node* node, engine::Vec2 inParent);

// Drags the map sideways until the named picture stands near the middle of the screen (or the
// map's end stops it). A drag that ends where it began would be a tap, so every drag moves.
bool dragMapToShow(harness::Harness& h, const std::string& name, std::string& error);

// Drags from the centre of the named node through `path`, given in points of that node's parent
// (the scene's layer, as the game's own touch handlers see them), with `steps` moves between each
// pair of points: the same stroke over the same art at every window shape, whatever the layer's
// squeeze.
bool dragInLayer(harness::Harness& h, const std::string& from, const std::vector<engine::Vec2>& path, int steps,
                 std::string& error);

// One step of a child's play on the way to a moment: true when it went as it should, else false
// with `error` (a command failed, an expectation was not met).
using PlayStep = std::function<bool(harness::Harness&, std::string&)>;

// Game-cli commands, `;` separated.
PlayStep commands(std::string script);

// A tool taken where it waits and dragged through points of the scene's layer (dragInLayer),
// let go, then the game-cli commands `then` (the expectations and waits after the stroke).
PlayStep stroke(std::string tool, std::vector<engine::Vec2> through, int steps, std::string then);

// A tool taken where it waits and moved through points of the scene's layer, `steps` moves
// between each pair, and held there: the moment is the tool at work under the finger.
PlayStep hold(std::string tool, std::vector<engine::Vec2> through, int steps);

// The first `count` steps of `play` in order, as a moment's way there; `play` must outlive it.
PlayStep playFirst(const std::vector<PlayStep>& play, std::size_t count);

// A row of the table for a tool a child takes where it waits: its pick box is an area that lies
// on its picture, and the picture stays inside the box.
void addTool(Moment& moment, const std::string& tool);

// Moves the held finger to and fro around `point`, one frame per move.
void scrub(harness::Harness& h, engine::Vec2 point);

// Steps frames until the node's opacity is `opacity` or `seconds` of game time have gone.
bool waitForOpacity(harness::Harness& h, engine::Node* node, int opacity, double seconds);

}  // namespace touchcheck
