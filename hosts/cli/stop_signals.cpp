#include "hosts/cli/stop_signals.h"

#include <SDL.h>
#include <unistd.h>

namespace cli {
namespace {

volatile std::sig_atomic_t stopFlag = 0;

extern "C" void onStopSignal(int signal) {
    if (stopFlag != 0) {
        // Asked twice: the run is not coming to its frame boundary, so end it now.
        static const char line[] = "game-cli: stopped at once\n";
        ssize_t ignored = write(STDERR_FILENO, line, sizeof line - 1);
        (void)ignored;
        _exit(exitStatusForSignal(signal));
    }
    stopFlag = signal;
}

}  // namespace

void installStopSignals() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

const volatile std::sig_atomic_t* stopSignalFlag() { return &stopFlag; }
int stopSignal() { return stopFlag; }
int exitStatusForSignal(int signal) { return 128 + signal; }

std::string signalDescription(int signal) {
    if (signal == SIGINT) return "SIGINT (Ctrl-C)";
    if (signal == SIGTERM) return "SIGTERM";
    return "signal " + std::to_string(signal);
}

}  // namespace cli
