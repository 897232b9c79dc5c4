// The horse ride under the game fixture, with the moves a child makes: waiting for the
// instructions, closing them, tapping the sky to jump; and the means to put roses where a case
// needs them.
//
// Points here are in the scene layer's own space (the space the scene tests in); they are turned
// into screen design points through the layer, so the same code also drives the squeezed
// wide-screen layout.
#pragma once

#include <string>

#include "engine/audio/audio_engine.h"
#include "engine/render/label.h"
#include "engine/render/progress_bar.h"
#include "engine/render/sprite.h"
#include "game/activities/horse/horse_riding.h"
#include "game/kit/actions.h"
#include "skeleton/skeleton_animation.h"
#include "tests/game/game_fixture.h"

namespace game_test {

using engine::Rect;
using engine::Vec2;

class RideTest : public GameTest {
protected:
    static constexpr int kRoses = game::Horse_Riding::kRoseCount;
    // When the instructions are fully shown (the cover is black and still from 2 s on, the
    // panel has grown by 2.2 s).
    static constexpr double kInstructionsShown = 2.25;
    // A point of the sky, clear of the next button, the close button and the settings gear.
    static constexpr Vec2 kSky{600.f, 300.f};

    // Frames are not drawn unless `drawn`: nothing the ride does depends on its drawing, and
    // the software rasteriser would spend minutes on each 44 s ride. The cases that read pixels
    // draw what they read themselves.
    void launchRide(float width = 1024, float height = 768, uint32_t seed = 7, bool drawn = false) {
        launch("Horse_Riding", width, height, seed);
        ASSERT_NE(ride(), nullptr);
        if (!drawn) h().onFrameHooks.clear();
    }

    game::Horse_Riding* ride() const { return layer<game::Horse_Riding>(); }
    engine::Sprite* rose(int i) const { return sprite("Rose_" + std::to_string(i)); }
    std::string score() const {
        auto* label = need<engine::Label>("Score_Label");
        return label ? label->string() : std::string();
    }
    int member(const char* name) { return h().dump().at("members").at(name).get<int>(); }
    bool running() { return member("Run_Sound_Id") != 0; }
    // The jump state: how many 1 s waits the sky runs.
    std::size_t jumpState() const { return sprite("Sky_Back")->numberOfRunningActions(); }
    // The horse's body rectangle, which collects the roses.
    Rect body() const { return sprite("Horse_Body")->boundingBox(); }
    float bodyLift() const { return sprite("Horse_Body")->position().y - 308.71f; }

    // ---- touches in layer space ------------------------------------------------------------
    Vec2 onScreen(Vec2 layerPoint) const { return ride()->convertToWorldSpace(layerPoint); }
    void tap(Vec2 p) { h().tap(onScreen(p)); }
    void tapSky() { tap(kSky); }
    void tapClose() { h().tap(centerOf("Hint_Close")); }

    // Waits for the instructions, closes them and waits for the run to start, as the scene
    // driver starts the ride.
    void startRun() { play(scene_play::startTheRide); }

    // Every rose out of the horse's reach and still (far above the screen), so a case can place
    // the few it needs.
    void parkRoses() {
        for (int i = 1; i <= kRoses; ++i) {
            rose(i)->stopAllActions();
            rose(i)->setPosition(2000.f + 200.f * static_cast<float>(i), 1500.f);
        }
    }
    // Puts rose `i` on the horse's body (its centre on the body's centre plus `offset`).
    void putOnHorse(int i, Vec2 offset = {}) { rose(i)->setPosition(body().center() + offset); }

    // Runs frames until the ride has ended (the next button is being revealed).
    void rideToTheEnd() {
        ASSERT_TRUE(waitUntil([&] { return sprite("Sky_Back")->tag() == game::Horse_Riding::kRideOver; }, 46.0))
            << "the ride did not end";
    }
};

}  // namespace game_test
