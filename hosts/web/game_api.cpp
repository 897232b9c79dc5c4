/*
 * Lets a web page play harness scripts over its running game and read the game's state. The launch
 * options come from the address's query and are applied first; the seed and the hold they ask for
 * take effect only right before launch. A script run borrows the game: it holds the page's loop,
 * swaps in the virtual sound clock, a draw hook and the recording bridge, then puts the page's own
 * back. Under a hold, the loop and clock stay as they are between scripts until the release.
 */
#include "hosts/web/game_api.h"

#include <sstream>
#include <utility>

#include "engine/audio/audio_engine.h"
#include "engine/base/random.h"
#include "engine/render/png_io.h"
#include "engine/render/renderer.h"
#include "engine/scene/director.h"
#include "engine/scene/view.h"
#include "game/app/host_bridge.h"
#include "harness/game/game_harness.h"
#include "harness/game/monkey.h"
#include "harness/platform_harness.h"
#include "harness/render_harness.h"
#include "harness/script.h"

namespace web {
namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A query piece decoded: `+` is a blank, `%XX` its byte; a broken escape stays as it is.
std::string decodeQueryPiece(const std::string& piece) {
    std::string text;
    for (std::size_t i = 0; i < piece.size(); ++i) {
        const char c = piece[i];
        if (c == '+') {
            text += ' ';
        } else if (c == '%' && i + 2 < piece.size() && hexDigit(piece[i + 1]) >= 0 && hexDigit(piece[i + 2]) >= 0) {
            // "%2B" gives 2 * 16 + 11 = 43, a plus sign, which is not turned into a blank because
            // the loop moves past it. An escape cut short at the end, such as "%2", is copied
            // unchanged.
            text += static_cast<char>(hexDigit(piece[i + 1]) * 16 + hexDigit(piece[i + 2]));
            i += 2;
        } else {
            text += c;
        }
    }
    return text;
}

// Blank lines inside the text are kept, but a final newline adds no empty line after it.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) result.push_back(line);
    return result;
}

// What game-cli prints when a command fails: its `--script FILE` wording.
std::string failureLine(const std::string& name, const std::string& error) { return "game-cli: " + name + ": " + error; }

}  // namespace

// Records every call for the dump's `host`, then passes it on to the bridge the page installed.
class GameApi::RecordedBridge : public game::HostBridge {
public:
    // Holds references only, so both bridges must outlive this object. The journal is told first
    // and its answer dropped; the game gets the page's answer.
    RecordedBridge(game::HostBridge& page, game_harness::RecordingHostBridge& journal) : page_(page), journal_(journal) {}
    bool showExitDialog() override {
        journal_.showExitDialog();
        return page_.showExitDialog();
    }
    bool showShareDialog() override {
        journal_.showShareDialog();
        return page_.showShareDialog();
    }
    bool moreApps() override {
        journal_.moreApps();
        return page_.moreApps();
    }

private:
    game::HostBridge& page_;
    game_harness::RecordingHostBridge& journal_;
};

// "?seed=3&hold&global=A+5" becomes --seed 3 --hold --global A 5.
std::vector<std::string> argumentsFromQuery(const std::string& query) {
    std::vector<std::string> args;
    std::string rest = !query.empty() && query.front() == '?' ? query.substr(1) : query;
    std::istringstream pieces(rest);
    std::string piece;
    while (std::getline(pieces, piece, '&')) {
        if (piece.empty()) continue;
        const std::size_t equals = piece.find('=');
        // Decoding comes after the splitting, so an encoded "&" or "=" stays part of its key or
        // value. For a bare key the whole piece is taken.
        const std::string key = decodeQueryPiece(piece.substr(0, equals));
        if (key.empty()) continue;
        args.push_back("--" + key);
        if (equals == std::string::npos) continue;
        std::istringstream words(decodeQueryPiece(piece.substr(equals + 1)));
        std::string word;
        while (words >> word) args.push_back(word);
    }
    return args;
}

