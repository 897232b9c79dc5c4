// Records a window session as a game-cli script that replays it exactly.
//
// The recorder takes the game's inputs from the window (as its InputSink) and plays them into a
// harness on the harness's own clock, 1/60 s per frame, one input per frame: the frame an input
// is handled in is the frame the script gives it, so game-cli's replay of the script runs the
// game through the same frames with the same inputs. At the head of the queue, a trip to the
// background or the foreground is taken before the frame (it takes none, as in a script); then
// one touch or key runs the frame (`down X Y`, `move X Y`, `up X Y`, `key back`), or the frame
// runs without one (counted into the next `wait`; a whole second of them is written as `wait 1`
// at once). Each line is flushed as it is written, so the file follows the game as it goes.
//
// What is recorded is what the game gets, in design coordinates (so a resized window replays
// the same), printed so that they read back as the same numbers:
//   - one touch at a time, as the game follows touches: another finger is left out until the
//     first one is up;
//   - moves that queue up behind each other within a frame are merged into the last one;
//   - the Back key once, when it is released (the game answers the release), as `key back`.
//
// The script starts with header lines (`# seed:`, `# size:`, the command line that replays it)
// and ends, from `finish`, with the last `wait` and `expect` lines for the state the window ended
// in (frame, scene, globals, the scene's counters, host calls, sounds played), so that a replay
// checks that it reaches the same state.
#pragma once

#include <cstdint>
#include <deque>
#include <ostream>
#include <string>

#include "engine/base/geometry.h"
#include "hosts/desktop/window_events.h"

namespace harness {
class Harness;
}

namespace desktop {

class SessionRecorder : public InputSink {
public:
    explicit SessionRecorder(std::ostream& out) : out_(out) {}

    // The header; `scriptName` goes into the replay command line.
    void writeHeader(uint32_t seed, engine::Size windowSize, const std::string& scriptName);

    // Queues an input for the coming frames (the window's events of one poll).
    void input(const GameInput& input) override;

    // Runs one frame of `harness` with the next input, if any, and records it.
    void playFrame(harness::Harness& harness);

    // The last `wait` and the checks of the state `harness` shows now.
    void finish(harness::Harness& harness);

    // Inputs waiting for their frame.
    std::size_t queued() const { return queue_.size(); }

private:
    void flushWait();
    void record(const char* command, engine::Vec2 point);

    std::ostream& out_;
    std::deque<GameInput> queue_;
    int followedTouch_ = -1;  // the window's id of the touch the game follows, -1 for none
    uint64_t idleFrames_ = 0;
};

}  // namespace desktop
