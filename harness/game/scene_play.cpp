/*
 * Plays the game's scenes through the harness's touches, either as lists of steps or as helper
 * functions. A step takes the harness and an error string and returns false when something goes
 * wrong; later steps rely on the state the earlier ones left, so a list must be played in order.
 * Points of a layer pass through onScreen before a finger uses them. Progress is read back from
 * the nodes: a tool has opacity 255 while it is ready or at work and 254 once its task is done,
 * and tag 1 marks many finished targets.
 */
#include "harness/game/scene_play.h"

#include "engine/scene/node.h"
#include "harness/harness.h"

namespace scene_play {

using engine::Vec2;

// Callers must test the pointer before use. Where several lookups run before one test, `error`
// names the last missing node.
engine::Node* need(harness::Harness& h, const std::string& name, std::string& error) {
    engine::Node* node = h.findNode(name);
    if (!node) error = "no node named " + name;
    return node;
}

// `inParent` is in the coordinates of the node's parent, the same space as position(), not in the
// node's own. Without a parent the point passes through unchanged.
Vec2 onScreen(engine::Node* node, Vec2 inParent) {
    return node->parent() ? node->parent()->convertToWorldSpace(inParent) : inParent;
}

// Builds the whole finger path before sending a touch, so every layer point is converted with the
// parent's transform as it stands at the start. The path opens at the centre of `from` and each
// leg adds `steps` points: 2 points with 60 steps make 1 + 2 * 60 = 121.
bool dragInLayer(harness::Harness& h, const std::string& from, const std::vector<Vec2>& path, int steps,
                 std::string& error) {
    engine::Node* node = need(h, from, error);
    if (!node) return false;
    std::vector<Vec2> moves{*h.nodeCenter(from)};
    for (const Vec2& point : path) {
        const Vec2 target = onScreen(node, point);
        const Vec2 start = moves.back();
        // The fraction runs from 1 / steps to 1, so a leg ends on its target and the next begins
        // there. A point listed twice in a row gives `steps` moves on the same spot.
        for (int s = 1; s <= steps; ++s) moves.push_back(start + (target - start) * (static_cast<float>(s) / steps));
    }
    h.dragPath(moves);
    return true;
}

PlayStep commands(std::string script) {
    return [script = std::move(script)](harness::Harness& h, std::string& error) { return h.runInline(script, error); };
}

// `then` runs only when the drag could be made. In the lists below it first checks that the tool
// at work has reached opacity 254, so strokes that cover too little fail in their own step.
PlayStep stroke(std::string tool, std::vector<Vec2> through, int steps, std::string then) {
    return [tool = std::move(tool), through = std::move(through), steps, then = std::move(then)](
               harness::Harness& h, std::string& error) {
        return dragInLayer(h, tool, through, steps, error) && h.runInline(then, error);
    };
}

// Like stroke, but the finger is still down when the step returns, so the caller can look at the
// game in mid-drag and must lift it later.
PlayStep hold(std::string tool, std::vector<Vec2> through, int steps) {
    return [tool = std::move(tool), through = std::move(through), steps](harness::Harness& h, std::string& error) {
        engine::Node* node = need(h, tool, error);
        if (!node) return false;
        Vec2 at = *h.nodeCenter(tool);
        h.touchDown(at);
        for (const Vec2& point : through) {
            const Vec2 target = onScreen(node, point);
            const Vec2 start = at;
            for (int s = 1; s <= steps; ++s) h.touchMove(start + (target - start) * (static_cast<float>(s) / steps));
            at = target;
        }
        return true;
    };
}

// The step keeps a reference to `play`, so the list must outlive it, as the static lists returned
// below do. A count past the end plays the whole list; 0 plays nothing and succeeds.
PlayStep playFirst(const std::vector<PlayStep>& play, std::size_t count) {
    return [&play, count](harness::Harness& h, std::string& error) {
        for (std::size_t k = 0; k < count && k < play.size(); ++k)
            if (!play[k](h, error)) return false;
        return true;
    };
}

// Each call lands on the other side of `point` than the call before, so repeated calls on one
// point still move the finger by 1: x 300 gives 300.5, then 299.5. The side is shared by all
// callers.
void scrub(harness::Harness& h, Vec2 point) {
    static int parity = 0;
    h.touchMove({point.x + ((++parity % 2) ? 0.5f : -0.5f), point.y});
}

// Steps at most seconds * 60 frames, so 3 s allows 180, and none when the opacity is already
// right. The opacity is read again at the end, so a value reached on the final frame counts.
bool waitForOpacity(harness::Harness& h, engine::Node* node, int opacity, double seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60) && node->opacity() != opacity; ++frame) h.step();
    return node->opacity() == opacity;
}

