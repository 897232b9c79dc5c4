// game-desktop: the game in a window. Options: --size WxH (window size in pixels; without it the
// size the window had when last closed, or 1024x768), --assets DIR, --demo (the engine demo
// instead of the game), --no-vsync, --frames N and --screenshot FILE (quit after N frames, saving
// the last one), --record FILE (the session as a game-cli script that replays it), --dump FILE
// (with --record: the final state dump, as game-cli writes it), --seed N (with --record: the
// random source's seed; a fresh one is drawn without it), --log-level LEVEL (the log lines shown:
// warnings and errors unless GAME_LOG_LEVEL or this says otherwise) and --version. The game's files and the remembered
// window size live in the user's data folder, in a folder named for the game (`dataFolder`).
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/base/log.h"
#include "engine/base/number_text.h"
#include "engine/platform/file_utils.h"
#include "engine/render/texture.h"
#include "hosts/desktop/desktop_bridge.h"
#include "hosts/desktop/desktop_host.h"
#include "hosts/desktop/message_dialog.h"
#include "hosts/desktop/window_settings.h"
#include "hosts/install/install_layout.h"
#include "game/app/game_application.h"
#include "hosts/desktop/demo_application.h"

namespace {

void usage() {
    std::fprintf(stderr,
                 "usage: game-desktop [--size WxH] [--assets DIR] [--demo] [--no-vsync] [--frames N] [--screenshot FILE]\n"
                 "                    [--record FILE [--dump FILE] [--seed N]] [--log-level LEVEL] [--version]\n"
                 "  --record FILE  record the session as a game-cli script that replays it exactly\n"
                 "  --dump FILE    with --record: write the final state dump (as game-cli's dump) to FILE\n"
                 "  --seed N       with --record: seed of the random source (default: a fresh one)\n"
                 "  --log-level L  debug, info, warning or error: the least log line shown (default:\n"
                 "                 GAME_LOG_LEVEL, else warning)\n"
                 "  --version      print the version and exit\n");
}

// The folder the desktop host keeps its files in: $XDG_DATA_HOME/prince-princess-care/, or
// ~/.local/share/prince-princess-care/ (the engine's rules for the user's data folder).
std::string dataFolder() { return engine::FileUtils::defaultWritablePath("prince-princess-care"); }

// Ctrl-C and SIGTERM end the window at once, saying so, with the shell's status for the signal
// (130, 143). SDL is told to keep out: its handlers turn both into a quit event.
extern "C" void onStopSignal(int signal) {
    static const char interrupted[] = "game-desktop: stopped by SIGINT (Ctrl-C)\n";
    static const char terminated[] = "game-desktop: stopped by SIGTERM\n";
    const bool isInterrupt = signal == SIGINT;
    ssize_t ignored = write(STDERR_FILENO, isInterrupt ? interrupted : terminated,
                            isInterrupt ? sizeof interrupted - 1 : sizeof terminated - 1);
    (void)ignored;
    _exit(128 + signal);
}

void installStopSignals() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);
}

}  // namespace

