// Drawing in the headless harness: a GL context made at once (so the application's launch can
// load textures), the window drawn into a window-sized target after the frame's update, the
// `screenshot FILE` script command (the current frame as a PNG of the window size), the
// `--screenshot-every S DIR` option (a PNG every S seconds of virtual time, named
// "frame-NNNNNN.png" after the frame number), the `--draw always|on-demand` option and a
// `render` dump section (`drawing`: the mode, `framesDrawn`: window frames drawn so far,
// `drawCalls` of the last frame drawn, `framebuffer` {w, h}).
//
// Drawing modes. `always` draws the window every frame, as a device does. `on-demand` (the
// default: scripts, autoplay, the monkey and most tests need the game's logic, not its pixels)
// draws the window only when a screenshot asks for it; what the game draws for itself still runs
// every frame (its render targets, the picture it shares, the pixels it reads back), so the game
// behaves the same in both modes. A benchmark of drawing asks for `always`. Each drawn frame is handed to the driver at once, which keeps
// a software rasteriser's memory flat over any run length.
#pragma once

#include <optional>
#include <string>

namespace harness {

class Harness;

enum class DrawMode { Always, OnDemand };

// Adds the drawing to `harness`; false with `error` when no GL context can be made (the
// harness then runs without drawing, and `screenshot` fails saying why).
bool installRendering(Harness& harness, std::string& error);

// The drawing mode (what `--draw` sets).
void setDrawMode(DrawMode mode);
DrawMode drawMode();
const char* drawModeName(DrawMode mode);
// "always" or "on-demand"; nullopt for anything else.
std::optional<DrawMode> drawModeFromName(const std::string& name);

}  // namespace harness
