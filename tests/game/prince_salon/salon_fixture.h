// The prince salon under the game fixture, with the moves a child makes: taking each tool where
// it rests and working it over the prince until its step is done, one step after the other.
//
// Points here are in the scene layer's own space (the space the scene tests in); they are turned
// into screen design points through the layer, so the same code also drives the squeezed
// wide-screen layout.
#pragma once

#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "game/activities/prince/prince_salon.h"
#include "skeleton/skeleton_animation.h"
#include "tests/game/game_fixture.h"

namespace game_test {

using engine::Rect;
using engine::Vec2;

class SalonTest : public GameTest {
protected:
    static constexpr int kFoam = game::Prince_Salon::kFoamCount;
    static constexpr int kBubbles = game::Prince_Salon::kHairBubbleCount;
    // Where each tool's working area sits relative to the finger.
    static constexpr Vec2 kRazorReach{-130.f, 70.f};
    static constexpr Vec2 kMaskReach{-75.f, -70.f};
    static constexpr Vec2 kLatherReach{-80.f, -100.f};
    static constexpr Vec2 kJugReach{-100.f, -30.f};      // the stream on the face and eyes
    static constexpr Vec2 kJugWaterReach{-80.f, -30.f};  // the stream on the hair

    void launchSalon(float width = 1024, float height = 768, uint32_t seed = 7) {
        launch("Prince_Salon", width, height, seed);
        ASSERT_NE(salon(), nullptr);
    }

    game::Prince_Salon* salon() const { return layer<game::Prince_Salon>(); }
    engine::Sprite* sprite(const std::string& name) const { return need<engine::Sprite>(name); }
    skeleton::SkeletonAnimation* prince() const { return need<skeleton::SkeletonAnimation>("Prince_Anim"); }
    float slot(const std::string& name) const { return prince()->slotAlpha(name); }
    static std::string foam(int k) { return "Dumy_Foam_" + std::to_string(k); }
    static std::string foamSlot(int k) { return "Foam_" + std::to_string(k); }
    static std::string bubble(int k) { return "Shampu_Balla_" + std::to_string(k); }
    static std::string bubbleSlot(int k) { return "Hair_Bubble_" + std::to_string(k); }
    int opacity(const std::string& name) const { return sprite(name)->opacity(); }
    Vec2 at(const std::string& name) const { return sprite(name)->position(); }
    std::string textureOf(const std::string& name) const {
        engine::Sprite* s = sprite(name);
        return s && s->texture() ? s->texture()->fileName() : "";
    }

    // A member of the running salon, as the dump shows it.
    nlohmann::json member(const std::string& name) const { return salon()->members().at(name); }
    int selectedTool() const { return member("Selected_Tool").get<int>(); }

    // ---- touches in layer space ------------------------------------------------------------
    Vec2 onScreen(Vec2 layerPoint) const { return salon()->convertToWorldSpace(layerPoint); }
    void down(Vec2 p) { h().touchDown(onScreen(p)); }
    void move(Vec2 p) { h().touchMove(onScreen(p)); }
    void up(Vec2 p) { h().touchUp(onScreen(p)); }
    void tap(Vec2 p) { h().tap(onScreen(p)); }
    // One move a hair's breadth beside `p` (alternating sides), so that every move is a move.
    void scrub(Vec2 p) { move({p.x + ((++scrubs_ % 2) ? 0.25f : -0.25f), p.y}); }
    // Scrubs at `p` until `done` holds, at most `moves` times; false when it never did.
    template <typename Done>
    bool scrubUntil(Vec2 p, Done done, int moves = 400) {
        for (int i = 0; i < moves && !done(); ++i) scrub(p);
        return done();
    }

    // Waits until `tool` has slid in and is ready to be picked.
    bool waitReady(const std::string& tool, double seconds = 4.0) {
        return waitUntil([&] { return opacity(tool) == 255 && sprite(tool)->numberOfRunningActions() <= 1; }, seconds);
    }

    // ---- where to hold a tool --------------------------------------------------------------
    // The cream brush's finger for foam patch k: the working area sits 75 towards the middle.
    Vec2 creamFingerFor(Vec2 patch) const {
        return patch.x - 75.f <= 512.f ? Vec2(patch.x - 75.f, patch.y + 70.f) : Vec2(patch.x + 75.f, patch.y + 70.f);
    }
    static Vec2 fingerFor(Vec2 target, Vec2 reach) { return target - reach; }
    // Over the face, clear of the eyes, the foam and the hair: where the mask is painted and rinsed.
    static constexpr Vec2 kCheek{510.f, 360.f};
    static constexpr Vec2 kMaskSpot{510.f, 520.f};

