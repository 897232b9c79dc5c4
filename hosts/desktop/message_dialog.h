// A message box that leaves the window running: it is shown on a thread of its own, and its
// answer is picked up on the main thread, by `poll()` in the window's frame loop, where it is
// acted on. So the game keeps drawing and animating while a dialog is open.
//
// The window's boxes (`windowDialogs()`) are SDL message boxes shown by a helper process, the
// same program started as `game-desktop --message-box ...`: SDL's video calls belong to the
// thread that owns the window, and a box shown from another thread of the game's process can
// leave the window deaf to its events. The helper prints the chosen button's id; the dialog's
// thread waits for it.
//
// One dialog at a time: asking for another while one is open is refused (a second Back press
// under the exit dialog, say). A dialog still open when its `MessageDialog` goes away (the window
// was closed) is closed with it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

class MessageDialog {
public:
    struct Button {
        int id = 0;
        std::string text;
        bool isReturnDefault = false;  // chosen by Return
        bool isEscapeDefault = false;  // chosen by Escape (and by closing the box)
    };
    struct Request {
        std::string title;
        std::string message;
        std::vector<Button> buttons;
    };
    // The chosen button's id, or kNoAnswer when the box was closed without a button or could not
    // be shown.
    static constexpr int kNoAnswer = -1;
    using Answer = std::function<void(int buttonId)>;
    // Shows the box and blocks until it is answered; kNoAnswer with `error` when it cannot be
    // shown. Runs on the dialog's thread.
    using Shower = std::function<int(const Request& request, std::string& error)>;

    explicit MessageDialog(Shower shower);
    ~MessageDialog();
    MessageDialog(const MessageDialog&) = delete;
    MessageDialog& operator=(const MessageDialog&) = delete;

    // Opens the box; `answer` runs on the main thread from the `poll()` after it was answered.
    // False (and nothing shown) when a dialog is open already.
    bool open(Request request, Answer answer);
    bool isOpen() const { return state_ != nullptr; }
    // Main thread, once a frame: when the open box has been answered, runs its `answer`.
    void poll();
    // Closes an open box unanswered (its `answer` does not run). The window does so before it
    // goes away.
    void close();

private:
    struct State;
    Shower shower_;
    std::shared_ptr<State> state_;
    Answer answer_;
};

// Shows the request as an SDL message box, in this process (on its main thread).
int showSdlMessageBox(const MessageDialog::Request& request, std::string& error);

// Shows the request by the helper process `program --message-box ...` and waits for its answer.
int showInHelperProcess(const std::string& program, const MessageDialog::Request& request, std::string& error);

// The helper's arguments for a request (after the program's name), and back: nullopt when they
// do not make a request.
std::vector<std::string> helperArguments(const MessageDialog::Request& request);
std::optional<MessageDialog::Request> requestFromHelperArguments(const std::vector<std::string>& args);

// The helper's main: `args` are the words after "--message-box". Shows the box, prints the
// chosen id on standard output and returns 0; 1 (saying why) when it cannot.
int runMessageBoxHelper(const std::vector<std::string>& args);

// The window's dialogs (shown by this program as its helper), polled by the window's frame loop.
MessageDialog& windowDialogs();

}  // namespace desktop
