// Ctrl-C (SIGINT) and SIGTERM stop game-cli with a line saying so and the shell's status for
// the signal (130 for SIGINT, 143 for SIGTERM). While scripts run, the stop comes at the next
// frame boundary: the harness runs no further frame, the script stops before its next command
// and game-cli names the frame it stopped at. At any other time (starting up, say), or on a
// second signal, the process ends at once.
//
// The audio and video library is told to install no handlers of its own: it would turn both
// signals into a quit event, which nothing in a headless run reads.
#pragma once

#include <csignal>
#include <string>

namespace cli {

// Installs the handlers; call before anything starts the audio or video library.
void installStopSignals();
// On while the harness runs frames and reads the flag below; off, a signal ends the process at once.
void stopAtFrameBoundaries(bool on);
// The flag the handlers set (the signal's number, 0 while none came); hand it to the harness.
const volatile std::sig_atomic_t* stopSignalFlag();
// The signal that came, or 0.
int stopSignal();
// 128 + the signal's number: the status a shell gives a process ended by that signal.
int exitStatusForSignal(int signal);
// "SIGINT (Ctrl-C)", "SIGTERM".
std::string signalDescription(int signal);

}  // namespace cli
