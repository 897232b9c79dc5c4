// The horse's rows of the touch-area table: the wash (leaves, brush, sponge, jug, comb, next
// button), the hoof close-up (brush, nail file, oil) and the ride (instructions, the run, a jump,
// the end picture).
#include <string>
#include <vector>

#include "harness/harness.h"
#include "tools/touchcheck/moment_steps.h"
#include "tools/touchcheck/touch_moments.h"

namespace touchcheck {
namespace {

using engine::Vec2;

// ---- the horse wash ----------------------------------------------------------------------------

// Every leaf from where it sticks into the ring over the bin.
std::string leavesIntoTheBin() {
    std::string script;
    for (int k = 1; k <= 17; ++k) script += "drag @Leaf_Dirt_" + std::to_string(k) + " @Bin_Hint steps 3; ";
    return script + "expect @Leaf_Dirt_17.tag == 1; wait 2.5";
}

// The wash played task by task, as a child plays it (the strokes of its e2e script): each step
// finishes one task, lets go and waits until the next tool has slid in.
const std::vector<PlayStep>& washPlay() {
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

// ---- the hoof close-up -------------------------------------------------------------------------

// Each tool swept over both hooves, row by row, and let go; the next tool slides in (the strokes
// of the close-up's e2e script: the file's and the oil's working points lie off the finger).
const std::vector<PlayStep>& hoofPlay() {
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

ArtRef horse(std::vector<std::string> slots) { return {"Horse_Anim", std::move(slots)}; }

// The horse's 35 soap bubbles ("1_bubble" to "35_bubble").
ArtRef soapBubbles() {
    std::vector<std::string> slots;
    for (int k = 1; k <= 35; ++k) slots.push_back(std::to_string(k) + "_bubble");
    return horse(std::move(slots));
}

void addWashMoments(std::vector<Moment>& m) {
    auto wash = [](std::string name, std::size_t stepsBefore) {
        return Moment{.name = std::move(name),
                      .scene = "Horse_Clining",
                      .script = "wait 0.5",
                      .reach = playFirst(washPlay(), stepsBefore),
                      .backdrop = {"Background"}};
    };

    // The leaves: each leaf's pick box on the leaf it takes off the horse, every leaf in a box.
    Moment leaves = wash("wash-leaves", 0);
    leaves.areas = {{"Leaf_Dirt_*", {horse({"L_{i}", "L_1_{i}"})}}};
    leaves.coverage = {{"the leaves", {horse({"L_*"})}, {"Leaf_Dirt_*"}}};
    m.push_back(leaves);

    // The brush. What it scrubs is decided by the pixels of the body area under it, not by a
    // box, so only its pick box is checked here.
    Moment brush = wash("wash-brush", 1);
    addTool(brush, "Brush_Tool");
    m.push_back(brush);

    // The horse standing still with the brush ready: the coat a child scrubs, soaps and rinses
    // (body, neck, head and legs) lies on the pixels of the body picture the tools are tested
    // against, all but its outline.
    Moment body = wash("wash-body", 1);
    body.reach = [](harness::Harness& h, std::string& error) {
        return playFirst(washPlay(), 1)(h, error) && h.runInline("wait 3", error);
    };
    body.coverage = {{.label = "the coat in the body picture",
                      .art = {horse({"Body", "Neck", "Head", "Leg_*"})},
                      .areas = {},
                      .pixelAreas = {"Body_Dirt_Area"},
                      .maxUncovered = 0.06}};
    m.push_back(body);

    // The sponge: the bubble areas on the horse. The sponge's own box is about twice a bubble
    // area and meets the bubbles from all over the body, so the body is not asked to lie inside
    // the areas themselves.
    Moment sponge = wash("wash-sponge", 2);
    sponge.areas = {{"Dumy_Soap_*", {{"Horse_Anim"}}}};
    addTool(sponge, "Sponge_Tool");
    m.push_back(sponge);

    // The jug: the bubble areas on the bubbles, every bubble in an area. The bubbles stand
    // closer than their size, so a bubble lies partly under its neighbours: each area is judged
    // against all of them.
    Moment jug = wash("wash-jug", 3);
    jug.areas = {{"Dumy_Soap_*", {soapBubbles()}}};
    addTool(jug, "Jug_Tool");
    jug.coverage = {{"the bubbles", {soapBubbles()}, {"Dumy_Soap_*"}}};
    m.push_back(jug);

    // While the jug pours over the back: the area that rinses lies on the drawn stream and its
    // splash.
    Moment pouring = wash("wash-jug-pouring", 3);
    pouring.reach = [](harness::Harness& h, std::string& error) {
        return playFirst(washPlay(), 3)(h, error) && hold("Jug_Tool", {{540.f, 415.f}}, 10)(h, error);
    };
    pouring.areas = {{"Jug_Water_Dumy", {{"Jug_Water"}}}};
    m.push_back(pouring);

    // The comb: the mane and tail areas on the mane and tail (and the neck and back they grow
    // from), and the dirty mane and tail inside them.
    Moment comb = wash("wash-comb", 4);
    comb.areas = {{"Mane_Dirt_Area", {horse({"Mane", "cumb_Hair", "Neck"})}},
                  {"Tail_Dirt_Area", {horse({"Tail", "Cumb_tail", "Body"})}}};
    addTool(comb, "Comb_Tool");
    comb.coverage = {{"the dirty mane", {horse({"cumb_Hair"})}, {"Mane_Dirt_Area"}},
                     {"the dirty tail", {horse({"Cumb_tail"})}, {"Tail_Dirt_Area"}}};
    m.push_back(comb);

    // Back from the hoof close-up: the horse dances and the next button is up.
    Moment next = wash("wash-next", washPlay().size());
    next.reach = [](harness::Harness& h, std::string& error) {
        return playFirst(washPlay(), washPlay().size())(h, error) && playFirst(hoofPlay(), hoofPlay().size())(h, error) &&
               h.runInline("wait 2.1; expect scene == Horse_Clining; wait 1; expect @Next_Button.scale.0 > 0.5", error);
    };
    next.areas = {{"Next_Button", {}}};
    m.push_back(next);
}

void addHoofMoments(std::vector<Moment>& m) {
    // The hooves a tool cleans: their dirt (in the dirt texture) and the clean hooves under it.
    const std::vector<ArtRef> hooves = {{"Dirt_Texture"}, {"Nail_Shine_Left"}, {"Nail_Shine_Right"}};
    const char* const tools[] = {"Hoof_Brush", "Nail_File", "Oil_Bottle"};
    const char* const names[] = {"hoof-brush", "hoof-file", "hoof-oil"};
    for (std::size_t step = 0; step < hoofPlay().size(); ++step) {
        // The check rectangles the tool's working point marks and the dirt area whose box starts
        // its sound lie on the hooves; the dirt lies in the check rectangles.
        Moment hoof{.name = names[step],
                    .scene = "Horse_Zoom",
                    .script = "wait 0.5",
                    .reach = playFirst(hoofPlay(), step),
                    .backdrop = {"Background"},
                    .areas = {{"Leg_Dumy_*", hooves}, {"Brush_Dirt_Left", hooves}, {"Brush_Dirt_Right", hooves}},
                    .coverage = {{"the dirt", {{"Dirt_Texture"}}, {"Leg_Dumy_*"}}}};
        addTool(hoof, tools[step]);
        m.push_back(hoof);
    }
}

// ---- the ride ----------------------------------------------------------------------------------

void addRideMoments(std::vector<Moment>& m) {
    // The instructions over the black cover: the close button.
    m.push_back({.name = "ride-instructions",
                 .scene = "Horse_Riding",
                 .script = "wait 2.3; expect @Black_Cover.opacity == 255",
                 .backdrop = {"Black_Cover", "Hint_Panel"},
                 .areas = {{"Hint_Close", {}}}});

    // The run (a tap anywhere on the sky jumps): the horse's body box, which collects the roses,
    // lies on the running horse and holds its body; the first rose flies in.
    const std::string run = "wait 2.3; tap @Hint_Close; wait 1.05; expect @Sky_Back.tag == 5";
    const std::vector<std::string> landscape = {"Sky_Back", "Sky_Layer", "Rock_Layer", "Back_Tree_Layer",
                                                "Ground_Layer"};
    const std::vector<AreaGroup> horseBody = {{"Horse_Body", {{"Horse_Anim"}}}};
    const std::vector<Coverage> horseInBody = {{"the body", {horse({"Body"})}, {"Horse_Body"}},
                                               {"the horse", {{"Horse_Anim"}}, {"Horse_Body"}}};
    Moment running{.name = "ride-run",
                   .scene = "Horse_Riding",
                   .script = run,
                   .backdrop = landscape,
                   .areas = horseBody,
                   .coverage = horseInBody};
    running.areas.push_back({"Rose_1", {}});
    m.push_back(running);

    // At the top of a high jump: the body box has jumped with the horse.
    m.push_back({.name = "ride-jump",
                 .scene = "Horse_Riding",
                 .script = run + "; tap 600 300; tap 600 300; wait 0.4",
                 .backdrop = landscape,
                 .areas = horseBody,
                 .coverage = horseInBody});

    // The end picture: the next button.
    m.push_back({.name = "ride-next",
                 .scene = "Horse_Riding",
                 .script = run + "; wait 46; expect @Next_Button.scale.0 > 0.5",
                 .backdrop = {"Intro_Background"},
                 .areas = {{"Next_Button", {}}}});
}

}  // namespace

void addHorseMoments(std::vector<Moment>& m) {
    addWashMoments(m);
    addHoofMoments(m);
    addRideMoments(m);
}

}  // namespace touchcheck
