// The root of what the director shows. It fills the window: its content size is the design size,
// it sits at the origin and it scales and turns about its centre.
#pragma once

#include "engine/scene/node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();

    Scene();
};

}  // namespace engine
