// Drawing in the headless harness: a GL context made at once (so the application's launch can
// load textures), every frame rendered into a window-sized target after the frame's update, the
// `screenshot FILE` script command (the current frame as a PNG of the window size), the
// `--screenshot-every S DIR` option (a PNG every S seconds of virtual time, named
// "frame-NNNNNN.png" after the frame number) and a `render` dump section (`drawCalls` of the
// last frame, `framebuffer` {w, h}).
#pragma once

#include <string>

namespace harness {

class Harness;

// Adds the drawing to `harness`; false with `error` when no GL context can be made (the
// harness then runs without drawing, and `screenshot` fails saying why).
bool installRendering(Harness& harness, std::string& error);

}  // namespace harness
