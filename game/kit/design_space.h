// The design space every position of the game is given in, and the design scale.
//
// Layouts are made for 1024 x 768 design points, x to the right and y upward. Under the
// exact-fit mapping the window the game sees equals the design space, so the design scale is
// 1 on both axes; it is still computed so that layouts stay right if the mapping changes.
#pragma once

#include "engine/base/geometry.h"

namespace engine {
class Node;
}

namespace game {

// The window as the game sees it (the design resolution).
engine::Size windowSize();
engine::Vec2 windowCenter();

// Horizontal and vertical design scale, and their mean.
float designScaleX();
float designScaleY();
float meanDesignScale();

// Gives a node the design scale times `factor` (x factor on x, y factor on y).
void setDesignScale(engine::Node* node, float factor = 1.0f);

// The layouts' design space and the layer centre the horizontal squeeze turns about.
constexpr float kDesignWidth = 1024.f;
constexpr float kDesignHeight = 768.f;

}  // namespace game
