/*
 * Runs a blocking message box beside a live frame loop. open() starts a thread that calls the
 * Shower, poll() later joins that thread and hands the button to the answer, and close() abandons
 * the box. Both sides share one State, where `answered` is stored last and so publishes the plain
 * fields before it. For the window's dialogs the Shower starts this program again as a helper,
 * passes the request as encoded words and reads the chosen id back through a pipe.
 */
#include "hosts/desktop/message_dialog.h"

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>
#include <utility>

#include "engine/base/log.h"

namespace desktop {

// Held by a shared_ptr on each side, so a detached thread can still write here after the dialog
// has dropped its own pointer.
struct MessageDialog::State {
    std::thread thread;
    std::atomic<bool> answered{false};
    // 0 until the thread has started; closeBoxesOf() then finds nothing to end.
    std::atomic<pid_t> threadId{0};
    std::atomic<bool> cancelled{false};  // closed before it was shown: it is not shown
    int button = kNoAnswer;  // written before `answered`
    std::string error;
};

MessageDialog::MessageDialog(Shower shower) : shower_(std::move(shower)) {}

namespace {

// A box is shown by a child process of the dialog's thread (the helper); ending that child ends
// the box, and the thread's wait for it.
bool closeBoxesOf(pid_t threadId) {
    if (threadId == 0) return false;
    // The kernel lists children under the thread that started them, so other child processes of
    // the game are not hit.
    std::ifstream children("/proc/self/task/" + std::to_string(threadId) + "/children");
    if (!children) return false;
    bool any = false;
    for (pid_t child; children >> child;) {
        // kill() with 0 or a negative number would signal whole process groups, hence the check
        // for a positive id.
        if (child > 0 && ::kill(child, SIGTERM) == 0) any = true;
    }
    return any;
}

}  // namespace

MessageDialog::~MessageDialog() { close(); }

void MessageDialog::close() {
    if (!state_) return;
    state_->cancelled.store(true);
    // An answered thread has finished its work, so the join returns at once. Otherwise ending the
    // helper closes its end of the pipe, which lets the blocked read return and the thread run
    // out.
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
    // The thread gets its own copies and no `this`, so it can go on after the dialog is destroyed.
    state->thread = std::thread([state, request = std::move(request), shower = shower_] {
        // Stored before `cancelled` is read, while close() stores `cancelled` before reading the
        // id. With these sequentially consistent accesses at least one side sees the other's
        // store.
        state->threadId.store(static_cast<pid_t>(::syscall(SYS_gettid)));
        std::string error;
        const int button = state->cancelled.load() ? kNoAnswer : shower(request, error);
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
    // State and answer are moved out before the call, so isOpen() is already false and open()
    // succeeds from inside the answer.
    std::shared_ptr<State> done = std::move(state_);
    Answer answer = std::move(answer_);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    answer_ = nullptr;
    if (done->button == kNoAnswer && !done->error.empty())
        engine::logWarning("desktop: a dialog could not be shown: %s", done->error.c_str());
    // The answer may open the next dialog.
    if (answer) answer(done->button);
}

int showSdlMessageBox(const MessageDialog::Request& request, std::string& error) {
    std::vector<SDL_MessageBoxButtonData> buttons;
    // By reference, because SDL gets raw pointers into each button's text and they must stay valid
    // until the box returns.
    for (const auto& b : request.buttons) {
        Uint32 flags = (b.isReturnDefault ? SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT : 0) |
                       (b.isEscapeDefault ? SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT : 0);
        buttons.push_back({flags, b.id, b.text.c_str()});
    }
    SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION, nullptr, request.title.c_str(), request.message.c_str(),
                           int(buttons.size()), buttons.data(), nullptr};
    int chosen = MessageDialog::kNoAnswer;
    if (SDL_ShowMessageBox(&box, &chosen) != 0) {
        error = SDL_GetError();
        return MessageDialog::kNoAnswer;
    }
    return chosen;
}

// Each button becomes one ID:FLAGS:TEXT word: id 2, Return default, "Exit" gives "2:r:Exit", and a
// button without defaults gives "1::Cancel".
std::vector<std::string> helperArguments(const MessageDialog::Request& request) {
    std::vector<std::string> args{request.title, request.message};
    for (const auto& b : request.buttons)
        args.push_back(std::to_string(b.id) + ":" + (b.isReturnDefault ? "r" : "") + (b.isEscapeDefault ? "e" : "") +
                       ":" + b.text);
    return args;
}

std::optional<MessageDialog::Request> requestFromHelperArguments(const std::vector<std::string>& args) {
    // Title, message and at least one button are required.
    if (args.size() < 3) return std::nullopt;
    MessageDialog::Request request;
    request.title = args[0];
    request.message = args[1];
    for (std::size_t i = 2; i < args.size(); ++i) {
        const std::string& word = args[i];
        const auto first = word.find(':');
        // Only the first two colons separate fields, so the text may hold more: "3:e:Wait: 5"
        // gives id 3, flags "e" and text "Wait: 5".
        const auto second = first == std::string::npos ? first : word.find(':', first + 1);
        if (second == std::string::npos || first == 0) return std::nullopt;
        MessageDialog::Button button;
        char* end = nullptr;
        const std::string id = word.substr(0, first);
        const long value = std::strtol(id.c_str(), &end, 10);
        // Trailing characters such as "2x" are refused. The range 0 to 1000 keeps an id from being
        // mistaken for kNoAnswer, which is -1.
        if (*end != 0 || value < 0 || value > 1000) return std::nullopt;
        button.id = int(value);
        const std::string flags = word.substr(first + 1, second - first - 1);
        if (flags.find_first_not_of("re") != std::string::npos) return std::nullopt;
        button.isReturnDefault = flags.find('r') != std::string::npos;
        button.isEscapeDefault = flags.find('e') != std::string::npos;
        button.text = word.substr(second + 1);
        request.buttons.push_back(button);
    }
    return request;
}

namespace {

// SIGTERM (from the window closing, or from the game's end: the parent-death signal) ends the
// helper's whole process group: the helper and the process SDL shows the box from.
extern "C" void endHelperGroup(int) { ::kill(0, SIGKILL); }

}  // namespace

int runMessageBoxHelper(const std::vector<std::string>& args) {
    const std::optional<MessageDialog::Request> request = requestFromHelperArguments(args);
    if (!request) {
        std::fprintf(stderr, "game-desktop --message-box: wants TITLE MESSAGE ID:FLAGS:TEXT...\n");
        return 1;
    }
    // A group of its own, ended as one; and no box outlives the game that asked for it.
    ::setpgid(0, 0);
    // Installed before the parent-death signal is requested; the default action would end the
    // helper alone and leave SDL's box process running.
    std::signal(SIGTERM, endHelperGroup);
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    // A parent that died before prctl() ran sends no signal, but its orphan is adopted by process
    // 1.
    if (::getppid() == 1) return 1;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "game-desktop --message-box: %s\n", SDL_GetError());
        return 1;
    }
    std::string error;
    const int chosen = showSdlMessageBox(*request, error);
    SDL_Quit();
    // A box closed without a button has no error: it prints -1 and exits with 0, which the parent
    // reads back as kNoAnswer.
    if (chosen == MessageDialog::kNoAnswer && !error.empty()) {
        std::fprintf(stderr, "game-desktop --message-box: %s\n", error.c_str());
        return 1;
    }
    std::printf("%d\n", chosen);
    return 0;
}