// `done` is called before each frame and once more for the result, so it should only look at the
// game and change nothing.
bool waitUntil(harness::Harness& h, const std::function<bool()>& done, double seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60) && !done(); ++frame) h.step();
    return done();
}

Vec2 screenPosition(engine::Node* node) { return onScreen(node, node->position()); }

bool waitUntilReady(harness::Harness& h, const std::string& tool, std::string& error) {
    engine::Node* node = need(h, tool, error);
    if (!node) return false;
    if (!waitForOpacity(h, node, 255, 4.0)) {
        error = tool + " never became ready";
        return false;
    }
    return true;
}

// ---- the salon ----------------------------------------------------------------------------------

// The salon played tool by tool, as a child plays it (the strokes of its e2e script, in points of
// the scene's layer): each step does one tool's work, lets go and waits until the next tool has
// slid in and is ready. The moment of tool k plays the steps before it.
const std::vector<PlayStep>& salonPlay() {
    // Built on the first call and then shared, so the reference stays valid for playFirst. In all
    // steps but the last, the closing wait and check on 255 make the next tool fit to pick up,
    // which the next step takes for granted. The cream stroke covers the left half in rows 35
    // apart from y 360 to 500 and returns over the right half: 19 points at 80 steps, 1520 moves.
    static const std::vector<PlayStep> play = {
        // 1 the cream brush from the jar foams the lower face
        stroke("Cream_Jar",
               {{325.f, 360.f}, {510.f, 360.f}, {510.f, 395.f}, {325.f, 395.f}, {325.f, 430.f}, {510.f, 430.f},
                {510.f, 465.f}, {325.f, 465.f}, {325.f, 500.f}, {510.f, 500.f}, {715.f, 500.f}, {715.f, 465.f},
                {515.f, 465.f}, {515.f, 430.f}, {715.f, 430.f}, {715.f, 395.f}, {515.f, 395.f}, {515.f, 360.f},
                {715.f, 360.f}},
               80, "expect @Cream_Brush.opacity == 254; wait 2; expect @Razor_Tool.opacity == 255"),
        // 2 the razor shaves the foam
        stroke("Razor_Tool",
               {{542.f, 220.f}, {750.f, 220.f}, {750.f, 255.f}, {542.f, 255.f}, {542.f, 290.f}, {750.f, 290.f},
                {750.f, 325.f}, {542.f, 325.f}, {542.f, 360.f}, {750.f, 360.f}, {750.f, 255.f}, {542.f, 255.f},
                {542.f, 220.f}},
               60, "expect @Razor_Tool.opacity == 254; wait 2; expect @Towel_Tool.opacity == 255"),
        // 3 the face towel wipes the four patches left
        stroke("Towel_Tool",
               {{620.f, 405.f}, {451.f, 358.f}, {485.f, 312.f}, {538.f, 301.f}, {620.f, 405.f}, {451.f, 358.f},
                {485.f, 312.f}, {538.f, 301.f}},
               60, "expect @Towel_Tool.opacity == 254; wait 2; expect @Bowl_Brush.opacity == 255"),
        // 4 the brush from the bowl paints the mask
        stroke("Mask_Bowl",
               {{525.f, 470.f}, {645.f, 470.f}, {525.f, 470.f}, {645.f, 470.f}, {525.f, 470.f}},
               80, "expect @Bowl_Brush.opacity == 254; wait 2; expect @Cucumber_Tool.opacity == 255"),
        // 5 a cucumber slice onto each eye
        commands("drag @Cucumber_Tool @Dumy_Eye1 steps 10; drag @Cucumber_Tool @Dumy_Eye2 steps 10; "
                 "expect @Cucumber_Tool.opacity == 254; wait 2; expect @Shampoo_Tool.opacity == 255"),
        // 6 the shampoo lathers the hair
        stroke("Shampoo_Tool",
               {{450.f, 618.f}, {452.f, 649.f}, {466.f, 734.f}, {509.f, 721.f}, {450.f, 618.f}, {466.f, 734.f},
                {728.f, 709.f}, {700.f, 709.f}, {756.f, 709.f}, {700.f, 709.f}},
               100, "expect @Shampoo_Tool.opacity == 254; wait 2; expect @Jug_Tool.opacity == 255"),
        // 7 the jug rinses the slices, the mask and the hair
        stroke("Jug_Tool",
               {{683.f, 499.f}, {541.f, 496.f}, {560.f, 390.f}, {660.f, 390.f}, {560.f, 390.f}, {660.f, 390.f},
                {560.f, 390.f}, {450.f, 548.f}, {466.f, 664.f}, {509.f, 651.f}, {452.f, 579.f}, {450.f, 548.f},
                {466.f, 664.f}, {509.f, 651.f}, {452.f, 579.f}, {728.f, 639.f}, {663.f, 714.f}, {547.f, 716.f},
                {728.f, 639.f}, {663.f, 714.f}, {547.f, 716.f}},
               60, "expect @Jug_Tool.opacity == 254; wait 2; expect @Towel_Tool2.opacity == 255"),
        // 8 the hair towel dries the hair
        stroke("Towel_Tool2",
               {{413.f, 607.f}, {573.f, 607.f}, {413.f, 607.f}, {573.f, 607.f}},
               100, "expect @Towel_Tool2.opacity == 254; wait 2; expect @Comb_Tool.opacity == 255"),
        // 9 the comb combs it; the next button grows
        stroke("Comb_Tool",
               {{413.f, 648.f}, {573.f, 648.f}, {413.f, 648.f}, {573.f, 648.f}},
               100, "expect @Comb_Tool.opacity == 254; wait 1.5; expect @Next_Button.scale.0 > 0.5"),
    };
    return play;
}