    // ---- the steps, each from taking the tool to letting it go -------------------------------
    // Every step ends with the finger lifted where the tool was last; `release` moves it there first.
    void foamFace() {
        down(at("Cream_Jar"));
        for (int k = 1; k <= kFoam && opacity("Cream_Brush") == 255; ++k)
            scrubUntil(creamFingerFor(at(foam(k))), [&] { return opacity(foam(k)) == 255 || opacity("Cream_Brush") == 254; });
        ASSERT_EQ(opacity("Cream_Brush"), 254) << "the foaming never finished";
    }
    void shaveFace() {
        ASSERT_TRUE(waitReady("Razor_Tool"));
        down(at("Razor_Tool"));
        for (int k = 5; k <= kFoam && opacity("Razor_Tool") == 255; ++k)
            scrubUntil(fingerFor(at(foam(k)), kRazorReach), [&] { return opacity(foam(k)) == 0 || opacity("Razor_Tool") == 254; });
        ASSERT_EQ(opacity("Razor_Tool"), 254) << "the shave never finished";
    }
    void wipeFace() {
        ASSERT_TRUE(waitReady("Towel_Tool"));
        down(at("Towel_Tool"));
        for (int k = 1; k <= 4 && opacity("Towel_Tool") == 255; ++k)
            scrubUntil(at(foam(k)), [&] { return opacity(foam(k)) == 0 || opacity("Towel_Tool") == 254; });
        ASSERT_EQ(opacity("Towel_Tool"), 254) << "the wipe never finished";
    }
    void paintMask() {
        ASSERT_TRUE(waitUntil([&] { return opacity("Bowl_Brush") == 255; }, 4.0));
        down(at("Mask_Bowl"));
        ASSERT_TRUE(scrubUntil(fingerFor(kMaskSpot, kMaskReach), [&] { return opacity("Bowl_Brush") == 254; }, 300))
            << "the mask never finished";
    }
    // Both slices onto the eyes; each stays there as it touches its eye.
    void placeSlices() {
        ASSERT_TRUE(waitReady("Cucumber_Tool"));
        for (const char* eye : {"Dumy_Eye1", "Dumy_Eye2"}) {
            down(at("Cucumber_Tool"));
            move(at(eye));
            up(at(eye));
        }
        ASSERT_EQ(opacity("Cucumber_Tool"), 254) << "the slices are not both on";
    }
    // The five reachable hair bubbles (the other two lie at the top edge of the hair).
    void latherHair() {
        ASSERT_TRUE(waitReady("Shampoo_Tool"));
        down(at("Shampoo_Tool"));
        for (int k : {1, 2, 5, 6, 7})
            if (opacity("Shampoo_Tool") == 255)
                scrubUntil(fingerFor(at(bubble(k)), kLatherReach),
                           [&] { return opacity(bubble(k)) == 255 || opacity("Shampoo_Tool") == 254; });
        ASSERT_EQ(opacity("Shampoo_Tool"), 254) << "the lather never finished";
    }
    // Rinse parts, with the jug held.
    void rinseSlices() {
        for (const char* eye : {"Dumy_Eye1", "Dumy_Eye2"}) move(fingerFor(at(eye), kJugReach));
    }
    void rinseMask() {
        ASSERT_TRUE(scrubUntil(fingerFor(kCheek, kJugReach), [&] { return member("IsWater2").get<bool>(); }, 300));
    }
    void rinseHair() {
        for (int k : {1, 2, 5, 6, 7, 3, 4})
            if (!member("IsWater1").get<bool>())
                scrubUntil(fingerFor(at(bubble(k)), kJugWaterReach),
                           [&] { return opacity(bubble(k)) == 0 || member("IsWater1").get<bool>(); });
        ASSERT_TRUE(member("IsWater1").get<bool>()) << "the hair was never rinsed";
    }
    void takeJug() {
        ASSERT_TRUE(waitReady("Jug_Tool"));
        down(at("Jug_Tool"));
    }
    void rinseAll() {
        ASSERT_NO_FATAL_FAILURE(takeJug());
        rinseSlices();
        ASSERT_NO_FATAL_FAILURE(rinseMask());
        ASSERT_NO_FATAL_FAILURE(rinseHair());
        ASSERT_EQ(opacity("Jug_Tool"), 254) << "the rinse never finished";
    }
    void dryHair() {
        ASSERT_TRUE(waitReady("Towel_Tool2"));
        down(at("Towel_Tool2"));
        ASSERT_TRUE(scrubUntil(at("Dumy_Hair"), [&] { return opacity("Towel_Tool2") == 254; }, 300)) << "never dry";
    }
    void combHair() {
        ASSERT_TRUE(waitReady("Comb_Tool"));
        down(at("Comb_Tool"));
        ASSERT_TRUE(scrubUntil(at("Dumy_Hair") + Vec2(0, 40), [&] { return opacity("Comb_Tool") == 254; }, 300))
            << "never combed";
    }
    // Lets go wherever the tool is held (a point off the prince, so that nothing more happens).
    void letGo(Vec2 where = {800.f, 200.f}) {
        move(where);
        up(where);
    }

    // Plays step `step` (1 to 9) from taking its tool until it is done; the finger stays down.
    void playStep(int step) {
        using Step = void (SalonTest::*)();
        const Step steps[] = {&SalonTest::foamFace,   &SalonTest::shaveFace,  &SalonTest::wipeFace,
                              &SalonTest::paintMask,  &SalonTest::placeSlices, &SalonTest::latherHair,
                              &SalonTest::rinseAll,   &SalonTest::dryHair,    &SalonTest::combHair};
        SCOPED_TRACE("step " + std::to_string(step));
        (this->*steps[step - 1])();
    }

    // Plays the salon up to and including step `last` (1 to 9), each tool let go when done.
    void playThrough(int last) {
        for (int step = 1; step <= last; ++step) {
            ASSERT_NO_FATAL_FAILURE(playStep(step));
            if (step != 5) letGo();
        }
    }

    // Nodes in the running scene named `name`.
    int nodesNamed(const std::string& name) const {
        int n = 0;
        countNamed(engine::Director::instance().runningScene(), name, n);
        return n;
    }

private:
    static void countNamed(const engine::Node* node, const std::string& name, int& n) {
        if (!node) return;
        if (node->name() == name) ++n;
        for (const engine::Node* child : node->children()) countNamed(child, name, n);
    }
    int scrubs_ = 0;
};

}  // namespace game_test
