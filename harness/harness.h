// The headless harness: runs an Application on a virtual clock and drives it like a child would.
//
// The clock advances 1/60 s per frame. Work the game hands to a background thread (a picture
// written for sharing) is waited for at the start of the next frame and its call-backs run
// there, before the update, so it completes at the same point of the virtual clock on any
// machine and under any load.
// Touches go in as design coordinates (what the game sees)
// or window pixels (top-left origin, y down), are queued, and are dispatched at the start of the
// next frame, which the input call runs: `touchDown` is one frame, `tap` two (down, up).
//
// It is engine-only: the caller hands it the Application to launch. Other parts extend it
// through addDumpSection, addCommand, addOption, addNodeFields and onFrameHooks, from their own
// files, without changing this one.
#pragma once

#include <csignal>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/geometry.h"

namespace engine {
class Application;
class Node;
}  // namespace engine

namespace harness {

using engine::Size;
using engine::Vec2;

class Harness {
public:
    using DumpSection = std::function<nlohmann::json()>;
    // A script command: `args` are the words after the command word; return false and set
    // `error` when it fails (a failed check, a bad argument).
    using Command = std::function<bool(const std::vector<std::string>& args, std::string& error)>;
    using FrameHook = std::function<void(Harness&)>;
    using NodeFields = std::function<void(engine::Node& node, nlohmann::json& fields)>;
    // A command-line option of game-cli: `flag` followed by `argumentCount` words.
    struct Option {
        std::string flag;
        int argumentCount = 0;
        std::function<bool(const std::vector<std::string>& args, std::string& error)> apply;
        std::string help;
    };

    static constexpr double kFrameSeconds = 1.0 / 60.0;
    // The longest `wait` a script may ask for (some 31 700 years of game time, each frame played).
    static constexpr double kLongestWait = 1e12;

    explicit Harness(engine::Application& application);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // ---- start -------------------------------------------------------------------------------
    void setWindowSize(Size pixels) { windowSize_ = pixels; }
    Size windowSize() const { return windowSize_; }
    void setSeed(uint32_t seed) { seed_ = seed; }
    // A fresh director, a view of the window size (named "harness"), the seed, then the
    // application's launch(). False when launch() fails.
    bool launch();
    bool isLaunched() const { return launched_; }

    // ---- stopping ----------------------------------------------------------------------------
    // `flag` (set by a signal handler) is read before every frame: once it is non-zero no further
    // frame runs, and a script stops before its next command with "stopped" in its error.
    void setStopFlag(const volatile std::sig_atomic_t* flag) { stopFlag_ = flag; }
    bool stopRequested() const { return stopFlag_ != nullptr && *stopFlag_ != 0; }

    // ---- clock -------------------------------------------------------------------------------
    void step(int frames = 1);
    // Runs round(seconds * 60) frames.
    void wait(double seconds);
    double time() const { return static_cast<double>(frame_) * kFrameSeconds; }
    uint64_t frame() const { return frame_; }

    // ---- input (each runs the frame that dispatches it) ---------------------------------------
    void touchDown(Vec2 design);
    void touchMove(Vec2 design);
    void touchUp(Vec2 design);
    void tap(Vec2 design);
    // Down at `from`, `steps` moves (one frame apart) ending at `to`, up at `to`.
    void drag(Vec2 from, Vec2 to, int steps);
    // Down at the first point, a move to each further point one frame apart, up at the last.
    void dragPath(const std::vector<Vec2>& points);
    // Window pixels (top-left origin) to design coordinates through the view.
    Vec2 windowToDesign(Vec2 pixels) const;
    void touchDownInWindow(Vec2 pixels) { touchDown(windowToDesign(pixels)); }
    void touchMoveInWindow(Vec2 pixels) { touchMove(windowToDesign(pixels)); }
    void touchUpInWindow(Vec2 pixels) { touchUp(windowToDesign(pixels)); }
    void tapInWindow(Vec2 pixels) { tap(windowToDesign(pixels)); }
    // The Back key: pressed and released, then one frame.
    void keyBack();
    void background();
    void foreground();

    // ---- state -------------------------------------------------------------------------------
    // Depth first in draw order through the shown scene (the front one when one is pushed).
    engine::Node* findNode(const std::string& name) const;
    // Centre of the node's bounding box in design (world) coordinates.
    std::optional<Vec2> nodeCenter(const std::string& name) const;
    // `time`, `frame`, `window` {w, h}, `design` {w, h}, `sceneCount`, `tree` (the node tree),
    // then every added section.
    nlohmann::json dump() const;
    // One node and its subtree: `name`, `type`, `pos`, `anchor`, `scale`, `rotation`, `opacity`,
    // `visible`, `tag`, `z`, `actions`, `bbox` [x, y, w, h] in the parent's space, `children`,
    // plus fields from addNodeFields.
    nlohmann::json nodeJson(engine::Node& node) const;
    // Writes dump() as JSON ("-" writes to the output below); false with `error` on failure.
    bool writeDump(const std::string& path, std::string& error) const;

    // ---- output ------------------------------------------------------------------------------
    // Where what a script prints goes (`dump -`): standard output, unless a sink is set, which
    // then gets each piece of text as it is printed (a host that has no terminal collects it).
    using OutputSink = std::function<void(const std::string& text)>;
    void setOutput(OutputSink sink) { output_ = std::move(sink); }

    // ---- scripts -----------------------------------------------------------------------------
    // Runs one command line (empty lines and `#` comments do nothing).
    bool runLine(const std::string& line, std::string& error);
    // Runs a script one line at a time; stops at the first failure, with "line N: ..." in error.
    bool runScript(const std::string& text, std::string& error);
    // Runs `cmd; cmd; ...` (semicolons inside quotes do not split).
    bool runInline(const std::string& text, std::string& error);

    // ---- extension points --------------------------------------------------------------------
    void addDumpSection(std::string key, DumpSection section);
    void addCommand(std::string word, Command command);
    void addOption(Option option);
    void addNodeFields(NodeFields fields);
    const std::vector<Option>& options() const { return options_; }
    // Run after every frame.
    std::vector<FrameHook> onFrameHooks;

private:
    void runFrame();
    void postTouch(int phase, Vec2 design);
    void installBuiltinCommands();
    // The `drag` and `expect` commands (see the README's script language).
    bool dragCommand(const std::vector<std::string>& args, std::string& error);
    bool expectCommand(const std::vector<std::string>& args, std::string& error);
    bool resolvePoint(const std::vector<std::string>& args, std::size_t& index, Vec2& point, std::string& error) const;

    engine::Application& application_;
    Size windowSize_{1024, 768};
    std::optional<uint32_t> seed_;
    bool launched_ = false;
    uint64_t frame_ = 0;
    Vec2 lastTouch_;
    std::vector<std::pair<std::string, DumpSection>> sections_;
    std::vector<std::pair<std::string, Command>> commands_;
    std::vector<Option> options_;
    std::vector<NodeFields> nodeFields_;
    const volatile std::sig_atomic_t* stopFlag_ = nullptr;
    OutputSink output_;
};

}  // namespace harness
