// The desktop host: runs an Application in an SDL2 window.
//
// The window is resizable; F11 and Alt+Enter switch it to fullscreen and back. Its events become
// the engine's as window_events.h says. Frames are paced by vsync when the driver gives it,
// otherwise by sleeping for the rest of the frame interval.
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
    std::string windowSizeFile;  // when set, the window's last size out of fullscreen is saved here
};

// Opens the window, launches the application and runs until the window closes. Returns the
// process exit code; without a display it says so plainly and points to the headless host.
int run(engine::Application& application, const Options& options);

}  // namespace desktop
