#include "hosts/desktop/message_dialog.h"

#include <signal.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <thread>
#include <utility>

#include "engine/base/log.h"

namespace desktop {

struct MessageDialog::State {
    std::thread thread;
    std::atomic<bool> answered{false};
    std::atomic<pid_t> threadId{0};
    int button = kNoAnswer;  // written before `answered`
    std::string error;
};

MessageDialog::MessageDialog(Shower shower) : shower_(std::move(shower)) {}

namespace {

// SDL shows an X11 message box from a child process of the thread that asked for it; ending
// that child ends the box, and the thread's wait for it.
bool closeBoxesOf(pid_t threadId) {
    if (threadId == 0) return false;
    std::ifstream children("/proc/self/task/" + std::to_string(threadId) + "/children");
    if (!children) return false;
    bool any = false;
    for (pid_t child; children >> child;) {
        if (child > 0 && ::kill(child, SIGTERM) == 0) any = true;
    }
    return any;
}

}  // namespace

MessageDialog::~MessageDialog() { close(); }

void MessageDialog::close() {
    if (!state_) return;
    if (state_->answered.load(std::memory_order_acquire) || closeBoxesOf(state_->threadId.load())) {
        state_->thread.join();
    } else {
        // A box this process cannot close: the thread is left to end with the process; it
        // only touches its own state, which it keeps alive.
        state_->thread.detach();
    }
    state_.reset();
    answer_ = nullptr;
}

bool MessageDialog::open(Request request, Answer answer) {
    if (state_) return false;
    auto state = std::make_shared<State>();
    answer_ = std::move(answer);
    state->thread = std::thread([state, request = std::move(request), shower = shower_] {
        state->threadId.store(static_cast<pid_t>(::syscall(SYS_gettid)));
        std::string error;
        int button = shower(request, error);
        state->button = button;
        state->error = std::move(error);
        state->answered.store(true, std::memory_order_release);
    });
    state_ = std::move(state);
    return true;
}

void MessageDialog::poll() {
    if (!state_ || !state_->answered.load(std::memory_order_acquire)) return;
    state_->thread.join();
    std::shared_ptr<State> done = std::move(state_);
    Answer answer = std::move(answer_);
    answer_ = nullptr;
    if (done->button == kNoAnswer && !done->error.empty())
        engine::logWarning("desktop: a dialog could not be shown: %s", done->error.c_str());
    // The answer may open the next dialog.
    if (answer) answer(done->button);
}

int showSdlMessageBox(const MessageDialog::Request& request, std::string& error) {
    std::vector<SDL_MessageBoxButtonData> buttons;
    for (const auto& b : request.buttons) {
        Uint32 flags = (b.isReturnDefault ? SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT : 0) |
                       (b.isEscapeDefault ? SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT : 0);
        buttons.push_back({flags, b.id, b.text.c_str()});
    }
    SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION, request.parent, request.title.c_str(),
                           request.message.c_str(), int(buttons.size()), buttons.data(), nullptr};
    int chosen = MessageDialog::kNoAnswer;
    if (SDL_ShowMessageBox(&box, &chosen) != 0) {
        error = SDL_GetError();
        return MessageDialog::kNoAnswer;
    }
    return chosen;
}

MessageDialog& windowDialogs() {
    static MessageDialog dialogs(showSdlMessageBox);
    return dialogs;
}

}  // namespace desktop
