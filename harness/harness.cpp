/*
 * Plays an engine application frame by frame on a virtual clock, feeds it touches and keys, and
 * reads the node tree back as JSON. Touches, waits and key presses all go through runFrame, so
 * time passes one fixed frame at a time whatever the machine's speed. Scripts are cut into
 * commands; runLine looks up the first word in commands_ and hands the rest to its handler, which
 * calls the same methods C++ callers use. The director and the event dispatcher are process-wide,
 * so launch resets the director before it sets the view and starts the application.
 */
#include "harness/harness.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/action/action_manager.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/key_code.h"
#include "engine/render/main_thread_tasks.h"
#include "engine/render/render_texture.h"
#include "engine/scene/application.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/view.h"
#include "harness/script.h"

namespace harness {

using engine::Director;
using engine::EventDispatcher;
using engine::Node;
using engine::TouchPhase;
using nlohmann::json;

namespace {

// Touches posted here all carry this one id, so a down, its moves and its up belong to the same
// finger, and two fingers at once cannot be played.
constexpr int kTouchId = 1;

json pair(float a, float b) { return json::array({a, b}); }

// Numbers that are whole print without a fraction, so messages read "saw 3, wanted == 5".
std::string describe(const json& value) {
    if (value.is_number_float()) {
        double v = value.get<double>();
        // 3.0 prints as "3", while 2.5 goes on to dump(). The finite test and the 1e15 limit keep
        // the cast inside the range of long long, where converting a larger double would be
        // undefined.
        if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    }
    return value.dump();
}

}  // namespace

// The built-in commands go in first, so a later addCommand with the same word takes the place of
// the built-in handler.
Harness::Harness(engine::Application& application) : application_(application) { installBuiltinCommands(); }

Harness::~Harness() { Director::instance().reset(); }

// ---- start -------------------------------------------------------------------------------------

bool Harness::launch() {
    Director& director = Director::instance();
    director.reset();
    director.setView(engine::View::create("harness", windowSize_));
    // Seeded before the application launches, so that random numbers drawn during the launch
    // repeat from run to run too. With no seed set, the generator is left as it is.
    if (seed_) engine::Random::seed(*seed_);
    frame_ = 0;
    launched_ = application_.launch();
    if (!launched_) engine::logError("harness: the application's launch failed");
    return launched_;
}

// ---- clock -------------------------------------------------------------------------------------

void Harness::runFrame() {
    // After a stop request no frame runs, whoever asks for one. The loops in step and wait test it
    // as well, so they end at once instead of counting through the rest of their frames.
    if (stopRequested()) return;
    // Background writes started in the frame before are finished first and their call-backs run
    // ahead of this frame's update: a fixed point of the virtual clock, however long they took.
    engine::RenderTexture::waitForPendingSaves();
    engine::MainThreadTasks::runPending();
    Director::instance().mainLoop(static_cast<float>(kFrameSeconds));
    ++frame_;
    // The hooks run after frame_ has gone up, so after a launch the first frame's hooks see 1. A
    // hook that plays frames itself comes back into this loop, nested.
    for (auto& hook : onFrameHooks) hook(*this);
}

// A count of zero or less plays nothing.
void Harness::step(int frames) {
    for (int i = 0; i < frames && !stopRequested(); ++i) runFrame();
}

void Harness::wait(double seconds) {
    // Written as a negated test so that NaN returns here too, along with zero and negative waits.
    if (!(seconds > 0.0)) return;
    // Counted in 64 bits: a wait of years of game time plays every one of its frames.
    const double frames = std::min(std::round(seconds / kFrameSeconds), static_cast<double>(kLongestWait / kFrameSeconds));
    // Time is rounded to the nearest whole frame: a wait of 2.6 frames plays 3, one of 0.4 plays
    // none. The cap is applied before the cast, because a double too large for uint64_t, infinity
    // included, has no defined conversion.
    for (uint64_t i = 0, n = static_cast<uint64_t>(frames); i < n && !stopRequested(); ++i) runFrame();
}

// ---- input -------------------------------------------------------------------------------------

void Harness::postTouch(int phase, Vec2 design) {
    // The event carries the point in both design and view coordinates; with no view set, the
    // design point serves as both.
    Vec2 view = design;
    if (engine::View* v = Director::instance().view()) view = v->convertDesignToView(design);
    EventDispatcher::shared().postTouch(static_cast<TouchPhase>(phase), kTouchId, design, view);
    // Recorded before the frame runs, so that the frame hooks already see the new finger position.
    lastTouch_ = design;
    runFrame();
}

void Harness::touchDown(Vec2 design) { postTouch(static_cast<int>(TouchPhase::Began), design); }
void Harness::touchMove(Vec2 design) { postTouch(static_cast<int>(TouchPhase::Moved), design); }
void Harness::touchUp(Vec2 design) { postTouch(static_cast<int>(TouchPhase::Ended), design); }

// Takes two frames, one for the down and one for the up.
void Harness::tap(Vec2 design) {
    touchDown(design);
    touchUp(design);
}

void Harness::drag(Vec2 from, Vec2 to, int steps) {
    // At least one move is made, so the finger reaches `to` before it is let go. From (0,0) to
    // (100,0) in 4 steps, the moves land at x = 25, 50, 75 and 100 and the up follows at 100: six
    // frames in all.
    if (steps < 1) steps = 1;
    touchDown(from);
    for (int i = 1; i <= steps; ++i) touchMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    touchUp(to);
}

// Makes one move per point with nothing put in between; callers that want a smooth stroke add the
// points themselves, as dragCommand does. A single point amounts to a tap.
void Harness::dragPath(const std::vector<Vec2>& points) {
    if (points.empty()) return;
    touchDown(points.front());
    for (std::size_t i = 1; i < points.size(); ++i) touchMove(points[i]);
    touchUp(points.back());
}

Vec2 Harness::windowToDesign(Vec2 pixels) const {
    if (engine::View* view = Director::instance().view()) return view->convertViewToDesign(pixels);
    // Without a view, one pixel counts as one design point and only y is turned over, as window
    // pixels count down from the top: in a window 600 high, y 100 becomes 500.
    return {pixels.x, windowSize_.height - pixels.y};
}

// Press and release are both posted before the single frame runs.
void Harness::keyBack() {
    EventDispatcher::shared().postKey(engine::KeyCode::Back, true);
    EventDispatcher::shared().postKey(engine::KeyCode::Back, false);
    runFrame();
}

// The harness plays no frame for either change; a script that wants time to pass in between has to
// wait.
void Harness::background() { application_.enterBackground(); }
void Harness::foreground() { application_.enterForeground(); }

// ---- state -------------------------------------------------------------------------------------

Node* Harness::findNode(const std::string& name) const {
    // Null when no scene is shown or no node has the name. The result is a plain pointer that does
    // not keep the node alive, so look it up again after playing frames that may remove it.
    engine::Scene* scene = Director::instance().shownScene();
    return scene ? scene->findByName(name) : nullptr;
}

std::optional<Vec2> Harness::nodeCenter(const std::string& name) const {
    Node* node = findNode(name);
    if (!node) return std::nullopt;
    // The bounding box is in the parent's space, so the parent converts its centre to the world; a
    // node without a parent needs no conversion.
    Vec2 centre = node->boundingBox().center();
    return node->parent() ? node->parent()->convertToWorldSpace(centre) : centre;
}

json Harness::nodeJson(Node& node) const {
    // Sorted first, so that the "children" array below follows the sorted order and not whatever
    // order the list was left in.
    node.sortAllChildren();
    engine::Rect box = node.boundingBox();
    json j;
    j["name"] = node.name();
    j["type"] = node.typeName();
    j["pos"] = pair(node.position().x, node.position().y);
    j["anchor"] = pair(node.anchorPoint().x, node.anchorPoint().y);
    j["scale"] = pair(node.scaleX(), node.scaleY());
    j["rotation"] = node.rotation();
    j["opacity"] = node.opacity();
    j["visible"] = node.isVisible();
    j["tag"] = node.tag();
    j["z"] = node.localZOrder();
    j["actions"] = node.numberOfRunningActions();
    j["bbox"] = json::array({box.origin.x, box.origin.y, box.size.width, box.size.height});
    // Added field writers run after the standard fields and may overwrite them; "children" is set
    // afterwards, so that key stays the tree's own.
    for (const auto& fields : nodeFields_) fields(node, j);
    json children = json::array();
    for (Node* child : node.children()) children.push_back(nodeJson(*child));
    j["children"] = std::move(children);
    return j;
}

json Harness::dump() const {
    Director& director = Director::instance();
    json j;
    j["time"] = time();
    j["frame"] = frame_;
    j["window"] = {{"w", windowSize_.width}, {"h", windowSize_.height}};
    engine::Size design = director.winSize();
    j["design"] = {{"w", design.width}, {"h", design.height}};
    j["sceneCount"] = director.sceneCount();
    engine::Scene* scene = director.shownScene();
    j["tree"] = scene ? nodeJson(*scene) : json(nullptr);
    // Sections are called at the time of the dump and written last, so one registered as "time" or
    // "tree" would replace the built-in value.
    for (const auto& [key, section] : sections_) j[key] = section();
    return j;
}

bool Harness::writeDump(const std::string& path, std::string& error) const {
    std::string text = dump().dump(2) + "\n";
    if (path == "-") {
        // An output callback, when set, takes the place of standard output for "-".
        if (output_) {
            output_(text);
            return true;
        }
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
        return true;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot open '" + path + "' for writing";
        return false;
    }
    out << text;
    // Closed before the second check because the stream buffers: a full disk may show up only when
    // the last bytes are flushed.
    out.close();
    if (!out) {
        error = "writing '" + path + "' failed";
        return false;
    }
    return true;
}

// ---- extension points --------------------------------------------------------------------------

void Harness::addDumpSection(std::string key, DumpSection section) {
    // A key already present gets the new section in its old place, so keys stay unique.
    for (auto& entry : sections_)
        if (entry.first == key) {
            entry.second = std::move(section);
            return;
        }
    sections_.emplace_back(std::move(key), std::move(section));
}

void Harness::addCommand(std::string word, Command command) {
    for (auto& entry : commands_)
        if (entry.first == word) {
            entry.second = std::move(command);
            return;
        }
    commands_.emplace_back(std::move(word), std::move(command));
}

// Unlike sections and commands, options and node field writers are only appended: registering one
// twice keeps both, and the field writers run in the order they were added.
void Harness::addOption(Option option) { options_.push_back(std::move(option)); }
void Harness::addNodeFields(NodeFields fields) { nodeFields_.push_back(std::move(fields)); }

// ---- scripts -----------------------------------------------------------------------------------

bool Harness::resolvePoint(const std::vector<std::string>& args, std::size_t& index, Vec2& point,
                           std::string& error) const {
    // On success `index` moves past what was read, one word for @NAME and two for X Y; on failure
    // it stays put. Callers rely on this to read points one after another and to spot words left
    // over.
    if (index >= args.size()) {
        error = "a point is missing (X Y or @NAME)";
        return false;
    }
    const std::string& word = args[index];
    if (!word.empty() && word[0] == '@') {
        // The centre is taken now, as a fixed point: if the node moves later in the command, the
        // finger does not follow it.
        auto centre = nodeCenter(word.substr(1));
        if (!centre) {
            error = "no node named '" + word.substr(1) + "' in the running scene";
            return false;
        }
        point = *centre;
        ++index;
        return true;
    }
    if (index + 1 >= args.size()) {
        error = "a point needs X and Y";
        return false;
    }
    auto x = parseNumber(args[index]), y = parseNumber(args[index + 1]);
    if (!x || !y) {
        error = "'" + args[index] + " " + args[index + 1] + "' is not a point";
        return false;
    }
    point = {static_cast<float>(*x), static_cast<float>(*y)};
    index += 2;
    return true;
}

// The first word picks the form. Starting with @, it is a path through two or more points, with
// `steps N` for the moves between each pair (1 if not given); later points may also be plain X Y.
// Otherwise it is two points and an optional bare step count, 10 by default.
bool Harness::dragCommand(const std::vector<std::string>& args, std::string& error) {
    if (!args.empty() && !args[0].empty() && args[0][0] == '@') {
        std::vector<Vec2> points;
        int steps = 1;
        for (std::size_t i = 0; i < args.size();) {
            // `steps` may stand anywhere after the first point and holds for the whole path; if
            // given twice, the last one counts.
            if (args[i] == "steps") {
                auto n = i + 1 < args.size() ? parseNumber(args[i + 1]) : std::nullopt;
                if (!n || *n < 1 || *n > 10000) {
                    error = "steps needs a count from 1 to 10000";
                    return false;
                }
                steps = static_cast<int>(*n);
                i += 2;
                continue;
            }
            Vec2 p;
            if (!resolvePoint(args, i, p, error)) return false;
            points.push_back(p);
        }
        if (points.size() < 2) {
            error = "drag needs at least two nodes";
            return false;
        }
        // `steps` moves between each pair of nodes.
        std::vector<Vec2> path{points.front()};
        // Starts at s = 1 because the pair's first point is already in the path. Three nodes with
        // steps 4 give 1 + 2 * 4 = 9 points, and each pair ends exactly on its node.
        for (std::size_t k = 1; k < points.size(); ++k)
            for (int s = 1; s <= steps; ++s)
                path.push_back(points[k - 1] + (points[k] - points[k - 1]) * (static_cast<float>(s) / steps));
        dragPath(path);
        return true;
    }
    std::size_t i = 0;
    Vec2 from, to;
    if (!resolvePoint(args, i, from, error) || !resolvePoint(args, i, to, error)) return false;
    int steps = 10;
    if (i < args.size()) {
        auto n = parseNumber(args[i]);
        // The count must be the last word; anything after it is refused.
        if (!n || *n < 1 || *n > 10000 || i + 1 != args.size()) {
            error = "drag X1 Y1 X2 Y2 [STEPS] with STEPS from 1 to 10000";
            return false;
        }
        steps = static_cast<int>(*n);
    }
    drag(from, to, steps);
    return true;
}

bool Harness::expectCommand(const std::vector<std::string>& args, std::string& error) {
    if (args.size() != 3) {
        error = "expect PATH OP VALUE";
        return false;
    }
    const std::string& path = args[0];
    std::optional<json> seen;
    if (!path.empty() && path[0] == '@') {
        // The first dot ends the name: `@jug.opacity` looks up node "jug" and follows "opacity" in
        // its JSON. Without a dot the node's whole object is compared. A path without @ is
        // followed in a fresh dump of the entire state.
        std::size_t dot = path.find('.');
        std::string name = path.substr(1, dot == std::string::npos ? std::string::npos : dot - 1);
        Node* node = findNode(name);
        if (!node) {
            error = "expect " + path + ": no node named '" + name + "'";
            return false;
        }
        json fields = nodeJson(*node);
        seen = dot == std::string::npos ? std::optional<json>(fields) : followPath(fields, path.substr(dot + 1));
    } else {
        seen = followPath(dump(), path);
    }
    json wanted = parseValue(args[2]);
    if (!seen) {
        error = "expect " + path + ": saw nothing (no such path), wanted " + args[1] + " " + describe(wanted);
        return false;
    }
    // Two outcomes are kept apart: compareValues returning false means the comparison could not be
    // made and has filled `error`, while `result` says whether the expectation held.
    bool result = false;
    if (!compareValues(*seen, args[1], wanted, result, error)) {
        error = "expect " + path + ": " + error;
        return false;
    }
    if (!result) {
        error = "expect " + path + ": saw " + describe(*seen) + ", wanted " + args[1] + " " + describe(wanted);
        return false;
    }
    return true;
}

void Harness::installBuiltinCommands() {
    // Turns a member function that takes one point into a command handler, checking that the words
    // hold exactly one point. The handlers keep `this`, so the harness must stay at its address
    // for as long as its commands can run.
    auto pointCommand = [this](void (Harness::*action)(Vec2)) {
        return [this, action](const std::vector<std::string>& args, std::string& error) {
            std::size_t i = 0;
            Vec2 p;
            if (!resolvePoint(args, i, p, error)) return false;
            if (i != args.size()) {
                error = "too many arguments";
                return false;
            }
            (this->*action)(p);
            return true;
        };
    };
    addCommand("tap", pointCommand(&Harness::tap));
    addCommand("down", pointCommand(&Harness::touchDown));
    addCommand("move", pointCommand(&Harness::touchMove));
    addCommand("up", pointCommand(&Harness::touchUp));

    addCommand("wait", [this](const std::vector<std::string>& args, std::string& error) {
        auto seconds = args.size() == 1 ? parseNumber(args[0]) : std::nullopt;
        // Zero is accepted and plays no frame; the upper limit is the same one wait() caps at, so
        // an accepted wait is not cut short.
        if (!seconds || *seconds < 0 || *seconds > kLongestWait) {
            error = engine::formatString("wait needs a number of seconds from 0 to %.0f", kLongestWait);
            return false;
        }
        wait(*seconds);
        return true;
    });

    addCommand("drag", [this](const std::vector<std::string>& args, std::string& error) {
        return dragCommand(args, error);
    });

    addCommand("key", [this](const std::vector<std::string>& args, std::string& error) {
        engine::KeyCode key = args.size() == 1 ? engine::keyCodeFromName(args[0].c_str()) : engine::KeyCode::None;
        // A wrong number of words is also turned into None, so it ends in the same message as an
        // unknown key name.
        if (key == engine::KeyCode::None) {
            error = "key needs a key name (back)";
            return false;
        }
        EventDispatcher::shared().postKey(key, true);
        EventDispatcher::shared().postKey(key, false);
        runFrame();
        return true;
    });

    addCommand("background", [this](const std::vector<std::string>&, std::string&) {
        background();
        return true;
    });
    addCommand("foreground", [this](const std::vector<std::string>&, std::string&) {
        foreground();
        return true;
    });

    addCommand("dump", [this](const std::vector<std::string>& args, std::string& error) {
        if (args.size() != 1) {
            error = "dump needs a file name (- for standard output)";
            return false;
        }
        std::string path = args[0];
        // A quoted file name loses its first and last characters: "out 1.json" in quotes is
        // written to out 1.json.
        if (path.size() >= 2 && path.front() == '"') path = path.substr(1, path.size() - 2);
        return writeDump(path, error);
    });

    addCommand("expect", [this](const std::vector<std::string>& args, std::string& error) {
        return expectCommand(args, error);
    });
}

// A line with no words succeeds and does nothing. Otherwise the handler gets the words after the
// first, and its result and error are passed on as they are.
bool Harness::runLine(const std::string& line, std::string& error) {
    std::vector<std::string> words = splitWords(line);
    if (words.empty()) return true;
    std::string word = words.front();
    words.erase(words.begin());
    for (auto& [name, command] : commands_)
        if (name == word) return command(words, error);
    error = "unknown command '" + word + "'";
    return false;
}

bool Harness::runScript(const std::string& text, std::string& error) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank lines count too, so the number in a message matches the line in the script's text.
        ++number;
        if (stopRequested()) {
            error = "line " + std::to_string(number) + ": stopped";
            return false;
        }
        // Each line starts with an empty error of its own, and the first failure ends the script;
        // the frames already played are not undone.
        std::string lineError;
        if (!runLine(line, lineError)) {
            error = "line " + std::to_string(number) + ": " + lineError;
            return false;
        }
    }
    return true;
}

// Works like runScript for commands given in one string, but counts commands instead of lines and
// quotes the failed command in the message, since there is no line to look up.
bool Harness::runInline(const std::string& text, std::string& error) {
    int number = 0;
    for (const std::string& command : splitCommands(text)) {
        ++number;
        if (stopRequested()) {
            error = "command " + std::to_string(number) + ": stopped";
            return false;
        }
        std::string commandError;
        if (!runLine(command, commandError)) {
            error = "command " + std::to_string(number) + " (" + command + "): " + commandError;
            return false;
        }
    }
    return true;
}

}  // namespace harness
