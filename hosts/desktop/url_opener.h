// Opening a URL (a folder, for the share dialog) with the desktop's opener, xdg-open, and
// learning whether it worked: the opener's exit status says so, where starting it says nothing
// (SDL_OpenURL reports success as soon as the opener has started, even when no program can open
// the URL). What the opener prints (a line for each program it tries) is kept from the terminal;
// its last line is the reason given when it fails.
#pragma once

#include <functional>
#include <string>

namespace desktop {

struct OpenResult {
    bool opened = false;
    std::string error;  // why not, when not opened
};

// Runs `opener URL` (found on PATH) and waits for it to end. Blocks: call it off the main thread.
OpenResult runOpener(const std::string& opener, const std::string& url);

// Runs xdg-open on a thread of its own and hands its result to `done` on that thread.
void openUrlInBackground(const std::string& url, std::function<void(const OpenResult&)> done);

}  // namespace desktop
