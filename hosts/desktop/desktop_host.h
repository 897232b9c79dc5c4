// The desktop host: runs an Application in an SDL2 window.
//
// The window is resizable; F11 and Alt+Enter switch it to fullscreen and back (through the window
// manager, or, where none runs, by the window covering its display itself). The picture keeps
// the proportions the game was launched for, with black bars in a window of other proportions
// (content_area.h). F12 saves the window as a PNG in the data folder and says where; F3 shows the
// frame-time overlay (frame_time_overlay.h). Its events become the engine's as window_events.h
// says. Frames are paced by vsync when the driver gives it,
// otherwise by sleeping for the rest of the frame interval. A frame advances the game by the time
// it took (at most 0.1 s), or, when the session is recorded, by exactly 1/60 s. The window's
// dialogs (windowDialogs()) are polled every frame, so their answers are acted on while the game
// goes on.
#pragma once

#include <cstdint>
#include <functional>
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
    // When set, the picture's last size out of fullscreen (the window without its bars) is saved
    // here, so that the next launch lays the game out the same way.
    std::string windowSizeFile;
    // When set, the session is recorded into this game-cli script (RecordedSession): the game
    // runs on whole 1/60 s frames with the random source seeded by `seed`.
    std::string recordPath;
    std::string dumpPath;  // with recordPath: the final state dump is written here
    uint32_t seed = 0;
    // When set, called once SDL's video has started and before the window and its GL context
    // are made, which take tens of milliseconds and need no pixels: work that can go on beside
    // them on another thread (the first scene's pictures decoded ahead) starts here.
    std::function<void()> whileTheWindowOpens;
};

// Opens the window, launches the application and runs until the window closes. Returns the
// process exit code; without a display it says so plainly and points to the headless host.
int run(engine::Application& application, const Options& options);

}  // namespace desktop
