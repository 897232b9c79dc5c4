// A window run that is recorded (`game-desktop --record FILE`): the game runs on a harness, the
// headless host's clock of whole 1/60 s frames with a seeded random source, and the window's
// inputs go through a SessionRecorder into FILE as a game-cli script. When the window closes, the
// script gets its last lines and, when asked for, the harness's state dump (the one game-cli's
// `dump` writes) is saved too, so that a replay can be compared with it.
//
// The host calls the game makes are kept as in a headless run (the dump's `host`), besides being
// shown as the desktop's dialogs.
#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "engine/base/geometry.h"
#include "hosts/desktop/session_recorder.h"
#include "harness/game/recording_host_bridge.h"
#include "harness/harness.h"

namespace engine {
class Application;
}

namespace desktop {

class RecordedSession {
public:
    // Opens `scriptPath` for writing; null with `error` when it cannot. `dumpPath` may be empty.
    // Puts the desktop bridge back without the journal.
    ~RecordedSession();

    static std::unique_ptr<RecordedSession> open(engine::Application& application, const std::string& scriptPath,
                                                 const std::string& dumpPath, std::string& error);

    // Writes the header and launches the game on the harness in a view of `windowSize`.
    bool launch(engine::Size windowSize, uint32_t seed);
    // Where the window hands the game's inputs.
    InputSink& sink() { return recorder_; }
    // One frame of the game, with the next recorded input.
    void frame() { recorder_.playFrame(harness_); }
    // The script's last lines and the dump; false with `error` when a file could not be written.
    bool finish(std::string& error);

private:
    RecordedSession(engine::Application& application, std::string scriptPath, std::string dumpPath);

    std::string scriptPath_;
    std::string dumpPath_;
    std::ofstream script_;
    SessionRecorder recorder_;
    harness::Harness harness_;
    game_harness::RecordingHostBridge journal_;
};

}  // namespace desktop
