#include "game/app/scenes.h"

#include <functional>

#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "game/kit/navigation.h"
#include "game/kit/scene_frame.h"
#include "game/activities/horse/horse_clining.h"
#include "game/activities/horse/horse_riding.h"
#include "game/activities/horse/horse_zoom.h"
#include "game/activities/prince/hair_remove.h"
#include "game/activities/prince/prince_salon.h"
#include "game/activities/prince/prince_spa.h"
#include "game/activities/wedding/phase4.h"
#include "game/activities/wedding/price_eng.h"
#include "game/menus/level_screen.h"
#include "game/menus/main_screen.h"
#include "game/menus/splash_screen.h"

namespace game {
namespace {

using Factory = std::function<engine::Scene*()>;

// Seconds into a scene that pushes a close-up before the close-up's pictures start decoding.
constexpr float kCloseUpExpectedAfter = 2.0f;

struct Entry {
    std::string name;
    Factory factory;
    std::string next;  // the scene it goes on to: by its next button, the splash's timer, the play button
    std::string pushed;  // the close-up it pushes over itself in the middle of its play
};

// The registry: one line a scene. A new activity adds its line here (and its files; see
// game/kit/kit.h, and its pictures in scene_pictures.cpp); nothing else in the game names it.
const std::vector<Entry>& entries() {
    static const std::vector<Entry> list = {
        {"SplashScreen", &SplashScreen::createScene, "MainScreen"},
        {"MainScreen", &MainScreen::createScene, "LevelScreen"},
        {"LevelScreen", &LevelScreen::createScene},
        {"Prince_Spa", &Prince_Spa::createScene, "Hair_Remove"},
        {"Hair_Remove", &Hair_Remove::createScene, "Prince_Salon"},
        {"Prince_Salon", &Prince_Salon::createScene, "Horse_Clining"},
        {"Horse_Clining", &Horse_Clining::createScene, "Horse_Riding", "Horse_Zoom"},
        {"Horse_Zoom", &Horse_Zoom::createScene},
        {"Horse_Riding", &Horse_Riding::createScene, "Phase4"},
        {"Phase4", &Phase4::createScene, "Price_Eng"},
        {"Price_Eng", &Price_Eng::createScene},
    };
    return list;
}

}  // namespace

engine::Scene* createSceneNamed(const std::string& className) {
    for (const Entry& entry : entries()) {
        if (entry.name != className) continue;
        engine::Scene* scene = entry.factory();
        // The close-up comes in the middle of the play, with no moment to spare before it: its
        // pictures are decoded while the child plays the scene that pushes it, from a moment
        // after its start, so that the decoding keeps clear of its first frames (and of a visit
        // left at once).
        if (scene && !entry.pushed.empty()) {
            const std::string pushed = entry.pushed;
            scene->scheduleOnce([pushed](float) { expectScene(pushed); }, kCloseUpExpectedAfter, "expect " + pushed);
        }
        return scene;
    }
    engine::logError("no scene named %s", className.c_str());
    return nullptr;
}

std::string sceneAfter(const std::string& className) {
    for (const Entry& entry : entries())
        if (entry.name == className) return entry.next;
    return "";
}

const std::vector<std::string>& sceneClassNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Entry& entry : entries()) out.push_back(entry.name);
        return out;
    }();
    return names;
}

std::string sceneClassName(engine::Scene* scene) {
    if (!scene) return "";
    if (!scene->children().empty()) return scene->children().front()->typeName();
    return scene->typeName();
}

nlohmann::json sceneMembers(engine::Scene* scene) {
    if (!scene || scene->children().empty()) return nlohmann::json::object();
    const auto* frame = dynamic_cast<const SceneFrame*>(scene->children().front());
    return frame ? frame->members() : nlohmann::json::object();
}

}  // namespace game
