#include "harness/game/monkey.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/render/menu.h"
#include "engine/render/sprite.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/scene/transition_scene.h"
#include "game/app/scenes.h"
#include "harness/game/game_harness.h"
#include "harness/harness.h"
#include "skeleton/skeleton_animation.h"

namespace game_harness {
namespace {

using engine::Vec2;

// A looped effect with no tool in hand may be on its way out (a fade, a scene about to change):
// it counts only if it still plays after this much more game time.
constexpr double kLoopSettleSeconds = 0.5;
// Fingers land a little beyond the design space too, on the screen's edges.
constexpr float kEdgeMargin = 20.0f;

std::string format(const char* pattern, double a) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, a);
    return text;
}

// A point as script words, rounded to a tenth: the script plays exactly the point written.
std::string point(Vec2 p) { return format("%.1f", p.x) + " " + format("%.1f", p.y); }

// Seconds for `frames` frames, written so that `wait` runs exactly that many.
std::string waitLine(int frames) { return "wait " + format("%.4f", frames * harness::Harness::kFrameSeconds); }

// The monkey's own random source: a fixed generator and fixed mappings, so that a seed gives the
// same events with any standard library.
class MonkeyRandom {
public:
    explicit MonkeyRandom(uint32_t seed) : engine_(seed) {}
    // 0 .. n-1
    uint32_t below(uint32_t n) { return n == 0 ? 0 : static_cast<uint32_t>(engine_() % n); }
    // low .. high (inclusive)
    int between(int low, int high) { return low + static_cast<int>(below(static_cast<uint32_t>(high - low + 1))); }
    float unit() { return static_cast<float>(engine_() >> 8) * (1.0f / 16777216.0f); }
    float between(float low, float high) { return low + (high - low) * unit(); }

private:
    std::mt19937 engine_;
};

// A place worth touching and how strongly a finger is drawn to it.
struct Target {
    Vec2 at;
    int weight;
};

// Sprites, menu items and skeletons look touchable; a tool most of all.
int touchWeight(engine::Node& node) {
    if (node.name().find("Tool") != std::string::npos) return 6;
    if (dynamic_cast<engine::MenuItem*>(&node) || dynamic_cast<skeleton::SkeletonAnimation*>(&node)) return 4;
    if (dynamic_cast<engine::Sprite*>(&node)) return 3;
    return 1;
}

// The visible nodes of the shown scene (the front one when one is pushed) whose box has an area,
// by the centre of their box in design coordinates, in draw order.
std::vector<Target> visibleTargets() {
    std::vector<Target> targets;
    engine::Scene* scene = engine::Director::instance().shownScene();
    if (!scene) return targets;
    // Only what lies on the screen (and its edges) can be touched.
    const engine::Size design = engine::Director::instance().winSize();
    const engine::Rect screen(-kEdgeMargin, -kEdgeMargin, design.width + 2 * kEdgeMargin,
                              design.height + 2 * kEdgeMargin);
    std::vector<engine::Node*> pending{scene};
    while (!pending.empty()) {
        engine::Node* node = pending.back();
        pending.pop_back();
        if (!node->isVisible()) continue;
        node->sortAllChildren();
        const engine::Rect box = node->boundingBox();
        if (node->parent() && box.size.width > 0 && box.size.height > 0) {
            const Vec2 centre = node->parent()->convertToWorldSpace(box.center());
            if (screen.containsPoint(centre)) targets.push_back({centre, touchWeight(*node)});
        }
        const auto& children = node->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) pending.push_back(*it);
    }
    return targets;
}

// Loops a scene plays by design, with no tool in hand: they belong to the scene, not to a tool
// that was let go.
struct SceneLoop {
    const char* scene;
    const char* file;
};
constexpr SceneLoop kSceneLoops[] = {
    {"Prince_Spa", "Bee_v.mp3"},             // the bees buzz while one of them flies
    {"Horse_Riding", "Horse Running.mp3"},   // the horse's hooves, all through the ride
};

