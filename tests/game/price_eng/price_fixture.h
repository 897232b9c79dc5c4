// The princess's scene under the game fixture, with the moves a child makes: dragging the tiara
// and the crown onto the heads, rubbing the lipstick over the lips, spraying the perfume at the
// two marks and tapping the kiss lips; and the waits between them (slides, flashes).
//
// Points here are in the scene layer's own space (the space the scene tests in); they are turned
// into screen design points through the layer, so the same code drives the squeezed wide layout.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "game/activities/wedding/price_eng.h"
#include "skeleton/skeleton_animation.h"
#include "tests/game/game_fixture.h"

namespace game_test {

using engine::Rect;
using engine::Vec2;

class PriceTest : public GameTest {
protected:
    // The head rectangle the tiara and the crown are dragged onto, and a finger over it.
    static constexpr Rect kHead{333.3f, 596.65f, 50.f, 50.f};
    static constexpr Vec2 kOnHead{358.3f, 621.65f};
    // Where the tools' tip marks sit relative to the finger.
    static constexpr Vec2 kLipstickTip{0.f, 140.f};
    static constexpr Vec2 kPerfumeTip{-40.f, 135.f};
    // The tools' resting x on the tray (on a 4:3 screen).
    static constexpr float kRestX = 793.04f;

    void launchPrice(float width = 1024, float height = 768) {
        launch("Price_Eng", width, height);
        ASSERT_NE(scene(), nullptr);
    }
    game::Price_Eng* scene() const { return layer<game::Price_Eng>(); }

    // ---- touches in layer space ------------------------------------------------------------
    Vec2 onScreen(Vec2 layerPoint) const { return scene()->convertToWorldSpace(layerPoint); }
    void down(Vec2 p) { h().touchDown(onScreen(p)); }
    void move(Vec2 p) { h().touchMove(onScreen(p)); }
    void up(Vec2 p) { h().touchUp(onScreen(p)); }
    void tap(Vec2 p) { h().tap(onScreen(p)); }

    // ---- observations ------------------------------------------------------------------------
    skeleton::SkeletonAnimation* skeletonNode(const std::string& name) const {
        return need<skeleton::SkeletonAnimation>(name);
    }
    engine::ParticleSystem* mark(int k) const { return need<engine::ParticleSystem>("Spray_Hint_" + std::to_string(k)); }
    int member(const char* name) { return h().dump().at("members").at(name).get<int>(); }
    float slotAlpha(const std::string& skeletonName, const std::string& slot) const {
        return game::mHelper::GetItemOpacity(skeletonNode(skeletonName), slot);
    }
    // The drawn box of a shown slot in the scene layer, none when the slot shows nothing.
    std::optional<Rect> slotBox(const std::string& skeletonName, const std::string& slot) const {
        skeleton::SkeletonAnimation* anim = skeletonNode(skeletonName);
        if (!anim) return std::nullopt;
        const int index = anim->pose().data().findSlot(slot);
        std::array<Vec2, 4> corners;
        if (index < 0 || !anim->pose().slotCorners(static_cast<size_t>(index), anim->nodeToParentTransform(), corners))
            return std::nullopt;
        Rect box(corners[0].x, corners[0].y, 0.f, 0.f);
        for (const Vec2& c : corners) box = box.unionWith(Rect(c.x, c.y, 0.f, 0.f));
        return box;
    }
    bool flashing() const { return sprite("White_Screen")->opacity() != 0 && sprite("White_Screen")->numberOfRunningActions() > 0; }

    // ---- waits -------------------------------------------------------------------------------
    // Until `tool` has slid onto the tray and pulses.
    void waitUntilReady(const std::string& tool, double seconds = 3.0) {
        ASSERT_TRUE(waitUntil([&] { return sprite(tool)->opacity() == 255; }, seconds)) << tool << " never became ready";
    }
    // Until the flash now due has come and gone and `step` is the next item.
    void waitForStep(int step) {
        ASSERT_TRUE(waitUntil([&] { return member("Character_Step") == step && !flashing() &&
                                           sprite("White_Screen")->numberOfRunningActions() == 0; },
                              6.0))
            << "step " << step << " never came";
    }

    // ---- the items ---------------------------------------------------------------------------
    // Takes the ready tiara (crown) and drags it onto the head, as the scene driver does; the
    // finger is lifted there.
    void crown(const std::string& tool) {
        play([tool](harness::Harness& h, std::string& error) { return scene_play::placeOnTheHead(h, tool, error); });
    }
    // The finger that puts the lipstick's tip on the lips area, `dx` to the side.
    Vec2 lipstickFinger(float dx = 0.f) const { return sprite("Lips_Dumy")->position() - kLipstickTip + Vec2(dx, 0.f); }
    // Takes the ready lipstick and rubs to and fro over the lips until they are done; the finger
    // stays down.
    void paintLips() {
        ASSERT_NO_FATAL_FAILURE(waitUntilReady("Lipstick_Tool"));
        down(sprite("Lipstick_Tool")->position());
        for (int rub = 0; rub < 80 && sprite("Lipstick_Tool")->opacity() == 255; ++rub) move(lipstickFinger(rub % 2 ? 8.f : -8.f));
        ASSERT_EQ(sprite("Lipstick_Tool")->opacity(), 254) << "the lips were never done";
    }
    // The finger that puts the perfume's nozzle on mark k.
    Vec2 perfumeFinger(int k) const { return mark(k)->position() - kPerfumeTip; }
    // Takes the ready perfume and sprays mark `first`, waits out the rest, sprays `second`.
    void sprayMarks(int first, int second) {
        ASSERT_NO_FATAL_FAILURE(waitUntilReady("Perfume_Tool"));
        down(sprite("Perfume_Tool")->position());
        move(perfumeFinger(first));
        ASSERT_EQ(mark(first)->tag(), 1);
        h().wait(0.55);
        move(perfumeFinger(second));
        ASSERT_EQ(mark(second)->tag(), 1);
        up(perfumeFinger(second));
    }

    // Plays the items before `step` so that its tool is ready.
    // The items are played by the scene driver, each with its flash waited out.
    void playUpTo(int step) {
        if (step > 1) {
            ASSERT_NO_FATAL_FAILURE(play([](harness::Harness& h, std::string& e) { return scene_play::crown(h, "Tiara_Tool", e); }));
            ASSERT_NO_FATAL_FAILURE(waitForStep(2));
        }
        if (step > 2) {
            ASSERT_NO_FATAL_FAILURE(play([](harness::Harness& h, std::string& e) { return scene_play::crown(h, "Crown_Tool", e); }));
            ASSERT_NO_FATAL_FAILURE(waitForStep(3));
        }
        if (step > 3) {
            ASSERT_NO_FATAL_FAILURE(play(scene_play::paintTheLips));
            ASSERT_NO_FATAL_FAILURE(waitForStep(4));
        }
        if (step > 4) {
            ASSERT_NO_FATAL_FAILURE(play(scene_play::sprayThePrince));
            ASSERT_TRUE(waitUntil([&] { return sprite("Kiss_Lips")->isVisible(); }, 6.0)) << "the kiss lips never showed";
        }
        if (step <= 4) {
            ASSERT_NO_FATAL_FAILURE(waitUntilReady(kTools[step]));
        }
    }
    static constexpr const char* kTools[5] = {"", "Tiara_Tool", "Crown_Tool", "Lipstick_Tool", "Perfume_Tool"};
};

}  // namespace game_test
