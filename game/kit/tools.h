// The tools a child drags: their state, carried in their opacity, and their motions.
//
// A tool is ready (255) when it may be picked up, finished (254) when its step is done, and
// waiting (253) while it may not be picked up yet. The glide home takes 0.001 s per point of
// distance; a finished tool leaves to the right in 1 s, and the next one slides in and then
// starts to pulse.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/base/geometry.h"

namespace engine {
class Node;
}

namespace game {

constexpr uint8_t kToolReady = 255;
constexpr uint8_t kToolFinished = 254;
constexpr uint8_t kToolWaiting = 253;

// Makes `tool` ready and pulses it forever between 0.85 and 1 times the design scale.
void pulseTool(engine::Node* tool);
// Ends the pulse and gives the tool its design scale back (it is being picked up).
void stopPulse(engine::Node* tool);

// The glide time from `from` to `home`: 0.001 s per point.
float glideTime(engine::Vec2 from, engine::Vec2 home);
// Glides `tool` home; returns the glide time.
float glideHome(engine::Node* tool, engine::Vec2 home);
// The same for a thing let go away from its place (a decoration, a rose, the ring): it goes to
// z 1 and takes `designFactor` times the design scale on the way.
float glideBack(engine::Node* item, engine::Vec2 home, float designFactor = 1.f);
// After `delay` seconds, moves `tool` in 1 s to x = `x` at height `y` (off to the right).
void leaveRight(engine::Node* tool, float delay, float x, float y);
// After `delay` seconds, moves `tool` to `to` in `seconds`, then calls `then`.
void slideIn(engine::Node* tool, float delay, float seconds, engine::Vec2 to, std::function<void()> then);

}  // namespace game