bool isSceneLoop(const std::string& scene, const std::string& file) {
    for (const SceneLoop& loop : kSceneLoops)
        if (scene == loop.scene && file == loop.file) return true;
    return false;
}

bool isGameScene(const std::string& name) {
    const auto& names = game::sceneClassNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Plays one random event: its script lines are appended to `played` and run through `h`.
class EventMaker {
public:
    EventMaker(harness::Harness& h, uint32_t seed, std::vector<std::string>& played)
        : h_(h), random_(seed), played_(played) {}

    void playOne() {
        targets_ = visibleTargets();
        totalWeight_ = 0;
        for (const Target& t : targets_) totalWeight_ += t.weight;
        const uint32_t kind = random_.below(100);
        if (kind < 30) {
            play("tap " + point(aimed()));
        } else if (kind < 45) {
            play("tap " + point(anywhere()));
        } else if (kind < 60) {
            const Vec2 from = random_.below(4) != 0 ? aimed() : anywhere();
            const Vec2 to = random_.below(2) != 0 ? aimed() : anywhere();
            play("drag " + point(from) + " " + point(to) + " " + std::to_string(random_.between(1, 20)));
        } else if (kind < 70) {
            // A finger that wanders over several places, resting now and then.
            play("down " + point(random_.below(4) != 0 ? aimed() : anywhere()));
            const int moves = random_.between(2, 12);
            Vec2 last;
            for (int i = 0; i < moves; ++i) {
                last = random_.below(3) == 0 ? aimed() : anywhere();
                play("move " + point(last));
                if (random_.below(5) == 0) play(waitLine(random_.between(1, 30)));
            }
            play("up " + point(last));
        } else if (kind < 73) {
            play("key back");
        } else if (kind < 75) {
            play("background");
            play(waitLine(random_.between(1, 60)));
            play("foreground");
        } else if (kind < 90) {
            play(waitLine(random_.between(1, 10)));
        } else {
            play(waitLine(random_.between(11, 120)));
        }
    }

    // Runs one script line and records it; a line the harness refuses is the monkey's own fault.
    void play(const std::string& line) {
        played_.push_back(line);
        std::string error;
        if (!h_.runLine(line, error)) engine::logError("monkey: the line '%s' failed: %s", line.c_str(), error.c_str());
    }

private:
    Vec2 anywhere() {
        const engine::Size design = engine::Director::instance().winSize();
        return {random_.between(-kEdgeMargin, design.width + kEdgeMargin),
                random_.between(-kEdgeMargin, design.height + kEdgeMargin)};
    }

    Vec2 aimed() {
        if (totalWeight_ <= 0) return anywhere();
        int pick = static_cast<int>(random_.below(static_cast<uint32_t>(totalWeight_)));
        for (const Target& t : targets_) {
            if (pick < t.weight) return t.at;
            pick -= t.weight;
        }
        return targets_.back().at;
    }

    harness::Harness& h_;
    MonkeyRandom random_;
    std::vector<std::string>& played_;
    std::vector<Target> targets_;
    int totalWeight_ = 0;
};

std::string reproducerScript(const MonkeySettings& settings, const harness::Harness& h, const std::string& failure,
                             const std::vector<std::string>& played) {
    const std::string scene = settings.startScene.empty() ? "SplashScreen" : settings.startScene;
    const std::string size = format("%.0f", h.windowSize().width) + "x" + format("%.0f", h.windowSize().height);
    std::string script;
    script += "# scene: " + scene + "\n";
    script += "# seed: " + std::to_string(settings.seed) + "\n";
    script += "# size: " + size + "\n";
    std::string globals;
    for (const auto& [name, value] : settings.globals) {
        script += "# global: " + name + " " + value + "\n";
        globals += " --global " + name + " " + value;
    }
    std::string others;
    for (const std::string& option : settings.otherOptions) others += " " + option;
    script += "# A monkey run replayed to its first fault:\n";
    script += "#   " + failure + "\n";
    script += "# Replay: game-cli --size " + size + " --seed " + std::to_string(settings.seed) + " --scene " + scene +
              globals + others + " --script THIS_FILE\n";
    for (const std::string& line : played) script += line + "\n";
    script += "monkey-check\n";
    return script;
}

}  // namespace

