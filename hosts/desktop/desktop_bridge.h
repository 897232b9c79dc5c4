// The desktop's answer to the game's host calls, as message boxes that leave the game running
// (`MessageDialog`):
//   exit:  "Leave the game?" with Stay (Escape) and Leave (Return); Leave closes the window.
//   share: the saved picture's path with Open the folder (Return), Copy the path and Close
//          (Escape): the folder opens in the desktop's file manager, or the path goes to the
//          clipboard.
// Each answer is acted on, with a log line saying which, on the main thread. Opening the folder
// is told when its outcome is known: the opener runs in the background, and the line says
// whether a file manager took the folder or why none did. While a box is open
// a second call is refused (logged); the box already open stays.
#pragma once

#include <functional>
#include <string>

#include "game/app/host_bridge.h"
#include "hosts/desktop/message_dialog.h"
#include "hosts/desktop/url_opener.h"

namespace desktop {

enum ExitChoice { kExitStay = 0, kExitLeave = 1 };
enum ShareChoice { kShareClose = 0, kShareOpenFolder = 1, kShareCopyPath = 2 };

// What the answers do outside the game; tests put their own in.
struct DesktopActions {
    // Opens the URL and hands the outcome to `done` once it is known (on any thread).
    std::function<void(const std::string& url, std::function<void(const OpenResult&)> done)> openUrl;
    std::function<bool(const std::string& text, std::string& error)> copyText;
    std::function<void()> quit;
};

// The system's: xdg-open in the background (openUrlInBackground), SDL_SetClipboardText, an
// SDL_QUIT event.
DesktopActions systemActions();

// "file://" and the path, with every byte but letters, digits, "-._~/" percent-encoded.
std::string fileUrl(const std::string& path);

class DesktopBridge : public game::HostBridge {
public:
    DesktopBridge(MessageDialog& dialogs, DesktopActions actions);

    // Every call is also passed to `journal` (not owned; null for none), so that a recorded
    // window keeps the list of host calls a headless run shows.
    void setJournal(game::HostBridge* journal) { journal_ = journal; }

    bool showExitDialog() override;
    bool showShareDialog() override;
    bool moreApps() override { return false; }

    static MessageDialog::Request exitRequest();
    static MessageDialog::Request shareRequest(const std::string& picturePath);
    // What an answer does; `button` is a choice above, or MessageDialog::kNoAnswer for a box
    // closed without one (taken as Stay, and as Close).
    void onExitAnswer(int button);
    void onShareAnswer(int button, const std::string& picturePath);

private:
    MessageDialog& dialogs_;
    DesktopActions actions_;
    game::HostBridge* journal_ = nullptr;
};

// Installs the window's bridge (on windowDialogs() and the system's actions) as the game's
// host bridge; `journal` as above.
void installHostBridge(game::HostBridge* journal = nullptr);

}  // namespace desktop
