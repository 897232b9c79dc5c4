/*
 * Plays the monkey for game-cli and turns its result into output and an exit status. Options noted
 * while the command line is read are sorted into the settings that run() later hands to the
 * monkey, so the noting has to come first.
 */
#include "hosts/cli/monkey_run.h"

#include <cstdio>
#include <fstream>

#include "harness/harness.h"

namespace cli {

void MonkeyRun::noteOption(const std::string& flag, const std::vector<std::string>& args) {
    if (flag == "--scene" && args.size() == 1) {
        settings.startScene = args[0];
    } else if (flag == "--global" && args.size() == 2) {
        settings.globals.emplace_back(args[0], args[1]);
    } else if (flag != "--writable") {
        settings.otherOptions.push_back(flag);
        for (const std::string& arg : args) settings.otherOptions.push_back(arg);
    }
}

int MonkeyRun::run(harness::Harness& h) const {
    const game_harness::MonkeyResult result = game_harness::runMonkey(h, settings);
    if (!result.failed) {
        std::printf("%s\n", result.summary().c_str());
        std::fflush(stdout);
        return 0;
    }
    // The summary goes to standard error so that standard output holds the reproducer alone and
    // can be redirected into a script file.
    std::fprintf(stderr, "game-cli: %s\n", result.summary().c_str());
    std::fwrite(result.reproducer.data(), 1, result.reproducer.size(), stdout);
    std::fflush(stdout);
    if (!outPath.empty()) {
        std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
        out << result.reproducer;
        // Closing flushes, so a failed final write shows in the stream state tested next.
        out.close();
        if (!out) std::fprintf(stderr, "game-cli: could not write the reproducer to '%s'\n", outPath.c_str());
        else std::fprintf(stderr, "game-cli: the reproducer is in '%s'\n", outPath.c_str());
    }
    return 1;
}

}  // namespace cli