std::string MonkeyResult::summary() const {
    std::string names;
    for (const std::string& name : scenesVisited) names += (names.empty() ? "" : ", ") + name;
    return "monkey: " + std::to_string(eventsRun) + " events, " + std::to_string(scenesVisited.size()) +
           " scenes visited (" + names + "), " + format("%.1f", gameSeconds) + " s of game time, " +
           (failed ? "failed: " + failure : stopped ? "stopped" : "no fault");
}

std::string checkGameHealth(bool checkLoops) {
    engine::Scene* running = engine::Director::instance().runningScene();
    if (!running) return "no scene runs";
    const std::string scene = game::sceneClassName(running);
    if (!isGameScene(scene) && !dynamic_cast<engine::TransitionScene*>(running))
        return "the running scene is '" + scene + "', not one of the game's";
    if (const auto error = engine::Log::firstCapturedAtLeast(engine::LogLevel::Error))
        return "an error was logged in " + scene + ": " + error->text;
    if (!checkLoops || !isGameScene(scene)) return "";
    const nlohmann::json members = game::sceneMembers(running);
    const auto tool = members.find("Selected_Tool");
    if (tool != members.end() && !(tool->is_number() && tool->get<double>() == 0.0)) return "";
    for (const engine::EffectState& effect : engine::AudioEngine::instance().state().effects)
        if (effect.loop && !effect.paused && !isSceneLoop(scene, effect.file))
            return "the looped effect '" + effect.file + "' plays in " + scene + " with no tool in hand";
    return "";
}

void installMonkeyCommands(harness::Harness& h) {
    h.addCommand("monkey-check", [](const std::vector<std::string>& args, std::string& error) {
        if (!args.empty()) {
            error = "monkey-check takes no arguments";
            return false;
        }
        error = checkGameHealth();
        return error.empty();
    });
}

MonkeyResult runMonkey(harness::Harness& h, const MonkeySettings& settings) {
    MonkeyResult result;
    std::vector<std::string> played;
    EventMaker maker(h, settings.seed, played);
    auto noteScene = [&result] {
        const std::string scene = game::sceneClassName(engine::Director::instance().runningScene());
        if (isGameScene(scene) &&
            std::find(result.scenesVisited.begin(), result.scenesVisited.end(), scene) == result.scenesVisited.end())
            result.scenesVisited.push_back(scene);
    };
    noteScene();
    // What launch logged counts too; after that each check reads only what came since the last.
    std::string fault = checkGameHealth(false);
    for (uint64_t event = 0; fault.empty() && event < settings.events; ++event) {
        if (h.stopRequested()) {
            result.stopped = true;
            break;
        }
        const std::size_t firstLine = played.size();
        maker.playOne();
        ++result.eventsRun;
        noteScene();
        fault = checkGameHealth(false);
        if (fault.empty() && !checkGameHealth(true).empty()) {
            maker.play(waitLine(static_cast<int>(std::lround(kLoopSettleSeconds / harness::Harness::kFrameSeconds))));
            noteScene();
            fault = checkGameHealth(true);
        }
        if (!fault.empty()) {
            std::string eventLines;
            for (std::size_t i = firstLine; i < played.size(); ++i)
                eventLines += (eventLines.empty() ? "" : "; ") + played[i];
            fault = "after event " + std::to_string(result.eventsRun) + " (" + eventLines + "): " + fault;
        }
        engine::Log::clearCaptured();
    }
    result.gameSeconds = h.time();
    if (!fault.empty()) {
        result.failed = true;
        result.failure = fault;
        result.reproducer = reproducerScript(settings, h, fault, played);
    }
    return result;
}

}  // namespace game_harness