// ---- the horse wash -----------------------------------------------------------------------------

namespace {

// Every leaf from where it sticks into the ring over the bin.
std::string leavesIntoTheBin() {
    std::string script;
    for (int k = 1; k <= 17; ++k) script += "drag @Leaf_Dirt_" + std::to_string(k) + " @Bin_Hint steps 3; ";
    return script + "expect @Leaf_Dirt_17.tag == 1; wait 2.5";
}

}  // namespace

// The wash played task by task, as a child plays it (the strokes of its e2e script): each step
// finishes one task, lets go and waits until the next tool has slid in.
const std::vector<PlayStep>& washPlay() {
    // Points listed twice make the finger dwell: the sponge's 6 points at 45 steps are 270 moves,
    // and every second group of 45 stays on one spot. The comb's opacity must be checked before
    // the wait, because that wait carries the game into Horse_Zoom.
    static const std::vector<PlayStep> play = {
        commands(leavesIntoTheBin()),
        stroke("Brush_Tool", {{380.f, 420.f}, {390.f, 420.f}, {380.f, 420.f}, {390.f, 420.f}}, 120,
               "expect @Brush_Tool.opacity == 254; wait 2"),
        stroke("Sponge_Tool",
               {{625.5f, 550.f}, {625.5f, 550.f}, {505.5f, 245.f}, {505.5f, 245.f}, {225.5f, 315.f}, {225.5f, 315.f}}, 45,
               "expect @Sponge_Tool.opacity == 254; wait 2"),
        stroke("Jug_Tool",
               {{660.f, 720.f}, {660.f, 720.f}, {540.f, 415.f}, {540.f, 415.f}, {260.f, 485.f}, {260.f, 485.f},
                {355.f, 610.f}, {355.f, 610.f}},
               122, "expect @Jug_Tool.opacity == 254; wait 2"),
        stroke("Comb_Tool", {{596.86f, 568.7f}, {596.86f, 568.7f}, {165.07f, 402.97f}, {165.07f, 402.97f}}, 240,
               "expect @Comb_Tool.opacity == 254; wait 2.5; expect scene == Horse_Zoom; wait 0.5"),
    };
    return play;
}

