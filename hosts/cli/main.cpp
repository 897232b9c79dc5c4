// game-cli: runs the application headless, driven by a script. See the README's game-cli section.
//
// Every option is a harness option (Harness::addOption): those of the harness's parts, installed
// by cli_setup.cpp, and game-cli's own below. One loop reads them all.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/number_text.h"
#include "engine/platform/file_utils.h"
#include "hosts/cli/cli_setup.h"
#include "hosts/cli/monkey_run.h"
#include "hosts/cli/stop_signals.h"
#include "harness/harness.h"
#include "harness/script.h"

namespace {

// What the command line asks game-cli to do.
struct Run {
    // Scripts run in the order given, after launch: a file, or commands given inline.
    struct Script {
        bool isFile;
        std::string text;
    };
    std::vector<Script> scripts;
    cli::MonkeyRun monkey;
    // Set by an option that answers at once (--help, --version): the exit status.
    std::optional<int> exitNow;
};

void printUsage(const harness::Harness& h) {
    std::fprintf(stderr, "usage: game-cli [--size WxH] [--seed N] [--draw always|on-demand] [--script FILE] [-e 'cmd; cmd']...\n");
    for (const auto& option : h.options())
        std::fprintf(stderr, "  %-14s %s\n", option.flag.c_str(), option.help.c_str());
    std::fprintf(stderr,
                 "  without a script: run 3 seconds and print the state dump\n"
                 "  Ctrl-C or SIGTERM stops the run (exit status 130 or 143)\n");
}

// game-cli's own options. A reason that names its flag is printed as it is.
void addCliOptions(harness::Harness& h, Run& run) {
    h.addOption({"--size", 1,
                 [&h](const std::vector<std::string>& args, std::string& error) {
                     const std::optional<engine::Size> size = engine::parseSize(args[0]);
                     if (!size) {
                         error = "--size wants WxH, got '" + args[0] + "'";
                         return false;
                     }
                     h.setWindowSize(*size);
                     return true;
                 },
                 "WxH  window size in pixels (default 1024x768)"});
    h.addOption({"--seed", 1,
                 [&h, &run](const std::vector<std::string>& args, std::string& error) {
                     const auto n = engine::parseWholeNumber(args[0], 0, 4294967295);
                     if (!n) {
                         error = "--seed wants a number from 0 to 4294967295";
                         return false;
                     }
                     h.setSeed(static_cast<uint32_t>(*n));
                     run.monkey.settings.seed = static_cast<uint32_t>(*n);
                     return true;
                 },
                 "N  seed of the random source"});
    h.addOption({"--script", 1,
                 [&run](const std::vector<std::string>& args, std::string& error) {
                     const std::string& file = args[0];
                     std::error_code ec;
                     const bool folder = std::filesystem::is_directory(file, ec);
                     if (folder || !std::ifstream(file)) {
                         error = "cannot read the script '" + file + "'" + (folder ? " (it is a folder)" : "");
                         return false;
                     }
                     run.scripts.push_back({true, file});
                     return true;
                 },
                 "FILE  run the commands in FILE"});
    h.addOption({"-e", 1,
                 [&run](const std::vector<std::string>& args, std::string&) {
                     run.scripts.push_back({false, args[0]});
                     return true;
                 },
                 "'cmds'  run the commands given (semicolon separated)"});
    h.addOption({"--monkey", 1,
                 [&run](const std::vector<std::string>& args, std::string& error) {
                     const auto n = engine::parseWholeNumber(args[0], 1, 1000000000000);
                     if (!n) {
                         error = "--monkey wants a number of events from 1 to 10^12";
                         return false;
                     }
                     run.monkey.settings.events = *n;
                     return true;
                 },
                 "N  play N random events and stop at the first fault with a reproducer script"});
    h.addOption({"--monkey-out", 1,
                 [&run](const std::vector<std::string>& args, std::string&) {
                     run.monkey.outPath = args[0];
                     return true;
                 },
                 "FILE  also write the reproducer to FILE"});
    h.addOption({"--log-level", 1,
                 [](const std::vector<std::string>& args, std::string& error) {
                     engine::LogLevel level;
                     if (!engine::parseLogLevel(args[0], level)) {
                         error = "--log-level wants debug, info, warning or error, got '" + args[0] + "'";
                         return false;
                     }
                     engine::Log::setMinimumLevel(level);
                     return true;
                 },
                 "L  debug, info, warning or error: the least log line kept (default: GAME_LOG_LEVEL, else info)"});
    h.addOption({"--version", 0,
                 [&run](const std::vector<std::string>&, std::string&) {
                     std::printf("game-cli %s\n", GAME_VERSION);
                     run.exitNow = 0;
                     return true;
                 },
                 "print the version and exit"});
    for (const char* help : {"--help", "-h"})
        h.addOption({help, 0,
                     [&h, &run](const std::vector<std::string>&, std::string&) {
                         printUsage(h);
                         run.exitNow = 0;
                         return true;
                     },
                     "print this and exit"});
}

// Reads the command line through the harness's options; an exit status when game-cli must stop
// here (a refused option, --help).
std::optional<int> readOptions(harness::Harness& h, const std::vector<std::string>& args, std::size_t firstOwn,
                               Run& run) {
    const auto& options = h.options();
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::size_t which = 0;
        while (which < options.size() && options[which].flag != arg) ++which;
        if (which == options.size()) {
            std::fprintf(stderr, "game-cli: unknown option '%s'\n", arg.c_str());
            printUsage(h);
            return 2;
        }
        const harness::Harness::Option& option = options[which];
        const auto count = static_cast<std::size_t>(option.argumentCount);
        if (count > 0 && i + count >= args.size()) {
            std::fprintf(stderr, "game-cli: %s needs %zu argument(s)\n", arg.c_str(), count);
            return 2;
        }
        const std::vector<std::string> optionArgs(args.begin() + static_cast<std::ptrdiff_t>(i + 1),
                                                  args.begin() + static_cast<std::ptrdiff_t>(i + 1 + count));
        // The reproducer of a monkey run repeats the options of the harness's parts.
        if (which < firstOwn) run.monkey.noteOption(arg, optionArgs);
        i += count;
        std::string error;
        if (!option.apply(optionArgs, error)) {
            if (error.compare(0, arg.size(), arg) == 0) std::fprintf(stderr, "game-cli: %s\n", error.c_str());
            else std::fprintf(stderr, "game-cli: %s: %s\n", arg.c_str(), error.c_str());
            return 2;
        }
        if (run.exitNow) return run.exitNow;
    }
    if (run.monkey.settings.events > 0 && !run.scripts.empty()) {
        std::fprintf(stderr, "game-cli: --monkey plays on its own; it takes no --script or -e\n");
        return 2;
    }
    if (run.monkey.settings.events == 0 && !run.monkey.outPath.empty()) {
        std::fprintf(stderr, "game-cli: --monkey-out needs --monkey N\n");
        return 2;
    }
    return std::nullopt;
}

