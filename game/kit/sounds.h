// The game's sound calls: one-shot effects, the tap, the one looped tool sound a scene keeps in
// its `Loop_Sound_Id`, and the sparkle burst that marks a finished step.
#pragma once

#include <initializer_list>
#include <string>

#include "engine/base/geometry.h"

namespace engine {
class Node;
}

namespace game {

// Plays an effect with pitch 1, pan 0, gain 1; returns its id (0 when nothing plays).
unsigned playEffect(const std::string& file, bool loop = false);
// "tap.mp3".
void playTapSound();
// The looped tool sound: starts `file` looped into `id` only while `id` holds none.
void startLoopSound(unsigned& id, const std::string& file);
// Stops the effect in `id` (if any) and clears it.
void stopLoopSound(unsigned& id);
// Keeps the looped tool sound `file` in `id` playing while `on` holds (the tool is on its work
// area), and stops it otherwise.
void loopSoundWhile(bool on, unsigned& id, const std::string& file);

// A "Clean.plist" burst at `position` in `parent` (z `z`, uniform scale `scale`), with the
// sound "object_tap_sparkle.mp3". Returns the effect node (nullptr when the file is missing).
engine::Node* addSparkleBurst(engine::Node* parent, engine::Vec2 position, int z, float scale = 1.0f);
// A "Clean.plist" burst at each of `positions` in `parent` (z `z`), all with one sparkle sound.
void addSparkleBursts(engine::Node* parent, std::initializer_list<engine::Vec2> positions, int z);

}  // namespace game