// Each tool swept over both hooves, row by row, and let go; the next tool slides in (the strokes
// of the close-up's e2e script: the file's and the oil's working points lie off the finger).
const std::vector<PlayStep>& hoofPlay() {
    // The three tools follow one path of 50 points, shifted for each tool: the file's points are
    // the brush's plus about (65, -130), the oil's plus (70, 60). The brush's 459.6, 181.3 becomes
    // 524.6, 51.3 and 529.6, 241.3. The file's first two points have y 2, where the shift would
    // give -2.6 and -11.1. A change to one path belongs in all three.
    static const std::vector<PlayStep> play = {
        stroke("Hoof_Brush", {
        {334.3f, 127.4f}, {385.2f, 118.9f}, {444.1f, 132.4f}, {416.7f, 159.9f}, {293.9f, 161.9f},
        {251.9f, 142.9f}, {206.f, 141.9f}, {164.1f, 193.3f}, {211.f, 192.3f}, {262.4f, 201.8f},
        {324.8f, 197.3f}, {366.2f, 180.3f}, {409.7f, 206.3f}, {459.6f, 181.3f}, {500.f, 210.3f},
        {465.6f, 249.7f}, {417.2f, 253.2f}, {365.7f, 238.7f}, {309.3f, 239.7f}, {270.9f, 239.7f},
        {213.5f, 245.7f}, {159.6f, 251.7f}, {179.1f, 298.6f}, {246.9f, 274.2f}, {482.1f, 296.6f},
        {615.8f, 218.3f}, {670.2f, 204.8f}, {714.2f, 182.3f}, {754.6f, 223.8f}, {802.5f, 187.3f},
        {853.4f, 265.7f}, {835.f, 230.8f}, {798.5f, 254.7f}, {717.7f, 238.2f}, {642.8f, 243.7f},
        {595.9f, 267.2f}, {556.4f, 242.7f}, {559.9f, 302.6f}, {641.8f, 288.2f}, {685.2f, 273.7f},
        {748.1f, 299.6f}, {794.5f, 303.6f}, {853.4f, 311.1f}, {892.9f, 275.7f}, {889.9f, 337.1f},
        {837.f, 321.1f}, {713.2f, 324.1f}, {667.8f, 317.6f}, {600.9f, 322.6f}, {561.9f, 351.1f}}, 3, "expect @Hoof_Brush.opacity == 254; wait 1.6"),
        stroke("Nail_File", {
        {399.3f, 2.f}, {450.2f, 2.f}, {509.1f, 2.4f}, {481.7f, 29.9f}, {358.9f, 31.9f}, {316.9f, 12.9f},
        {271.f, 11.9f}, {229.1f, 63.3f}, {276.f, 62.3f}, {327.4f, 71.8f}, {389.8f, 67.3f}, {431.2f, 50.3f},
        {474.7f, 76.3f}, {524.6f, 51.3f}, {565.f, 80.3f}, {530.6f, 119.7f}, {482.2f, 123.2f}, {430.7f, 108.7f},
        {374.3f, 109.7f}, {335.9f, 109.7f}, {278.5f, 115.7f}, {224.6f, 121.7f}, {244.1f, 168.6f},
        {311.9f, 144.2f}, {547.f, 166.6f}, {680.8f, 88.3f}, {735.2f, 74.8f}, {779.2f, 52.3f}, {819.6f, 93.8f},
        {867.5f, 57.3f}, {918.4f, 135.7f}, {900.f, 100.8f}, {863.5f, 124.7f}, {782.7f, 108.2f},
        {707.8f, 113.7f}, {660.9f, 137.2f}, {621.4f, 112.7f}, {624.9f, 172.6f}, {706.8f, 158.2f},
        {750.2f, 143.7f}, {813.1f, 169.6f}, {859.5f, 173.6f}, {918.4f, 181.1f}, {957.9f, 145.7f},
        {954.9f, 207.1f}, {902.f, 191.1f}, {778.2f, 194.1f}, {732.8f, 187.6f}, {665.9f, 192.6f},
        {626.9f, 221.1f}}, 3, "expect @Nail_File.opacity == 254; wait 1.6"),
        stroke("Oil_Bottle", {
        {404.3f, 187.4f}, {455.2f, 178.9f}, {514.1f, 192.4f}, {486.7f, 219.9f}, {363.9f, 221.9f},
        {321.9f, 202.9f}, {276.f, 201.9f}, {234.1f, 253.3f}, {281.f, 252.3f}, {332.4f, 261.8f},
        {394.8f, 257.3f}, {436.2f, 240.3f}, {479.7f, 266.3f}, {529.6f, 241.3f}, {570.f, 270.3f},
        {535.6f, 309.7f}, {487.2f, 313.2f}, {435.7f, 298.7f}, {379.3f, 299.7f}, {340.9f, 299.7f},
        {283.5f, 305.7f}, {229.6f, 311.7f}, {249.1f, 358.6f}, {316.9f, 334.2f}, {552.f, 356.6f},
        {685.8f, 278.3f}, {740.2f, 264.8f}, {784.2f, 242.3f}, {824.6f, 283.8f}, {872.5f, 247.3f},
        {923.4f, 325.7f}, {905.f, 290.8f}, {868.5f, 314.7f}, {787.7f, 298.2f}, {712.8f, 303.7f},
        {665.9f, 327.2f}, {626.4f, 302.7f}, {629.9f, 362.6f}, {711.8f, 348.2f}, {755.2f, 333.7f},
        {818.1f, 359.6f}, {864.5f, 363.6f}, {923.4f, 371.1f}, {962.9f, 335.7f}, {959.9f, 397.1f},
        {907.f, 381.1f}, {783.2f, 384.1f}, {737.8f, 377.6f}, {670.9f, 382.6f}, {631.9f, 411.1f}}, 3, "expect @Oil_Bottle.opacity == 254"),
    };
    return play;
}

