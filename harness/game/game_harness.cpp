/*
 * Connects the game to the generic harness: the sections and node fields registered here turn live
 * game state into JSON, and the two options set up state before launch. The registered lambdas
 * read the director, the globals, the store and the bridge when they are called, so a dump shows
 * the moment it is taken. Option values arrive as words: a scene name is checked against the
 * game's own list, and a global goes through setGlobal, which changes a variable only once its
 * value has passed.
 */
#include "harness/game/game_harness.h"

#include <optional>

#include "engine/platform/key_value_store.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "game/app/game_application.h"
#include "game/app/globals.h"
#include "game/app/scenes.h"
#include "harness/game/recording_host_bridge.h"
#include "harness/harness.h"
#include "harness/script.h"
#include "skeleton/skeleton_animation.h"

namespace game_harness {
namespace {

nlohmann::json skeletonFields(const skeleton::SkeletonAnimation& node) {
    nlohmann::json tracks = nlohmann::json::array();
    for (int track = 0; track < skeleton::AnimationState::kTrackCount; ++track) {
        std::string current = node.currentAnimation(track);
        std::size_t queued = node.queuedCount(track);
        // A track with no animation and an empty queue is left out, so `track` has to carry the
        // index: with only track 1 busy the array has one entry, and its `track` is 1.
        if (current.empty() && queued == 0) continue;
        tracks.push_back({{"track", track}, {"animation", current}, {"queued", queued}});
    }
    nlohmann::json slots = nlohmann::json::object();
    for (const auto& slot : node.data()->slots) slots[slot.name] = node.slotAlpha(slot.name);
    return {{"skeleton", node.skeletonFile()}, {"tracks", tracks}, {"slots", slots}};
}

}  // namespace

nlohmann::json globalsJson() {
    return {{"isIphone5", isIphone5},     {"iphonPos", iphonPos},   {"isSoundOnOff", isSoundOnOff},
            {"isMusicOnOff", isMusicOnOff}, {"IsFirst", IsFirst},   {"IsBgChange", IsBgChange},
            {"Total_Rose", Total_Rose},   {"XPosition", XPosition}};
}

// The `host` section captures `bridge` by reference and the game is handed its address, so it must
// outlive the use both make of it.
void installGame(harness::Harness& h, RecordingHostBridge& bridge) {
    game::setHostBridge(&bridge);

    h.addDumpSection("scene", [] { return game::sceneClassName(engine::Director::instance().runningScene()); });
    h.addDumpSection("sceneStack", [] {
        nlohmann::json stack = nlohmann::json::array();
        for (const auto& scene : engine::Director::instance().sceneStack()) stack.push_back(game::sceneClassName(scene.get()));
        return stack;
    });
    h.addDumpSection("globals", [] { return globalsJson(); });
    h.addDumpSection("members", [] { return game::sceneMembers(engine::Director::instance().runningScene()); });
    h.addDumpSection("host", [&bridge] { return nlohmann::json(bridge.calls()); });
    h.addDumpSection("store", [] { return engine::KeyValueStore::shared().entries(); });

    h.addNodeFields([](engine::Node& node, nlohmann::json& fields) {
        if (auto* skeletonNode = dynamic_cast<skeleton::SkeletonAnimation*>(&node)) {
            const nlohmann::json extra = skeletonFields(*skeletonNode);  // outlives the loop's proxy
            for (const auto& [key, value] : extra.items()) fields[key] = value;
        }
    });

    harness::Harness::Option scene;
    scene.flag = "--scene";
    scene.argumentCount = 1;
    scene.help = "start in the named scene (SplashScreen, MainScreen, LevelScreen, Prince_Spa, ...)";
    scene.apply = [](const std::vector<std::string>& args, std::string& error) {
        // The name is checked before it is stored, so a misspelt scene ends in an error here and
        // the start scene stays as it was.
        const auto& names = game::sceneClassNames();
        if (std::find(names.begin(), names.end(), args[0]) == names.end()) {
            error = "no scene named " + args[0];
            return false;
        }
        game::GameApplication::setStartScene(args[0]);
        return true;
    };
    h.addOption(scene);

    // Globals a run starts from, as an earlier part of the storyline would leave them (the roses
    // the ride collected, say). Launch sets the screen's own two, so they are not offered.
    harness::Harness::Option global;
    global.flag = "--global";
    global.argumentCount = 2;
    global.help = "NAME VALUE: start with a global set (Total_Rose, XPosition, IsFirst, IsBgChange, isSoundOnOff, "
                  "isMusicOnOff)";
    global.apply = [](const std::vector<std::string>& args, std::string& error) {
        return setGlobal(args[0], args[1], error);
    };
    h.addOption(global);
}

// The value is parsed as a number once, whatever the name; the flags ignore that result and the
// two numeric globals refuse an empty one. On each false return the global keeps its old value.
bool setGlobal(const std::string& name, const std::string& value, std::string& error) {
    const std::optional<double> number = harness::parseNumber(value);
    const bool isTrue = value == "true", isFalse = value == "false";
    // Only the exact words true and false pass: 1, 0 or True leave the flag alone and fill in
    // `error`.
    auto flag = [&](bool& target) {
        if (!isTrue && !isFalse) {
            error = name + " wants true or false, got '" + value + "'";
            return false;
        }
        target = isTrue;
        return true;
    };
    if (name == "Total_Rose") {
        // The cast drops the fraction, so comparing it with the parsed value finds one: 12 stays
        // 12 and passes, 12.5 becomes 12 and is refused.
        if (!number || *number != static_cast<double>(static_cast<int32_t>(*number))) {
            error = "Total_Rose wants a whole number, got '" + value + "'";
            return false;
        }
        Total_Rose = static_cast<int32_t>(*number);
        return true;
    }
    if (name == "XPosition") {
        if (!number) {
            error = "XPosition wants a number, got '" + value + "'";
            return false;
        }
        XPosition = static_cast<float>(*number);
        return true;
    }
    if (name == "IsFirst") return flag(IsFirst);
    if (name == "IsBgChange") return flag(IsBgChange);
    if (name == "isSoundOnOff") return flag(isSoundOnOff);
    if (name == "isMusicOnOff") return flag(isMusicOnOff);
    error = "no global named " + name + " that a run may start from";
    return false;
}

}  // namespace game_harness
