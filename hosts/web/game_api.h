// The page's `window.game`, its C++ side: game-cli's script language and state dump over the game
// the page is running, for tests and diagnostics.
//
//   state()     the JSON object game-cli's `dump` writes: `time`, `frame`, `window`, `design`,
//               `sceneCount`, `tree`, and the sections `audio`, `log`, `scene`, `sceneStack`,
//               `globals`, `members`, `host` and `store`. `time` and `frame` count the frames
//               scripts have played (the page's own frames run on the browser's clock).
//   run(text)   plays a game-cli script on the harness's virtual clock of 1/60 s a frame, as fast
//               as it can, with the page's own frame loop held meanwhile, and returns what
//               game-cli returns for it: its exit status (0, or 1 at the first failed command)
//               and the lines it prints (what `dump -` writes, then the failure as game-cli
//               words it on its error output). Script frames draw on demand, as game-cli's do:
//               what the game draws for itself runs every frame, the window is drawn once, when
//               the script has ended; with `--draw always` every script frame draws the window.
//               `screenshot FILE` draws the window and writes it as a PNG of the window's size
//               (in the page, into the module's file system).
//   release()   lets the page's frame loop run again after an address with `hold`.
//   windowPoint(name)  where a script's `@NAME` touches, in window pixels: for tests that touch
//               the page as a finger does.
//
// The address's query gives game-cli's launch options (argumentsFromQuery): `seed=N` seeds the
// random source as `--seed N` does, `scene=NAME`, `global=NAME+VALUE` and `draw=always` are
// `--scene`, `--global` and `--draw`, and `hold` keeps the page's loop still from the launch on, so that the first script
// starts at the frame where game-cli's starts and plays to the same end. While the loop is held
// the sound engine runs on the virtual clock, as game-cli's does.
//
// Host calls the game makes go on to the page's own bridge and are recorded for `host`; while a
// script plays, the record alone answers them, as game-cli's headless host does.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/geometry.h"
#include "harness/game/recording_host_bridge.h"
#include "harness/harness.h"

namespace engine {
class Application;
}

namespace web {

// What the page's host does for the interface.
struct PageHost {
    // Draws the running scene into the page's canvas now.
    std::function<void()> drawWindow;
    // Holds (true) or releases the page's own frame loop.
    std::function<void(bool held)> holdFrames;
    // The canvas's size in pixels.
    std::function<engine::Size()> windowSize;
};

// What game-cli ends a script with.
struct ScriptOutcome {
    int status = 0;                   // game-cli's exit status: 0, or 1 when a command failed
    std::vector<std::string> output;  // the lines it prints, in order
};

// Game-cli's launch options from an address's query ("?seed=3&hold&scene=Prince_Spa"): each
// `key=value` becomes `--key` and the value's words (a `+` or an encoded blank between words),
// a bare `key` becomes `--key`. Percent-escapes are decoded; empty pieces are skipped.
std::vector<std::string> argumentsFromQuery(const std::string& query);

class GameApi {
public:
    // Over `application`, which the host launches (after beforeLaunch) and runs.
    GameApi(engine::Application& application, PageHost host);
    ~GameApi();
    GameApi(const GameApi&) = delete;
    GameApi& operator=(const GameApi&) = delete;

    // Game-cli's launch options: --seed N, --draw always|on-demand, --hold, and the game's own
    // (--scene NAME, --global NAME VALUE). False with `error` at the first bad one; those before it are applied.
    bool applyArguments(const std::vector<std::string>& args, std::string& error);
    // The error of the last applyArguments that failed; empty when none did.
    const std::string& argumentsError() const { return argumentsError_; }
    // Right before the application's launch: seeds the random source and holds the page's loop
    // (with --hold).
    void beforeLaunch();

    // Under --hold, until release().
    bool holdsPageLoop() const { return held_; }
    void release();

    nlohmann::json state();
    // Where a finger touches the node `name` of the shown scene (its bounding box's centre, as a
    // script's `@NAME`), in window pixels from the top-left corner; none when there is no such node.
    std::optional<engine::Vec2> windowPoint(const std::string& name) const;
    // `name` stands for the script's file in the failure line ("game-cli: NAME: line N: ...").
    ScriptOutcome run(const std::string& text, const std::string& name = "script");

    harness::Harness& harness() { return harness_; }
    const game_harness::RecordingHostBridge& hostCalls() const { return journal_; }

private:
    // The page's bridge with every call recorded.
    class RecordedBridge;

    bool applyEach(const std::vector<std::string>& args, std::string& error);
    void setVirtualClock(bool on);

    PageHost host_;
    harness::Harness harness_;
    game_harness::RecordingHostBridge journal_;
    std::unique_ptr<RecordedBridge> pageBridge_;
    std::optional<uint32_t> seed_;
    std::string argumentsError_;
    bool drawAlways_ = false;
    bool holdAtLaunch_ = false;
    bool held_ = false;
};

}  // namespace web