// ---- the bath ----------------------------------------------------------------------------------

bool foamTheBathAndLetGo(harness::Harness& h, std::string& error) {
    engine::Node* sponge = need(h, "Sponge_Tool", error);
    if (!sponge) return false;
    auto at = h.nodeCenter("Sponge_Tool");
    h.touchDown(*at);
    for (int k = 1; k <= 11 && sponge->opacity() == 255; ++k) {
        engine::Node* area = need(h, "Dumy_Bubbles_" + std::to_string(k), error);
        if (!area) return false;
        const Vec2 centre = *h.nodeCenter(area->name());
        // An area is done at opacity 255 and gets at most 200 scrubs. Running out is no error in
        // itself: the next area follows, and the check after the release decides.
        for (int guard = 0; guard < 200 && area->opacity() != 255; ++guard) scrub(h, centre);
    }
    h.touchUp(onScreen(sponge, sponge->position()));
    if (sponge->opacity() != 254) {
        error = "the foaming did not finish";
        return false;
    }
    return true;
}

namespace {

// Both tools are looked up first, so a missing jug fails before a touch is made. After the foaming
// it waits up to 180 frames for the jug, so a following step can pick it up.
bool foamTheBath(harness::Harness& h, std::string& error) {
    engine::Node* sponge = need(h, "Sponge_Tool", error);
    engine::Node* jug = need(h, "Jug_Tool", error);
    if (!sponge || !jug || !foamTheBathAndLetGo(h, error)) return false;
    if (!waitForOpacity(h, jug, 255, 3.0)) {
        error = "the jug never became ready";
        return false;
    }
    return true;
}

}  // namespace

// The first step has to leave the sponge ready, since foamTheBath presses it at once and does not
// wait for it.
const std::vector<PlayStep>& spaPlay() {
    static const std::vector<PlayStep> play = {
        commands("tap @Next_Button; wait 1.5; expect @Sponge_Tool.opacity == 255"),
        foamTheBath,
    };
    return play;
}

// ---- the leg close-up ---------------------------------------------------------------------------

const std::vector<PlayStep>& legPlay() {
    // One drag covers the leg in 7 rows 40 apart, from y 250 to 490, running right to left and
    // back by turns. The two string literals join, so the 260 that ends the first pairs with the
    // 410 that opens the second.
    static const std::vector<PlayStep> play = {
        commands("drag @Cream_Jar 830 250 260 250 260 290 830 290 830 330 260 330 260 370 830 370 830 410 260 "
                 "410 260 450 830 450 830 490 260 490 steps 40; wait 2"),
    };
    return play;
}

