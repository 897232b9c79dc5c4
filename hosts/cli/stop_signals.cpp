#include "hosts/cli/stop_signals.h"

#include <unistd.h>

#include <cstdlib>

namespace cli {
namespace {

volatile std::sig_atomic_t stopFlag = 0;
volatile std::sig_atomic_t atFrameBoundary = 0;

void writeLine(const char* text, std::size_t length) {
    ssize_t ignored = write(STDERR_FILENO, text, length);
    (void)ignored;
}

extern "C" void onStopSignal(int signal) {
    if (atFrameBoundary == 0 || stopFlag != 0) {
        // No frame loop to stop at (still starting, say), or asked twice: end now.
        static const char interrupted[] = "game-cli: stopped by SIGINT (Ctrl-C)\n";
        static const char terminated[] = "game-cli: stopped by SIGTERM\n";
        if (signal == SIGINT) writeLine(interrupted, sizeof interrupted - 1);
        else writeLine(terminated, sizeof terminated - 1);
        // _exit() runs no atexit handlers and flushes no stdio buffers; exit() would do both,
        // which is not allowed inside a handler.
        _exit(exitStatusForSignal(signal));
    }
    stopFlag = signal;
}

}  // namespace

void installStopSignals() {
    // SDL reads its hints from the environment too: the sound output loads SDL later, and it
    // takes the hint from there.
    setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

void stopAtFrameBoundaries(bool on) { atFrameBoundary = on ? 1 : 0; }
const volatile std::sig_atomic_t* stopSignalFlag() { return &stopFlag; }
int stopSignal() { return stopFlag; }
int exitStatusForSignal(int signal) { return 128 + signal; }

std::string signalDescription(int signal) {
    if (signal == SIGINT) return "SIGINT (Ctrl-C)";
    if (signal == SIGTERM) return "SIGTERM";
    return "signal " + std::to_string(signal);
}

}  // namespace cli