GameApi::GameApi(engine::Application& application, PageHost host)
    : host_(std::move(host)), harness_(application) {
    harness_.addDumpSection("audio", harness::audioStateJson);
    harness_.addDumpSection("log", harness::logJson);
    // The game's sections and options; installGame makes the record the game's bridge, and the
    // page's bridge, recorded, goes back in its place.
    game::HostBridge& page = game::hostBridge();
    // The page's bridge must be fetched before this call; afterwards the lookup would give the
    // journal, and the page would no longer be reached.
    game_harness::installGame(harness_, journal_);
    pageBridge_ = std::make_unique<RecordedBridge>(page, journal_);
    game::setHostBridge(pageBridge_.get());
    game_harness::installMonkeyCommands(harness_);
    // `screenshot FILE`: the window drawn now and read back, as a PNG of the window's size.
    harness_.addCommand("screenshot", [this](const std::vector<std::string>& args, std::string& error) {
        if (args.size() != 1) {
            error = "screenshot wants one file name";
            return false;
        }
        engine::Renderer* renderer = engine::Renderer::current();
        if (!renderer || !host_.drawWindow) {
            error = "no drawing: the page has no renderer";
            return false;
        }
        // Script frames drawn on demand leave the window alone, so it is drawn here before its
        // pixels are read.
        host_.drawWindow();
        engine::Image image;
        image.width = static_cast<int>(renderer->framebufferSize().width);
        image.height = static_cast<int>(renderer->framebufferSize().height);
        image.rgba = renderer->readFrame();
        if (!engine::encodePngFile(args[0], image, error)) {
            error = "cannot write \"" + args[0] + "\": " + error;
            return false;
        }
        return true;
    });
    // Each harness frame moves the sound engine's clock by one frame's length, keeping sound in
    // step with the script.
    harness_.onFrameHooks.push_back(
        [](harness::Harness&) { engine::AudioEngine::instance().advanceVirtualClock(harness::Harness::kFrameSeconds); });
}

GameApi::~GameApi() {
    // The game's bridge is cleared only while it is still this object's own, which is about to be
    // destroyed; one installed by someone else stays.
    if (&game::hostBridge() == pageBridge_.get()) game::setHostBridge(nullptr);
}

// Keeps a copy of the error for later queries. A later success does not clear it.
bool GameApi::applyArguments(const std::vector<std::string>& args, std::string& error) {
    if (applyEach(args, error)) return true;
    argumentsError_ = error;
    return false;
}

// Three flags are handled here before the harness's options are searched, so a harness option of
// the same name would not be reached. Options take effect as they are read, which is why those
// before a bad one stay applied.
bool GameApi::applyEach(const std::vector<std::string>& args, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--hold") {
            holdAtLaunch_ = true;
            continue;
        }
        if (flag == "--draw") {
            const auto mode = i + 1 < args.size() ? harness::drawModeFromName(args[i + 1]) : std::nullopt;
            if (!mode) {
                error = "--draw wants always or on-demand";
                return false;
            }
            drawAlways_ = *mode == harness::DrawMode::Always;
            ++i;
            continue;
        }
        if (flag == "--seed") {
            const auto n = i + 1 < args.size() ? harness::parseNumber(args[i + 1]) : std::nullopt;
            // The range is tested before the cast, since converting an out-of-range double to an
            // integer is undefined. The comparison after it refuses fractions: 3.5 casts to 3,
            // which differs.
            if (!n || *n < 0 || *n > 4294967295.0 || *n != static_cast<double>(static_cast<uint32_t>(*n))) {
                error = "--seed wants a number from 0 to 4294967295";
                return false;
            }
            seed_ = static_cast<uint32_t>(*n);
            ++i;
            continue;
        }
        const harness::Harness::Option* option = nullptr;
        // The loop does not stop at a match, so of two options with the same flag the one added
        // last is used.
        for (const auto& candidate : harness_.options())
            if (candidate.flag == flag) option = &candidate;
        if (!option) {
            error = "unknown option '" + flag + "'";
            return false;
        }
        const std::size_t count = static_cast<std::size_t>(option->argumentCount);
        // The last argument sits at i + count, which must be a valid index: a flag at 0 with two
        // arguments needs at least three entries.
        if (i + count >= args.size()) {
            error = flag + " needs " + std::to_string(count) + " argument(s)";
            return false;
        }
        std::vector<std::string> optionArgs(args.begin() + static_cast<std::ptrdiff_t>(i + 1),
                                            args.begin() + static_cast<std::ptrdiff_t>(i + 1 + count));
        std::string optionError;
        if (!option->apply(optionArgs, optionError)) {
            error = flag + ": " + optionError;
            return false;
        }
        i += count;
    }
    return true;
}