PlayStep legCreamDabByDab() {
    return [](harness::Harness& h, std::string& error) {
        engine::Node* jar = need(h, "Cream_Jar", error);
        engine::Node* brush = need(h, "Cream_Brush", error);
        engine::Node* razor = need(h, "Razor_Tool", error);
        if (!jar || !brush || !razor) return false;
        h.touchDown(*h.nodeCenter("Cream_Jar"));
        // The brush's working area sits 90 left of and 50 below the finger.
        const Vec2 reach(90.f, 50.f);
        for (int i = 1; i <= 150 && brush->opacity() == 255; ++i) {
            engine::Node* dab = need(h, "Hair_Form_" + std::to_string(i), error);
            if (!dab) return false;
            // `reach` is added in the layer's coordinates, before the conversion: a dab at 300,
            // 200 needs the finger at 390, 250.
            const Vec2 finger = onScreen(dab, dab->position() + reach);
            // A dab already tagged 1 by an earlier stroke gets no move at all, and one that stays
            // untagged is left after 8. The brush's opacity below judges the result.
            for (int guard = 0; guard < 8 && dab->tag() != 1 && brush->opacity() == 255; ++guard) scrub(h, finger);
        }
        h.touchMove({700.f, 600.f});
        h.touchUp({700.f, 600.f});
        if (brush->opacity() != 254) {
            error = "the creaming did not finish";
            return false;
        }
        if (!waitForOpacity(h, razor, 255, 3.0)) {
            error = "the razor never became ready";
            return false;
        }
        return true;
    };
}

// ---- the ride ----------------------------------------------------------------------------------

const std::vector<PlayStep>& ridePlay() {
    static const std::vector<PlayStep> play = {
        commands("wait 2.3; expect @Black_Cover.opacity == 255"),
        commands("tap @Hint_Close; wait 1.05; expect @Sky_Back.tag == 5"),
        commands("wait 46; expect @Next_Button.scale.0 > 0.5"),
    };
    return play;
}

PlayStep rideHighJump() { return commands("tap 600 300; tap 600 300; wait 0.4"); }

// The wait is measured on the harness clock, so the ride is expected to be the scene the run
// started in: at time 0.5 it waits 1.75 s more.
bool startTheRide(harness::Harness& h, std::string& error) {
    // The instructions are fully shown 2.25 s after the ride opens: the cover is black and still
    // from 2 s on, the panel has grown by 2.2 s.
    h.wait(2.25 - h.time());
    if (!need(h, "Hint_Close", error)) return false;
    h.tap(*h.nodeCenter("Hint_Close"));
    // The run counts as started once the scene's `Run_Sound_Id` is not 0. The value comes from the
    // `members` dump section, which installGame registers, and the key may be absent, hence the
    // contains test.
    const bool running = waitUntil(h, [&] {
        const nlohmann::json members = h.dump()["members"];
        return members.contains("Run_Sound_Id") && members["Run_Sound_Id"].get<int>() != 0;
    }, 1.5);
    if (!running) error = "the run did not start";
    return running;
}

// ---- the wedding hall --------------------------------------------------------------------------

const std::vector<PlayStep>& hallPlay() {
    // Both steps end by tapping the next button, so the first leaves the hall at the candles and
    // the second at the roses. The candle points here are fixed numbers; lightTheCandles works
    // them out from the wicks.
    static const std::vector<PlayStep> play = {
        commands("drag @Decoration_1 @Decoration_Shadow_1 steps 12; drag @Decoration_2 @Decoration_Shadow_2 steps 12; "
                 "wait 0.5; tap @Next_Button; wait 1.2"),
        commands("down @Matches_Tool; move 596.74 364.38; move 888.76 357.4; up 888.76 357.4; wait 0.5; "
                 "tap @Next_Button; wait 1"),
    };
    return play;
}

bool decorateTheHall(harness::Harness& h, std::string& error) {
    for (int which : {1, 2}) {
        const std::string name = "Decoration_" + std::to_string(which);
        engine::Node* decoration = need(h, name, error);
        engine::Node* outline = need(h, "Decoration_Shadow_" + std::to_string(which), error);
        if (!decoration || !outline) return false;
        // The result is not used: a decoration still busy after 2 s is dragged all the same, and
        // the tag test reports a failure. Positions are read after the wait, so the drag starts
        // where the decoration then is.
        waitUntil(h, [&] { return decoration->numberOfRunningActions() <= 1; }, 2.0);
        h.drag(screenPosition(decoration), screenPosition(outline), 12);
        if (decoration->tag() != 1) {
            error = name + " did not snap into its outline";
            return false;
        }
    }
    return true;
}