// The line and the exit status of a run ended by a signal.
int stoppedBySignal(const harness::Harness& h) {
    const int signal = cli::stopSignal();
    std::fprintf(stderr, "game-cli: stopped by %s at frame %llu (%.3f s of game time)\n",
                 cli::signalDescription(signal).c_str(), static_cast<unsigned long long>(h.frame()), h.time());
    // The usage text promises 130 for Ctrl-C (128 + SIGINT's 2) and 143 for SIGTERM (128 + 15).
    return cli::exitStatusForSignal(signal);
}

// Runs the scripts in order on the launched harness; the exit status.
int runScripts(harness::Harness& h, const std::vector<Run::Script>& scripts) {
    for (const Run::Script& script : scripts) {
        std::string error;
        bool ok;
        if (script.isFile) {
            std::error_code ec;
            std::ifstream in(script.text, std::ios::binary);
            if (!in || std::filesystem::is_directory(script.text, ec)) {
                std::fprintf(stderr, "game-cli: cannot read script '%s'\n", script.text.c_str());
                return 2;
            }
            std::stringstream text;
            text << in.rdbuf();
            ok = h.runScript(text.str(), error);
            if (!ok) error = script.text + ": " + error;
        } else {
            ok = h.runInline(script.text, error);
        }
        if (h.stopRequested()) return stoppedBySignal(h);
        if (!ok) {
            std::fprintf(stderr, "game-cli: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    cli::installStopSignals();
    std::unique_ptr<engine::Application> application = cli::makeApplication();
    harness::Harness h(*application);
    h.setStopFlag(cli::stopSignalFlag());
    cli::installExtensions(h);
    Run run;
    const std::size_t firstOwn = h.options().size();
    addCliOptions(h, run);
    if (const std::optional<int> status = readOptions(h, std::vector<std::string>(argv + 1, argv + argc), firstOwn, run))
        return *status;
    // Without --assets the pack is the one found from the program's place (install_layout): where
    // there is none, the run says where it looked instead of playing on missing files.
    std::error_code noPack;
    const std::string pack = engine::FileUtils::instance().assetRoot();
    if (!std::filesystem::is_directory(pack, noPack)) {
        std::fprintf(stderr, "game-cli: no asset pack in %s (--assets DIR reads one from elsewhere)\n", pack.c_str());
        return 1;
    }

    // The monkey's run is seeded whether or not a seed was given, so that its reproducer repeats.
    if (run.monkey.settings.events > 0) h.setSeed(run.monkey.settings.seed);
    if (!h.launch()) {
        std::fprintf(stderr, "game-cli: launch failed\n");
        return 1;
    }
    // From here on a signal stops the run between two frames.
    cli::stopAtFrameBoundaries(true);
    if (run.monkey.settings.events > 0) {
        const int status = run.monkey.run(h);
        return h.stopRequested() ? stoppedBySignal(h) : status;
    }
    if (run.scripts.empty()) {
        h.wait(3.0);
        if (h.stopRequested()) return stoppedBySignal(h);
        std::string error;
        return h.writeDump("-", error) ? 0 : 1;
    }
    return runScripts(h, run.scripts);
}
