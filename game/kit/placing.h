// Things a child drags onto their place: a decoration onto its outline, a rose onto its target,
// the ring onto the hands, the tiara onto the head. An item let go away from its place goes back
// under the others and glides home, at 0.001 s per point as every tool does (tools.h), taking on
// the way the size it waits at.
#pragma once

#include "engine/base/geometry.h"

namespace engine {
class Node;
}

namespace game {

// `item` goes to z 1 and glides back to `home`, scaling on the way to `designFactor` times the
// design scale. Returns the glide time.
float glideBack(engine::Node* item, engine::Vec2 home, float designFactor = 1.f);

}  // namespace game