// Must follow applyArguments, which only notes the seed and the wish to hold.
void GameApi::beforeLaunch() {
    if (seed_) engine::Random::seed(*seed_);
    if (holdAtLaunch_) {
        held_ = true;
        host_.holdFrames(true);
        setVirtualClock(true);
    }
}

// Does nothing when no hold is on, so repeated calls are harmless. The sound leaves the virtual
// clock before the page's frames resume.
void GameApi::release() {
    if (!held_) return;
    held_ = false;
    setVirtualClock(false);
    host_.holdFrames(false);
}

// The engine is told only of a real change, so asking for the current mode again does not reach
// it.
void GameApi::setVirtualClock(bool on) {
    engine::AudioEngine& audio = engine::AudioEngine::instance();
    if (audio.usesVirtualClock() != on) audio.setVirtualClock(on);
}

nlohmann::json GameApi::state() {
    // The canvas may have changed size since the last call, so the harness gets the current size
    // before it writes the dump.
    harness_.setWindowSize(host_.windowSize());
    return harness_.dump();
}

// The node's centre is in design coordinates, and the view maps it to the window; without a view
// there is no answer either.
std::optional<engine::Vec2> GameApi::windowPoint(const std::string& name) const {
    const std::optional<engine::Vec2> centre = harness_.nodeCenter(name);
    engine::View* view = engine::Director::instance().view();
    if (!centre || !view) return std::nullopt;
    return view->convertDesignToView(*centre);
}

// Whatever is swapped in before the script has to be put back after it, whether or not the script
// succeeded.
ScriptOutcome GameApi::run(const std::string& text, const std::string& name) {
    harness_.setWindowSize(host_.windowSize());
    // Under a hold the loop is already still, and the matching test at the end leaves it so,
    // letting the next script continue from the frame where this one stopped.
    if (!held_) host_.holdFrames(true);
    setVirtualClock(true);
    // Frames draw on demand, unless asked to draw always: only what the game queued for itself
    // (its render targets) runs.
    engine::Director& director = engine::Director::instance();
    if (drawAlways_) {
        director.setDrawHook(host_.drawWindow);
    } else {
        director.setDrawHook([] {
            engine::Renderer* renderer = engine::Renderer::current();
            if (renderer && renderer->queuedCommandCount() > 0) renderer->flush();
        });
    }
    // The record alone answers host calls, as in a headless run.
    game::setHostBridge(&journal_);

    std::string printed;
    harness_.setOutput([&printed](const std::string& piece) { printed += piece; });
    std::string error;
    const bool ok = harness_.runScript(text, error);
    // The callback refers to a local string, so it must be removed before this method returns.
    harness_.setOutput(nullptr);

    game::setHostBridge(pageBridge_.get());
    director.setDrawHook(host_.drawWindow);
    // With drawing set to always, the script's frames have been drawing the window themselves;
    // otherwise this one draw brings the canvas up to date.
    if (!drawAlways_ && host_.drawWindow) host_.drawWindow();
    if (!held_) {
        setVirtualClock(false);
        host_.holdFrames(false);
    }

    ScriptOutcome outcome;
    outcome.status = ok ? 0 : 1;
    outcome.output = lines(printed);
    // The failure goes after everything the script printed, so it is the last line of the output.
    if (!ok) outcome.output.push_back(failureLine(name, error));
    return outcome;
}

}  // namespace web
