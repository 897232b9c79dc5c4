// What shows the child what to do next: the next button and the hand hint.
//
// The next button ("Next_View.png", named "Next_Button") starts collapsed (horizontal scale 0:
// neither seen nor hittable) or at full size, pulses between 0.8 and 1 times the design scale
// while it invites a tap, and grows to 1.2 and shrinks away when tapped. The hand hint
// ("Inidication_hand.png", named "Hand_Hint") runs a path over the work area while a tool is
// held, until the tool reaches the area. The ring hint ("Ring_Hint.plist") sparkles where a
// held thing should go.
#pragma once

#include <initializer_list>
#include <string>

#include "engine/base/geometry.h"

namespace engine {
class Action;
class Node;
class ParticleSystem;
class Sprite;
}

namespace game {

// The next button at (978.73 + iphonPos, 716.45) in `parent` at z `z`, collapsed.
engine::Sprite* addNextButton(engine::Node* parent, int z);
// Pulses the next button forever; the second form starts after `delay` seconds.
void pulseNextButton(engine::Node* button);
void pulseNextButton(engine::Node* button, float delay);
// The tap: ends the pulse, grows to 1.2 and shrinks to nothing (0.4 s).
void tapNextButton(engine::Node* button);

// The hand hint in `parent`: hidden, design scale, at (958.73, 714.46), z 5.
engine::Sprite* addHandHint(engine::Node* parent);
// Restarts the hint with each of `paths` repeated forever (a path usually moves to its start,
// shows the hand, moves along and hides it).
void runHandHint(engine::Node* hand, std::initializer_list<engine::Action*> paths);
// Stops the hint and hides the hand.
void stopHandHint(engine::Node* hand);

// A ring hint named `name` at `at`, hidden until the scene shows it, added to `parent` at z `z`
// (nullptr when none could be made).
engine::ParticleSystem* addRingHint(engine::Node* parent, const std::string& name, engine::Vec2 at, int z = 0);

}  // namespace game
