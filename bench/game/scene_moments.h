// The busy moments of the scenes, reached by playing as game-cli scripts and the scene driver
// (harness/game/scene_play.h) do, for every benchmark
// that measures them. Each `reach...` plays a freshly launched scene (see frame_moment.h) to its
// moment and sets the moment's `frame` (what one frame of it does: a plain step, or the finger
// moving to and fro) and `check` (what was lost when the moment did not hold); it sets the
// moment's error when the moment cannot be reached.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "bench/game/frame_moment.h"
#include "engine/scene/node.h"
#include "harness/game/scene_play.h"
#include "game/activities/horse/horse_riding.h"

namespace frame_bench {

using engine::Vec2;

inline int opacityOf(harness::Harness& h, const std::string& name) {
    engine::Node* node = h.findNode(name);
    return node ? node->opacity() : -1;
}

// ---- menus -----------------------------------------------------------------------------------

// The splash picture as shown (it gives way to the title 1.5 s after it came: 80 frames left).
inline void reachSplashShown(Moment& m) {
    m.run("wait 0.1");
    m.check = [](harness::Harness& h) {
        return h.findNode("Splash_Image") ? std::string() : std::string("the splash is gone");
    };
}

// The title with its intro played: the ray turning, the title wobbling, the couple idling.
inline void reachTitleIdle(Moment& m) { m.run("wait 3"); }

// The level map panned in and held: the finger drags it 100 units to the left and back every
// other frame.
inline void reachLevelMapMidDrag(Moment& m) {
    if (!m.run("wait 2") || !m.run("down 800 400")) return;
    engine::Node* map = m.h->findNode("Backgroud_Layer");
    if (!map) {
        m.error = "no map";
        return;
    }
    // Every frame checks that the map is where the finger put it.
    auto missed = std::make_shared<int>(0);
    m.frame = [n = 0, home = map->position().x, missed](harness::Harness& h) mutable {
        const bool left = ++n % 2 == 1;
        h.touchMove(left ? Vec2(700, 400) : Vec2(800, 400));
        engine::Node* layer = h.findNode("Backgroud_Layer");
        if (!layer || layer->position().x != (left ? home - 100.f : home)) ++*missed;
    };
    m.check = [missed](harness::Harness&) {
        return *missed == 0 ? std::string() : std::string("the map did not follow the finger");
    };
}

// The settings panel folded out over the bath as built.
inline void reachSettingsOpen(Moment& m) {
    if (!m.run("wait 0.5") || !m.run("tap @Setting_Item") || !m.run("wait 1.1")) return;
    engine::Node* music = m.h->findNode("Music_Item");
    if (!music || !music->isVisible()) m.error = "the panel did not open";
    m.check = [](harness::Harness& h) {
        engine::Node* item = h.findNode("Music_Item");
        return item && item->isVisible() ? std::string() : std::string("the panel closed");
    };
}

// ---- the prince ------------------------------------------------------------------------------

// The bath mid-foaming: all eleven bubble patches half foamed, rising bubbles, the sponge
// dragged over the tub every frame (off the patches, so the foaming never finishes).
inline void reachSpaMidFoaming(Moment& m) {
    if (!m.run("wait 0.5") || !m.run("tap @Next_Button") || !m.run("wait 1") || !m.run("down @Sponge_Tool")) return;
    // Half foam the nine patches round the prince's chest, then the two on the right.
    for (int i = 0; i < 30 && m.error.empty(); ++i) m.run(i % 2 ? "move 300 420" : "move 310 420");
    for (int i = 0; i < 30 && m.error.empty(); ++i) m.run(i % 2 ? "move 728 380" : "move 732 380");
    for (int k = 1; k <= 11 && m.error.empty(); ++k) {
        const int opacity = opacityOf(*m.h, "Dumy_Bubbles_" + std::to_string(k));
        if (opacity <= 0 || opacity >= 240) m.error = "patch " + std::to_string(k) + " is not half foamed";
    }
    // From now on the sponge rubs over the tub beside the patches.
    m.frame = [n = 0](harness::Harness& h) mutable { h.touchMove(++n % 2 ? Vec2(550, 450) : Vec2(556, 452)); };
    m.check = [](harness::Harness& h) {
        return opacityOf(h, "Sponge_Tool") == 255 ? std::string() : std::string("the foaming finished");
    };
}

// The leg close-up mid-shave: the legs creamed (all 150 dabs shown), the razor dragged on the
// legs every frame (beside the dabs, so none is wiped).
inline void reachHairMidShave(Moment& m) {
    // Cream the legs row by row as the scene driver plays it, let go, wait for the razor and take it.
    if (!m.run("wait 0.5") || !m.play(scene_play::playFirst(scene_play::legPlay(), 1)) || !m.run("down @Razor_Tool"))
        return;
    if (opacityOf(*m.h, "Razor_Tool") != 255) m.error = "the razor was not taken";
    // The razor works on the legs just right of the dabs (the near leg's top end).
    m.frame = [n = 0](harness::Harness& h) mutable { h.touchMove(++n % 2 ? Vec2(890, 410) : Vec2(893, 412)); };
    m.frame(*m.h);
    m.check = [](harness::Harness& h) {
        for (int i = 1; i <= 150; ++i)
            if (opacityOf(h, "Hair_Form_" + std::to_string(i)) != 255) return "dab " + std::to_string(i) + " was wiped";
        return std::string();
    };
    const std::string lost = m.check(*m.h);
    if (!lost.empty() && m.error.empty()) m.error = lost;
}

// The salon mid-rinse (seed 5): steps 1 to 6 done, the jug held with its stream pouring, both
// slices washed off, the mask and the hair bubbles half rinsed; from then on the jug moves
// beside the prince every frame, so every rinse test runs but nothing more is rinsed.
inline void reachSalonMidRinse(Moment& m) {
    if (!m.play(scene_play::playFirst(scene_play::salonPlay(), 6)) || !m.run("down @Jug_Tool")) return;
    if (opacityOf(*m.h, "Jug_Tool") != 255) m.error = "the jug was not taken";
    // Both slices off, half of the mask and the hair bubbles 1, 2, 5, 6 and 7 half rinsed.
    for (const char* line : {"move 683 499", "move 541 496"}) m.run(line);
    for (int i = 0; i < 120 && m.error.empty(); ++i) m.run(i % 2 ? "move 610 390" : "move 611 390");
    for (int i = 0; i < 60 && m.error.empty(); ++i) m.run(i % 2 ? "move 452 600" : "move 453 600");
    for (int i = 0; i < 60 && m.error.empty(); ++i) m.run(i % 2 ? "move 728 639" : "move 729 639");
    for (int k : {1, 2, 7}) {
        const int left = opacityOf(*m.h, "Shampu_Balla_" + std::to_string(k));
        if (left <= 0 || left >= 255) m.error = "hair bubble " + std::to_string(k) + " is not half rinsed";
    }
    // From now on the jug pours beside the prince.
    m.frame = [n = 0](harness::Harness& h) mutable { h.touchMove(++n % 2 ? Vec2(860, 450) : Vec2(864, 452)); };
    m.check = [](harness::Harness& h) {
        return opacityOf(h, "Jug_Tool") == 255 ? std::string() : std::string("the rinse finished");
    };
}

// ---- the horse -------------------------------------------------------------------------------

// Frames the wash's pour may run before it rinses its eight bubbles (120 moves each).
constexpr int kWashPourFrames = 100;

// The horse wash (seed 5) with the jug pouring over the soap bubbles: leaves, brush and sponge
// done as the scene driver plays them, the jug taken; every frame the finger moves over the
// belly, which runs the two pixel tests of the body and works the eight bubbles under the water.
inline void reachWashJugPouring(Moment& m) {
    if (!m.run("wait 0.5") || !m.play(scene_play::playFirst(scene_play::washPlay(), 3))) return;
    m.run("down @Jug_Tool");
    if (m.error.empty() && opacityOf(*m.h, "Jug_Tool") != 255) m.error = "the jug was not taken";
    if (m.error.empty() && opacityOf(*m.h, "Dumy_Soap_13") != 255) m.error = "the bubbles are not all standing";
    m.frame = [n = 0](harness::Harness& h) mutable { h.touchMove(++n % 2 ? Vec2(540, 415) : Vec2(542, 417)); };
    m.check = [](harness::Harness& h) {
        if (opacityOf(h, "Jug_Tool") != 255) return std::string("the rinse finished during the run");
        const int bubble = opacityOf(h, "Dumy_Soap_13");
        return bubble == 255 || bubble == 0 ? std::string("the pour missed the bubbles") : std::string();
    };
}

// The hoof close-up (seed 5) with the brush held over the left hoof and stroked to and fro every
// frame: each move stamps the erasing brush 41 times into the dirt target and flushes it.
inline void reachHoofMidBrush(Moment& m) {
    if (!m.run("wait 0.5") || !m.play(scene_play::hold("Hoof_Brush", {{334.3f, 127.4f}}, 1))) return;
    if (m.member("Selected_Tool") != 1) m.error = "the brush was not taken";
    m.frame = [n = 0](harness::Harness& h) mutable { h.touchMove(++n % 2 ? Vec2(374.3, 127.4) : Vec2(334.3, 127.4)); };
    m.check = [](harness::Harness& h) {
        return opacityOf(h, "Hoof_Brush") == 255 ? std::string() : std::string("the brushing finished");
    };
}

inline game::Horse_Riding* runningRide() {
    engine::Scene* scene = engine::Director::instance().runningScene();
    if (!scene || scene->children().empty()) return nullptr;
    return dynamic_cast<game::Horse_Riding*>(scene->children().front());
}

inline bool rideStillRunning(harness::Harness& h) {
    engine::Node* sky = h.findNode("Sky_Back");
    return sky && sky->tag() == game::Horse_Riding::kJumpsAllowed;
}

// The ride running (44 s of it): the instructions closed as the scene driver closes them and the
// run a second old; five layers scrolling, 170 roses flying and tested against the horse, the
// horse galloping.
inline void reachRideRunning(Moment& m) {
    if (!m.play(scene_play::playFirst(scene_play::ridePlay(), 2)) || !m.run("wait 1.05")) return;
    if (!runningRide() || runningRide()->members().at("Run_Sound_Id").get<unsigned>() == 0) m.error = "the run did not start";
    m.check = [](harness::Harness& h) {
        return rideStillRunning(h) ? std::string() : std::string("the ride ended during the measurement");
    };
}

// ---- the wedding -----------------------------------------------------------------------------

// The wedding hall (50 roses collected, so `Total_Rose` = 50 before launch) with the roses
// mid-drag: the hall and the candles done as the scene driver plays them, one rose placed (its
// sparkle still going), another held and moved every frame away from its target, the
// arrangement's 27 rose slots playing.
inline void reachPhase4RosesMidDrag(Moment& m) {
    if (!m.run("wait 0.5") || !m.play(scene_play::playFirst(scene_play::hallPlay(), 2)) ||
        !m.run("drag @Rose_Flower_1 @Rose_Target_1 steps 8") || !m.run("down @Rose_Flower_2"))
        return;
    if (m.member("Roses_Placed") != 1 || m.member("Selected_Rose") != 2) m.error = "the roses did not come to hand";
    m.frame = [n = 0](harness::Harness& h) mutable { h.touchMove(++n % 2 ? Vec2(512, 60) : Vec2(530, 70)); };
    m.check = [&m](harness::Harness&) {
        return m.member("Selected_Rose") == 2 ? std::string() : std::string("the rose was placed or let go");
    };
}

// The princess's kiss: tiara, crown, lipstick and perfume done as the scene driver plays them,
// the couple's lips tapped; three hearts flying, rose petals falling, the kiss playing (2.3 s of
// it left).
inline void reachPriceKiss(Moment& m) {
    if (!m.play(scene_play::playFirst(scene_play::princessPlay(), 4)) || !m.run("tap @Kiss_Lips") || !m.run("wait 0.3"))
        return;
    if (m.member("Kiss_Sound_Id") <= 0) m.error = "the kiss was not tapped";
    m.check = [](harness::Harness& h) {
        engine::Node* couple = h.findNode("Kiss_Anim");
        return couple && couple->isVisible() ? std::string() : std::string("the ending came");
    };
}

}  // namespace frame_bench
