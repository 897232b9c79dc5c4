// The desktop host: runs an Application in an SDL2 window.
//
// Mouse and touch become touches (one at a time), Escape and the system back key the Back key,
// focus loss and minimising send the application to the background and back. Frames are paced
// by vsync when the driver gives it, otherwise by sleeping for the rest of the frame interval.
#pragma once

#include <string>

#include "engine/base/geometry.h"

namespace engine {
class Application;
}

namespace desktop {

struct Options {
    engine::Size windowSize{1024, 768};
    bool vsync = true;
    int frameLimit = 0;          // quit after this many frames (0: run until closed)
    std::string screenshotPath;  // with frameLimit: the last frame is saved here as a PNG
};

// Opens the window, launches the application and runs until the window closes. Returns the
// process exit code; without a display it says so plainly and points to the headless host.
int run(engine::Application& application, const Options& options);

}  // namespace desktop
