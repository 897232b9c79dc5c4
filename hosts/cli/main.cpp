// game-cli: runs the application headless, driven by a script. See the README's game-cli section.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/number_text.h"
#include "hosts/cli/cli_setup.h"
#include "hosts/cli/monkey_run.h"
#include "hosts/cli/stop_signals.h"
#include "harness/harness.h"
#include "harness/script.h"

namespace {

void printUsage(const harness::Harness& h) {
    std::fprintf(stderr,
                 "usage: game-cli [--size WxH] [--seed N] [--draw always|on-demand] [--script FILE] [-e 'cmd; cmd']...\n"
                 "  --size WxH     window size in pixels (default 1024x768)\n"
                 "  --seed N       seed of the random source\n"
                 "  --script FILE  run the commands in FILE\n"
                 "  -e 'cmds'      run the commands given (semicolon separated)\n"
                 "  --monkey N     play N random events and stop at the first fault with a reproducer script\n"
                 "  --monkey-out FILE  also write the reproducer to FILE\n"
                 "  --log-level L  debug, info, warning or error: the least log line kept (default:\n"
                 "                 GAME_LOG_LEVEL, else info)\n"
                 "  --version      print the version and exit\n"
                 "  without a script: run 3 seconds and print the state dump\n"
                 "  Ctrl-C or SIGTERM stops the run (exit status 130 or 143)\n");
    for (const auto& option : h.options())
        std::fprintf(stderr, "  %-14s %s\n", option.flag.c_str(), option.help.c_str());
}

// The line and the exit status of a run ended by a signal.
int stoppedBySignal(const harness::Harness& h) {
    const int signal = cli::stopSignal();
    std::fprintf(stderr, "game-cli: stopped by %s at frame %llu (%.3f s of game time)\n",
                 cli::signalDescription(signal).c_str(), static_cast<unsigned long long>(h.frame()), h.time());
    return cli::exitStatusForSignal(signal);
}

}  // namespace

