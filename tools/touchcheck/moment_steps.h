// Small steps that bring a scene to a moment of play, shared by every scene's rows of the table:
// the scene driver's steps and plays (harness/game/scene_play.h), and the touch check's own:
// dragging the map; and the table's row for a tool waiting to be taken.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "harness/game/scene_play.h"

namespace harness {
class Harness;
}

namespace touchcheck {

// The steps of play come from the scene driver (harness/game/scene_play.h).
using scene_play::commands;
using scene_play::dragInLayer;
using scene_play::hold;
using scene_play::need;
using scene_play::onScreen;
using scene_play::PlayStep;
using scene_play::playFirst;
using scene_play::scrub;
using scene_play::stroke;
using scene_play::waitForOpacity;

struct Moment;

// Drags the map sideways until the named picture stands near the middle of the screen (or the
// map's end stops it). A drag that ends where it began would be a tap, so every drag moves.
bool dragMapToShow(harness::Harness& h, const std::string& name, std::string& error);

// A row of the table for a tool a child takes where it waits: its pick box is an area that lies
// on its picture, and the picture stays inside the box.
void addTool(Moment& moment, const std::string& tool);

}  // namespace touchcheck
