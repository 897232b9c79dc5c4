// The monkey: plays the game at random, the way a child who ignores every hint would, and stops
// at the first fault with a game-cli script that replays the run to it.
//
// Events are drawn from a random source of the monkey's own, seeded from the run's seed, so the
// game's own random source sees exactly what it sees in a replay: taps and drags aimed at the
// visible nodes of the shown scene (sprites, menu items, skeletons and tools more often than the
// rest) and anywhere on the screen, the Back key, a trip to the background and back, and waits of
// a frame to two seconds. Each event is written as the script lines that play it and played
// through the harness's own commands, so the reproducer is the run itself, not a description.
//
// After every event the game's health is checked (checkGameHealth): a scene of the game's own
// runs, no error was logged, and no looped effect plays while the scene holds no tool. A looped
// effect gets a settling wait (played and recorded like any other wait) before it counts.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/geometry.h"

namespace harness {
class Harness;
}

namespace game_harness {

struct MonkeySettings {
    uint64_t events = 0;
    uint32_t seed = 0;
    // The scene the run started in, for the reproducer's header ("SplashScreen" when empty).
    std::string startScene;
    // Globals the run started with (`--global NAME VALUE`), as header lines of the reproducer.
    std::vector<std::pair<std::string, std::string>> globals;
    // Further game-cli options the run was given (`--assets DIR`, say), for the replay line.
    std::vector<std::string> otherOptions;
};

struct MonkeyResult {
    bool failed = false;
    bool stopped = false;      // a stop signal ended the run before its last event
    std::string failure;       // what broke, and after which event
    std::string reproducer;    // the game-cli script that replays the run to the failure
    uint64_t eventsRun = 0;
    std::vector<std::string> scenesVisited;  // class names, in the order first seen
    double gameSeconds = 0.0;

    // "monkey: 3000 events, 5 scenes visited (...), 812.4 s of game time, no fault"
    std::string summary() const;
};

// What breaks the game's health now, or empty when nothing does: the running scene is not one of
// the game's (an engine transition between two of them is allowed), an error-level line is in the
// captured log, or (when `checkLoops`) a looped effect plays while the running scene's `members`
// say `Selected_Tool` is 0 or absent. The two loops that belong to a scene rather than a tool
// (the bees' buzz in Prince_Spa, the hooves in Horse_Riding) are not counted there.
std::string checkGameHealth(bool checkLoops = true);

// Adds the script command `monkey-check`, which fails with checkGameHealth's message: the last
// line of every reproducer.
void installMonkeyCommands(harness::Harness& h);

// Plays `settings.events` random events on the launched harness `h` (see above). Clears the
// captured log as it checks it, so that the capture's limit never hides a line.
MonkeyResult runMonkey(harness::Harness& h, const MonkeySettings& settings);

}  // namespace game_harness