// The button counts as up once its scale passes 0.5. `settle` is plain waiting after the tap with
// no check at its end, so it must be long enough for what the caller does next.
bool tapNext(harness::Harness& h, double settle, std::string& error) {
    engine::Node* next = need(h, "Next_Button", error);
    if (!next) return false;
    if (!waitUntil(h, [&] { return next->scaleX() > 0.5f; }, 1.5)) {
        error = "the next button never came up";
        return false;
    }
    h.tap(screenPosition(next));
    h.wait(settle);
    return true;
}

namespace {

// The finger that holds the matches with their head on `wick` (the head is 230 left of and 90
// above the finger).
Vec2 fingerForWick(engine::Node* wick) { return onScreen(wick, wick->position() + Vec2(230.f, -90.f)); }

}  // namespace

// Returns with the finger still down and the matches in hand, so the caller must lift it, as
// lightTheCandles does.
bool holdTheMatches(harness::Harness& h, std::string& error) {
    engine::Node* matches = need(h, "Matches_Tool", error);
    if (!matches) return false;
    waitUntil(h, [&] { return matches->numberOfRunningActions() <= 1; }, 2.0);
    h.touchDown(onScreen(matches, matches->position() + Vec2(-60.f, 40.f)));
    h.touchMove(onScreen(matches, {760.f, 260.f}));
    return true;
}

bool lightTheCandles(harness::Harness& h, std::string& error) {
    engine::Node* wick1 = need(h, "Wick_Dumy_1", error);
    engine::Node* wick2 = need(h, "Wick_Dumy_2", error);
    engine::Node* flame1 = need(h, "Flame_1", error);
    engine::Node* flame2 = need(h, "Flame_2", error);
    // holdTheMatches comes last in the condition, so a missing wick or flame ends the call before
    // the finger goes down.
    if (!wick1 || !wick2 || !flame1 || !flame2 || !holdTheMatches(h, error)) return false;
    // The finger jumps straight from wick to wick and is lifted on the second. A wick at 500, 400
    // puts it at 730, 310 in the layer.
    h.touchMove(fingerForWick(wick1));
    h.touchMove(fingerForWick(wick2));
    h.touchUp(fingerForWick(wick2));
    if (flame1->tag() != 1 || flame2->tag() != 1) {
        error = "the candles were not lit";
        return false;
    }
    return true;
}

bool reachTheRoses(harness::Harness& h, std::string& error) {
    return decorateTheHall(h, error) && tapNext(h, 1.2, error) && lightTheCandles(h, error) && tapNext(h, 1.0, error);
}

bool placeTheRoses(harness::Harness& h, std::string& error) {
    for (int i = 1; i <= 7; ++i) {
        engine::Node* rose = need(h, "Rose_Flower_" + std::to_string(i), error);
        engine::Node* target = need(h, "Rose_Target_" + std::to_string(i), error);
        if (!rose || !target) return false;
        // A skipped rose is no failure, so the call can succeed with fewer than seven placed.
        if (rose->position().y < -100.f) continue;  // out of play
        waitUntil(h, [&] { return rose->numberOfRunningActions() <= 1; }, 2.0);
        h.drag(screenPosition(rose), screenPosition(target), 8);
        // A placed rose shows it by a scale of 0, not by a tag as the decorations do, and this is
        // read right after the release.
        if (rose->scaleX() != 0.f) {
            error = rose->name() + " was not placed";
            return false;
        }
    }
    return true;
}

bool reachTheRing(harness::Harness& h, std::string& error) {
    return reachTheRoses(h, error) && placeTheRoses(h, error) && tapNext(h, 1.8, error);
}

// ---- the princess's scene -----------------------------------------------------------------------

const std::vector<PlayStep>& princessPlay() {
    // Each step's closing wait has to cover the flash and the next tool's arrival, since the
    // following step picks its tool up without checking that it is ready.
    static const std::vector<PlayStep> play = {
        commands("wait 1.2; drag @Tiara_Tool 600 500 358 621 steps 10; wait 4.5"),
        commands("drag @Crown_Tool 600 500 358 621 steps 10; wait 4.5"),
        commands("drag @Lipstick_Tool 310 126 360 126 310 126 360 126 310 126 steps 20; wait 4.5"),
        commands("down @Perfume_Tool; move 485 46; wait 0.6; move 280 40; up 280 40; wait 5"),
    };
    return play;
}