int main(int argc, char** argv) {
    // The window's dialogs are shown by this program started again as their helper.
    if (argc > 1 && std::string(argv[1]) == "--message-box")
        return desktop::runMessageBoxHelper(std::vector<std::string>(argv + 2, argv + argc));
    installStopSignals();
    // While playing, the game's diagnostic lines stay out of the terminal: warnings and errors
    // only, unless the environment or --log-level asks for more.
    if (!engine::Log::minimumLevelFromEnvironment()) engine::Log::setMinimumLevel(engine::LogLevel::Warning);
    desktop::Options options;
    std::string assets = install_layout::findAssetPack(install_layout::executableFolder());
    bool demo = false;
    bool sizeGiven = false;
    std::optional<uint32_t> seed;
    std::vector<std::string> args(argv + 1, argv + argc);
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        bool hasValue = i + 1 < args.size();
        if (a == "--help" || a == "-h") {
            usage();
            return 0;
        } else if (a == "--version") {
            std::printf("game-desktop %s\n", GAME_VERSION);
            return 0;
        } else if (a == "--log-level" && hasValue) {
            engine::LogLevel level;
            if (!engine::parseLogLevel(args[++i], level)) {
                std::fprintf(stderr, "game-desktop: --log-level wants debug, info, warning or error, got '%s'\n",
                             args[i].c_str());
                return 2;
            }
            engine::Log::setMinimumLevel(level);
        } else if (a == "--size" && hasValue) {
            const std::optional<engine::Size> size = engine::parseSize(args[++i]);
            if (!size) {
                std::fprintf(stderr, "game-desktop: --size wants WxH, got '%s'\n", args[i].c_str());
                return 2;
            }
            if (!desktop::isLandscape(*size)) {
                std::fprintf(stderr,
                             "game-desktop: --size %s is not landscape: the game is laid out for a window wider "
                             "than it is tall\n",
                             args[i].c_str());
                return 2;
            }
            options.windowSize = *size;
            sizeGiven = true;
        } else if (a == "--assets" && hasValue) {
            assets = args[++i];
            std::error_code missing;
            if (!std::filesystem::is_directory(assets, missing)) {
                std::fprintf(stderr, "game-desktop: --assets: no folder '%s' to read the assets from\n", assets.c_str());
                return 2;
            }
        } else if (a == "--frames" && hasValue) {
            const auto frames = engine::parseWholeNumber(args[++i], 1, INT32_MAX);
            if (!frames) {
                std::fprintf(stderr, "game-desktop: --frames %s\n", engine::wholeNumberWanted(1, INT32_MAX, args[i]).c_str());
                return 2;
            }
            options.frameLimit = static_cast<int>(*frames);
        } else if (a == "--screenshot" && hasValue) {
            options.screenshotPath = args[++i];
        } else if (a == "--record" && hasValue) {
            options.recordPath = args[++i];
        } else if (a == "--dump" && hasValue) {
            options.dumpPath = args[++i];
        } else if (a == "--seed" && hasValue) {
            const auto n = engine::parseWholeNumber(args[++i], 0, 4294967295);
            if (!n) {
                std::fprintf(stderr, "game-desktop: --seed wants a number from 0 to 4294967295\n");
                return 2;
            }
            seed = uint32_t(*n);
        } else if (a == "--demo") {
            demo = true;
        } else if (a == "--no-vsync") {
            options.vsync = false;
        } else {
            std::fprintf(stderr, "game-desktop: unknown or incomplete option '%s'\n", a.c_str());
            usage();
            return 2;
        }
    }
    if (options.recordPath.empty() && (!options.dumpPath.empty() || seed)) {
        std::fprintf(stderr, "game-desktop: --dump and --seed go with --record FILE\n");
        return 2;
    }
    if (demo && !options.recordPath.empty()) {
        std::fprintf(stderr, "game-desktop: --record records the game, not the demo\n");
        return 2;
    }
    options.seed = seed ? *seed : std::random_device{}();
    if (!options.screenshotPath.empty() && options.frameLimit == 0) {
        std::fprintf(stderr, "game-desktop: --screenshot needs --frames N\n");
        return 2;
    }

    engine::FileUtils& files = engine::FileUtils::instance();
    files.setWritablePath(dataFolder());
    // Without --size the window opens at its remembered size. Only a run the player ends is
    // remembered: a run with --size or a timed run (--frames) leaves the remembered size alone.
    if (!sizeGiven && files.ensureWritablePath()) {
        const std::string sizeFile = files.writablePath() + "window-size.txt";
        // A window dragged taller than wide is not reopened so: the default size is used instead.
        if (auto saved = desktop::loadWindowSize(sizeFile); saved && desktop::isLandscape(*saved))
            options.windowSize = *saved;
        if (options.frameLimit == 0) options.windowSizeFile = sizeFile;
    }
    // Without --assets the pack is the one found from the program's place (install_layout): where
    // there is none, say where it was looked for instead of opening a black window.
    std::error_code noPack;
    if (!std::filesystem::is_directory(assets, noPack)) {
        std::fprintf(stderr, "game-desktop: no asset pack in %s (--assets DIR reads one from elsewhere)\n",
                     assets.c_str());
        return 1;
    }
    files.setAssetRoot(assets);

    std::unique_ptr<engine::Application> application;
    if (demo) {
        application = std::make_unique<desktop::DemoApplication>();
    } else {
        // A recorded session installs the bridge again, with its journal of host calls.
        desktop::installHostBridge();
        application = std::make_unique<game::GameApplication>();
        // The splash is read and decoded on the decode-ahead worker while SDL opens the window
        // and makes its GL context: the launch then only uploads it. Started before SDL's video
        // instead, the decode slowed SDL's start by about as much as it saved.
        options.whileTheWindowOpens = [] { game::GameApplication::decodeFirstSceneAhead(); };
    }
    return desktop::run(*application, options);
}
