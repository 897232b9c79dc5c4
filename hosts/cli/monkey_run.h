// game-cli's `--monkey N`: gathers what the reproducer must repeat from the command line, plays
// the monkey (harness/game/monkey.h) and reports: the summary line on standard output and
// status 0 when nothing broke; the failure on standard error, the reproducer script on standard
// output (and in `--monkey-out FILE`) and status 1 when something did.
#pragma once

#include <string>
#include <vector>

#include "harness/game/monkey.h"

namespace harness {
class Harness;
}

namespace cli {

struct MonkeyRun {
    game_harness::MonkeySettings settings;  // events 0: no monkey
    std::string outPath;                    // empty: the reproducer goes to standard output only

    // An option of another part as given on the command line: `--scene` and `--global` become the
    // reproducer's header lines, others its replay line (`--writable` is left out: a replay
    // should write its files elsewhere).
    void noteOption(const std::string& flag, const std::vector<std::string>& args);
    // Plays the monkey on the launched harness and reports; returns the exit status.
    int run(harness::Harness& h) const;
};

}  // namespace cli
