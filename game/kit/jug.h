// The water jug the bath, the salon and the horse wash rinse with: the jug picture, named
// "Jug_Tool", with its stream as a child, "Jug_Water", which pours for ever (three frames, 0.1 s
// each) but is seen only while the jug is held; and the pour's hidden test box.
#pragma once

#include <cstdint>

#include "engine/base/geometry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace game {

struct Jug {
    engine::Sprite* tool = nullptr;
    engine::Sprite* water = nullptr;
};

// The jug `picture` at `at` with `opacity` (its tool state), added to `parent` at z 0, and its
// hidden stream at `streamAt` in the jug's own space.
Jug addJug(engine::Node* parent, const char* picture, engine::Vec2 at, uint8_t opacity, engine::Vec2 streamAt);

// The box the bath's and the wash's pour is tested with ("Jug_Water_Dumy"): a sponge-sized
// picture, hidden, waiting off stage until the held jug moves it under its stream.
engine::Sprite* addPourBox(engine::Node* parent);

}  // namespace game
