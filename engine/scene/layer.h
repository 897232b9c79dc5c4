// A plain layer: a node that fills the window (content size = design size, at the origin,
// scaling and turning about its centre). Scenes of the game are layers that register touch and
// key listeners for themselves.
#pragma once

#include "engine/scene/node.h"

namespace engine {

class Layer : public Node {
public:
    static Layer* create();

    Layer();
};

}  // namespace engine