int main(int argc, char** argv) {
    cli::installStopSignals();
    std::unique_ptr<engine::Application> application = cli::makeApplication();
    harness::Harness h(*application);
    h.setStopFlag(cli::stopSignalFlag());
    cli::installExtensions(h);

    // Scripts run in the order given, after launch.
    struct Run {
        bool isFile;
        std::string text;
    };
    std::vector<Run> runs;
    cli::MonkeyRun monkey;
    std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto needs = [&](std::size_t n) {
            if (i + n < args.size()) return true;
            std::fprintf(stderr, "game-cli: %s needs %zu argument(s)\n", arg.c_str(), n);
            return false;
        };
        if (arg == "--help" || arg == "-h") {
            printUsage(h);
            return 0;
        } else if (arg == "--version") {
            std::printf("game-cli %s\n", GAME_VERSION);
            return 0;
        } else if (arg == "--log-level") {
            if (!needs(1)) return 2;
            engine::LogLevel level;
            if (!engine::parseLogLevel(args[++i], level)) {
                std::fprintf(stderr, "game-cli: --log-level wants debug, info, warning or error, got '%s'\n",
                             args[i].c_str());
                return 2;
            }
            engine::Log::setMinimumLevel(level);
        } else if (arg == "--size") {
            if (!needs(1)) return 2;
            const std::optional<engine::Size> size = engine::parseSize(args[++i]);
            if (!size) {
                std::fprintf(stderr, "game-cli: --size wants WxH, got '%s'\n", args[i].c_str());
                return 2;
            }
            h.setWindowSize(*size);
        } else if (arg == "--monkey") {
            if (!needs(1)) return 2;
            const auto n = engine::parseWholeNumber(args[++i], 1, 1000000000000);
            if (!n) {
                std::fprintf(stderr, "game-cli: --monkey wants a number of events from 1 to 10^12\n");
                return 2;
            }
            monkey.settings.events = *n;
        } else if (arg == "--monkey-out") {
            if (!needs(1)) return 2;
            monkey.outPath = args[++i];
        } else if (arg == "--seed") {
            if (!needs(1)) return 2;
            const auto n = engine::parseWholeNumber(args[++i], 0, 4294967295);
            if (!n) {
                std::fprintf(stderr, "game-cli: --seed wants a number from 0 to 4294967295\n");
                return 2;
            }
            h.setSeed(static_cast<uint32_t>(*n));
            monkey.settings.seed = static_cast<uint32_t>(*n);
        } else if (arg == "--script") {
            if (!needs(1)) return 2;
            const std::string& file = args[++i];
            std::error_code ec;
            if (std::filesystem::is_directory(file, ec) || !std::ifstream(file)) {
                std::fprintf(stderr, "game-cli: --script: cannot read the script '%s'%s\n", file.c_str(),
                             std::filesystem::is_directory(file, ec) ? " (it is a folder)" : "");
                return 2;
            }
            runs.push_back({true, file});
        } else if (arg == "-e") {
            if (!needs(1)) return 2;
            runs.push_back({false, args[++i]});
        } else {
            bool known = false;
            for (const auto& option : h.options()) {
                if (option.flag != arg) continue;
                known = true;
                if (!needs(static_cast<std::size_t>(option.argumentCount))) return 2;
                std::vector<std::string> optionArgs(args.begin() + static_cast<std::ptrdiff_t>(i + 1),
                                                    args.begin() + static_cast<std::ptrdiff_t>(i + 1 + option.argumentCount));
                monkey.noteOption(arg, optionArgs);
                i += static_cast<std::size_t>(option.argumentCount);
                std::string error;
                if (!option.apply(optionArgs, error)) {
                    std::fprintf(stderr, "game-cli: %s: %s\n", arg.c_str(), error.c_str());
                    return 2;
                }
            }
            if (!known) {
                std::fprintf(stderr, "game-cli: unknown option '%s'\n", arg.c_str());
                printUsage(h);
                return 2;
            }
        }
    }

    if (monkey.settings.events > 0 && !runs.empty()) {
        std::fprintf(stderr, "game-cli: --monkey plays on its own; it takes no --script or -e\n");
        return 2;
    }
    if (monkey.settings.events == 0 && !monkey.outPath.empty()) {
        std::fprintf(stderr, "game-cli: --monkey-out needs --monkey N\n");
        return 2;
    }
    // The monkey's run is seeded whether or not a seed was given, so that its reproducer repeats.
    if (monkey.settings.events > 0) h.setSeed(monkey.settings.seed);

    if (!h.launch()) {
        std::fprintf(stderr, "game-cli: launch failed\n");
        return 1;
    }
    // From here on a signal stops the run between two frames.
    cli::stopAtFrameBoundaries(true);
    if (monkey.settings.events > 0) {
        const int status = monkey.run(h);
        return h.stopRequested() ? stoppedBySignal(h) : status;
    }
    if (runs.empty()) {
        h.wait(3.0);
        if (h.stopRequested()) return stoppedBySignal(h);
        std::string error;
        return h.writeDump("-", error) ? 0 : 1;
    }
    for (const Run& run : runs) {
        std::string error;
        bool ok;
        if (run.isFile) {
            std::error_code ec;
            std::ifstream in(run.text, std::ios::binary);
            if (!in || std::filesystem::is_directory(run.text, ec)) {
                std::fprintf(stderr, "game-cli: cannot read script '%s'\n", run.text.c_str());
                return 2;
            }
            std::stringstream text;
            text << in.rdbuf();
            ok = h.runScript(text.str(), error);
            if (!ok) error = run.text + ": " + error;
        } else {
            ok = h.runInline(run.text, error);
        }
        if (h.stopRequested()) return stoppedBySignal(h);
        if (!ok) {
            std::fprintf(stderr, "game-cli: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