namespace {

// Until the flash of the finished item has come and gone.
bool waitOutTheFlash(harness::Harness& h, std::string& error) {
    engine::Node* white = need(h, "White_Screen", error);
    if (!white) return false;
    // Before the flash begins the white screen may be as clear and still as after it, and the test
    // below could pass at once; these 0.3 s let the flash start first.
    h.wait(0.3);
    return waitUntil(h, [&] { return white->opacity() == 0 && white->numberOfRunningActions() == 0; }, 6.0);
}

}  // namespace

// The tool must be ready before its position is read, which waitUntilReady sees to. The head is a
// point in the space of the background's parent, and tag 1 right after the release means the tool
// was placed.
bool placeOnTheHead(harness::Harness& h, const std::string& tool, std::string& error) {
    if (!waitUntilReady(h, tool, error)) return false;
    engine::Node* node = need(h, tool, error);
    engine::Node* background = need(h, "Background", error);
    if (!node || !background) return false;
    const Vec2 head = onScreen(background, {358.3f, 621.65f});
    h.drag(screenPosition(node), head, 6);
    if (node->tag() != 1) {
        error = tool + " was not placed";
        return false;
    }
    return true;
}

bool crown(harness::Harness& h, const std::string& tool, std::string& error) {
    return placeOnTheHead(h, tool, error) && waitOutTheFlash(h, error);
}

namespace {

// The lipstick's finger for its tip (140 above the finger) on the lips area.
Vec2 lipstickFinger(engine::Node* lips, float dx) { return onScreen(lips, lips->position() + Vec2(dx, -140.f)); }

}  // namespace

bool paintTheLips(harness::Harness& h, std::string& error) {
    if (!waitUntilReady(h, "Lipstick_Tool", error)) return false;
    engine::Node* lipstick = need(h, "Lipstick_Tool", error);
    engine::Node* lips = need(h, "Lips_Dumy", error);
    if (!lipstick || !lips) return false;
    h.touchDown(screenPosition(lipstick));
    // Even rubs go to -8 and odd ones to 8, so each move after the first crosses 16 points of the
    // lips. The opacity leaving 255 ends the rubbing, with 80 moves as the limit.
    for (int rub = 0; rub < 80 && lipstick->opacity() == 255; ++rub) h.touchMove(lipstickFinger(lips, rub % 2 ? 8.f : -8.f));
    h.touchUp(lipstickFinger(lips, 0.f));
    if (lipstick->opacity() != 254) {
        error = "the lips were never done";
        return false;
    }
    return waitOutTheFlash(h, error);
}

namespace {

// The perfume's finger for its nozzle (40 left of and 135 above the finger) on `mark`.
Vec2 perfumeFinger(engine::Node* mark) { return onScreen(mark, mark->position() + Vec2(40.f, -135.f)); }

}  // namespace

bool sprayThePrince(harness::Harness& h, std::string& error) {
    if (!waitUntilReady(h, "Perfume_Tool", error)) return false;
    engine::Node* perfume = need(h, "Perfume_Tool", error);
    engine::Node* mark1 = need(h, "Spray_Hint_1", error);
    engine::Node* mark2 = need(h, "Spray_Hint_2", error);
    if (!perfume || !mark1 || !mark2) return false;
    h.touchDown(screenPosition(perfume));
    h.touchMove(perfumeFinger(mark1));
    // The finger stays over the first mark for 0.55 s before it goes on. The second mark gets no
    // such wait, and both tags are read only after the release.
    h.wait(0.55);
    h.touchMove(perfumeFinger(mark2));
    h.touchUp(perfumeFinger(mark2));
    if (mark1->tag() != 1 || mark2->tag() != 1) {
        error = "the spray marks were not sprayed";
        return false;
    }
    return true;
}

// The order matters, as each item waits for its own tool to become ready. The first three also
// wait out their flash, while the spray returns at once, so the wait of up to 6 s for the kiss
// lips begins right after the release.
bool reachTheKiss(harness::Harness& h, std::string& error) {
    if (!(crown(h, "Tiara_Tool", error) && crown(h, "Crown_Tool", error) && paintTheLips(h, error) &&
          sprayThePrince(h, error)))
        return false;
    engine::Node* lips = need(h, "Kiss_Lips", error);
    return lips && waitUntil(h, [&] { return lips->isVisible(); }, 6.0);
}

}  // namespace scene_play
