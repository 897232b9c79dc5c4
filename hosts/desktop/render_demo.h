// The drawing half of the engine demo: a background, sprites (one with a frame animation), a
// label, a bar progress display, particle effects, a menu whose button bursts sparkles, and a
// render target with stamped and erased dots. It uses images of the asset pack; a missing one
// is logged and left out like anywhere else.
#pragma once

namespace engine {
class Node;
}

namespace desktop {

// Adds the drawing demo's nodes to `layer` (a window-sized layer of the 1024 x 768 design).
void addDrawingDemo(engine::Node& layer);

}  // namespace desktop
