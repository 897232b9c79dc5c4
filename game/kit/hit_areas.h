// Hit areas: pictures that lie behind the background (z -1), never seen, whose boxes (and, for
// the pixel test, whose pixels) a touch or a tool is tested against. Many count a step's
// progress in their opacity or mark it in their tag.
#pragma once

#include <string>

#include "engine/base/geometry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace game {

// A hit area of picture `file` named `name` at `at`, added to `parent` at z -1; with a
// `designScale` above 0 it takes that many times the design scale.
engine::Sprite* addHitArea(engine::Node* parent, const std::string& file, const std::string& name, engine::Vec2 at,
                           float designScale = 0.f);

}  // namespace game