int showInHelperProcess(const std::string& program, const MessageDialog::Request& request, std::string& error) {
    int out[2];
    // Close-on-exec keeps both pipe ends out of the helper; the copy that dup2 puts on its
    // standard output does not carry the flag.
    if (::pipe2(out, O_CLOEXEC) != 0) {
        error = std::string("no pipe for the dialog: ") + std::strerror(errno);
        return MessageDialog::kNoAnswer;
    }
    std::vector<std::string> words{program, "--message-box"};
    for (std::string& word : helperArguments(request)) words.push_back(std::move(word));
    std::vector<char*> argv;
    // These pointers lead into `words`, which must not change until the spawn is done.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    pid_t pid = 0;
    // posix_spawn returns its error number instead of setting errno, so `spawned` is what strerror
    // gets below.
    const int spawned = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        error = "cannot start " + program + ": " + std::strerror(spawned);
        return MessageDialog::kNoAnswer;
    }
    std::string answer;
    char buffer[64];
    // Reads until end of file, which comes once no process holds the write end; that is why this
    // process closed its own copy first.
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        answer.append(buffer, std::size_t(n));
    }
    ::close(out[0]);
    int status = 0;
    // Reaps the helper, retrying when a signal interrupts the wait, so that `status` is valid and
    // no zombie stays.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // close() sends SIGTERM, which the helper's handler turns into SIGKILL for its group, so
    // either signal counts as a quiet end without an error.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        // Ended by close() (the window went), or the helper said why on standard error.
        if (!WIFSIGNALED(status) || (WTERMSIG(status) != SIGTERM && WTERMSIG(status) != SIGKILL))
            error = "the dialog's helper failed";
        return MessageDialog::kNoAnswer;
    }
    char* end = nullptr;
    const long chosen = std::strtol(answer.c_str(), &end, 10);
    // No digits were read. For "2\n" parsing stops at the newline and yields 2.
    if (end == answer.c_str()) return MessageDialog::kNoAnswer;
    return int(chosen);
}

MessageDialog& windowDialogs() {
    // The program itself, as its helper: /proc/self/exe is this process's executable.
    static MessageDialog dialogs([](const MessageDialog::Request& request, std::string& error) {
        return showInHelperProcess("/proc/self/exe", request, error);
    });
    return dialogs;
}

}  // namespace desktop
