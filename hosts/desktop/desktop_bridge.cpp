/*
 * Answers the game's exit and share calls with dialogs whose outcome arrives later through a
 * callback. A show method passes the call to the journal, builds a request and opens it; the
 * chosen button then reaches the matching answer method, which acts through the DesktopActions
 * functions. Those are replaceable, so the answer methods can run without a desktop behind them.
 * The callbacks hold a pointer to the bridge, which must therefore outlive an open dialog.
 */
#include "hosts/desktop/desktop_bridge.h"

#include <SDL.h>

#include <utility>

#include "engine/base/log.h"
#include "engine/platform/file_utils.h"

namespace desktop {

DesktopActions systemActions() {
    DesktopActions actions;
    actions.openUrl = [](const std::string& url, std::function<void(const OpenResult&)> done) {
        openUrlInBackground(url, std::move(done));
    };
    actions.copyText = [](const std::string& text, std::string& error) {
        if (SDL_SetClipboardText(text.c_str()) == 0) return true;
        error = SDL_GetError();
        return false;
    };
    // The event is only queued, so the dialog's callback returns before the window's event loop
    // takes it up and nothing is torn down beneath it.
    actions.quit = [] {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    };
    return actions;
}

std::string fileUrl(const std::string& path) {
    static const char hex[] = "0123456789ABCDEF";
    std::string url = "file://";
    // Bytes are read as unsigned so that those above 127 index the hex table with 8 to 15 and not
    // a negative number: a space becomes %20, and a UTF-8 é (bytes C3 A9) becomes %C3%A9.
    for (unsigned char ch : path) {
        bool plain = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
                     ch == '-' || ch == '.' || ch == '_' || ch == '~' || ch == '/';
        if (plain) {
            url += char(ch);
        } else {
            url += '%';
            url += hex[ch >> 4];
            url += hex[ch & 15];
        }
    }
    return url;
}

DesktopBridge::DesktopBridge(MessageDialog& dialogs, DesktopActions actions)
    : dialogs_(dialogs), actions_(std::move(actions)) {}

MessageDialog::Request DesktopBridge::exitRequest() {
    MessageDialog::Request request;
    request.title = "Leave the game?";
    request.message = "Do you want to leave the game?";
    // The two flags mark the Return button and the Escape button, in that order.
    request.buttons = {{kExitStay, "Stay", false, true}, {kExitLeave, "Leave", true, false}};
    return request;
}

MessageDialog::Request DesktopBridge::shareRequest(const std::string& picturePath) {
    MessageDialog::Request request;
    request.title = "Share the picture";
    request.message = "The picture is saved as\n" + picturePath;
    request.buttons = {{kShareOpenFolder, "Open the folder", true, false},
                       {kShareCopyPath, "Copy the path", false, false},
                       {kShareClose, "Close", false, true}};
    return request;
}

bool DesktopBridge::showExitDialog() {
    // Journalled before the dialog is tried, so a call refused because another box is open is
    // still recorded.
    if (journal_) journal_->showExitDialog();
    MessageDialog::Request request = exitRequest();
    if (!dialogs_.open(std::move(request), [this](int button) { onExitAnswer(button); }))
        engine::logInfo("desktop: exit dialog not shown: another dialog is open");
    // True means the host took the call, even when no new box was opened; the player's answer is
    // never reported here.
    return true;
}

bool DesktopBridge::showShareDialog() {
    if (journal_) journal_->showShareDialog();
    const std::string path = engine::FileUtils::instance().writablePath() + "Image_Save.png";
    engine::logInfo("desktop: picture to share saved at %s", path.c_str());
    MessageDialog::Request request = shareRequest(path);
    // The path is captured by value because the answer comes after this method has returned.
    if (!dialogs_.open(std::move(request), [this, path](int button) { onShareAnswer(button, path); }))
        engine::logInfo("desktop: share dialog not shown: another dialog is open");
    return true;
}

void DesktopBridge::onExitAnswer(int button) {
    if (button == kExitLeave) {
        engine::logInfo("desktop: exit dialog: leave");
        if (actions_.quit) actions_.quit();
    } else {
        engine::logInfo("desktop: exit dialog: stay");
    }
}

void DesktopBridge::onShareAnswer(int button, const std::string& picturePath) {
    std::string error;
    if (button == kShareOpenFolder) {
        const std::string::size_type slash = picturePath.rfind('/');
        // The slash is kept: /home/a/Image_Save.png gives the folder /home/a/.
        const std::string folder = slash == std::string::npos ? "." : picturePath.substr(0, slash + 1);
        if (!actions_.openUrl) {
            engine::logWarning("desktop: share: cannot open the folder %s: no way to open folders", folder.c_str());
            return;
        }
        // The outcome may come on another thread and after this method has ended, so the callback
        // owns a copy of the folder and does not touch the bridge.
        actions_.openUrl(fileUrl(folder), [folder](const OpenResult& result) {
            if (result.opened)
                engine::logInfo("desktop: share: opened the folder %s", folder.c_str());
            else
                engine::logWarning("desktop: share: cannot open the folder %s: %s", folder.c_str(),
                                   result.error.c_str());
        });
    } else if (button == kShareCopyPath) {
        if (actions_.copyText && actions_.copyText(picturePath, error))
            engine::logInfo("desktop: share: copied %s to the clipboard", picturePath.c_str());
        else
            engine::logWarning("desktop: share: cannot copy the path to the clipboard: %s", error.c_str());
    } else {
        engine::logInfo("desktop: share: closed");
    }
}

void installHostBridge(game::HostBridge* journal) {
    // Built on the first call and kept until the process ends, so the pointer given to the game
    // stays valid. Later calls only replace the journal, and a null one detaches the previous
    // journal.
    static DesktopBridge bridge(windowDialogs(), systemActions());
    bridge.setJournal(journal);
    game::setHostBridge(&bridge);
}

}  // namespace desktop
