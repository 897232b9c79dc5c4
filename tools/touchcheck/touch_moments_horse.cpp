// The horse's rows of the touch-area table: the wash (leaves, brush, sponge, jug, comb, next
// button), the hoof close-up (brush, nail file, oil) and the ride (instructions, the run, a jump,
// the end picture).
#include <string>
#include <vector>

#include "tools/touchcheck/touch_moments.h"

namespace touchcheck {
namespace {

// ---- the horse wash ----------------------------------------------------------------------------

// The wash played task by task, as a child plays it (the strokes of its e2e script): each step
// finishes one task, lets go and waits until the next tool has slid in.
std::string leavesIntoTheBin() {
    std::string script;
    for (int k = 1; k <= 17; ++k) script += "drag @Leaf_Dirt_" + std::to_string(k) + " 922.82 316.8 steps 3; ";
    return script + "expect @Leaf_Dirt_17.tag == 1; wait 2.5; expect @Brush_Tool.pos.0 == 900.86";
}

const std::vector<std::string> kWashPlay = {
    leavesIntoTheBin(),
    "drag @Brush_Tool 380 420 390 420 380 420 390 420 steps 120; expect @Brush_Tool.opacity == 254; wait 2; "
    "expect @Sponge_Tool.pos.0 == 900.86",
    "drag @Sponge_Tool 625.5 550 625.5 550 505.5 245 505.5 245 225.5 315 225.5 315 steps 45; "
    "expect @Sponge_Tool.opacity == 254; wait 2; expect @Jug_Tool.pos.0 == 850",
    "drag @Jug_Tool 660 720 660 720 540 415 540 415 260 485 260 485 355 610 355 610 steps 122; "
    "expect @Jug_Tool.opacity == 254; wait 2; expect @Comb_Tool.pos.0 == 850",
    "drag @Comb_Tool 596.86 568.7 596.86 568.7 165.07 402.97 165.07 402.97 steps 240; "
    "expect @Comb_Tool.opacity == 254; wait 2.5; expect scene == Horse_Zoom; wait 0.5",
};

// ---- the hoof close-up -------------------------------------------------------------------------

// Each tool swept over both hooves, row by row, and let go; the next tool slides in (the strokes
// of the close-up's e2e script: the file's and the oil's working points lie off the finger).
const std::vector<std::string> kHoofPlay = {
    "drag @Hoof_Brush 334.3 127.4 385.2 118.9 444.1 132.4 416.7 159.9 293.9 161.9 251.9 142.9 206 141.9 164.1 193.3 "
    "211 192.3 262.4 201.8 324.8 197.3 366.2 180.3 409.7 206.3 459.6 181.3 500 210.3 465.6 249.7 417.2 253.2 365.7 "
    "238.7 309.3 239.7 270.9 239.7 213.5 245.7 159.6 251.7 179.1 298.6 246.9 274.2 482.1 296.6 615.8 218.3 670.2 "
    "204.8 714.2 182.3 754.6 223.8 802.5 187.3 853.4 265.7 835 230.8 798.5 254.7 717.7 238.2 642.8 243.7 595.9 "
    "267.2 556.4 242.7 559.9 302.6 641.8 288.2 685.2 273.7 748.1 299.6 794.5 303.6 853.4 311.1 892.9 275.7 889.9 "
    "337.1 837 321.1 713.2 324.1 667.8 317.6 600.9 322.6 561.9 351.1 steps 3; expect @Hoof_Brush.opacity == 254; "
    "wait 1.6",
    "drag @Nail_File 399.3 2 450.2 2 509.1 2.4 481.7 29.9 358.9 31.9 316.9 12.9 271 11.9 229.1 63.3 276 62.3 327.4 "
    "71.8 389.8 67.3 431.2 50.3 474.7 76.3 524.6 51.3 565 80.3 530.6 119.7 482.2 123.2 430.7 108.7 374.3 109.7 "
    "335.9 109.7 278.5 115.7 224.6 121.7 244.1 168.6 311.9 144.2 547 166.6 680.8 88.3 735.2 74.8 779.2 52.3 819.6 "
    "93.8 867.5 57.3 918.4 135.7 900 100.8 863.5 124.7 782.7 108.2 707.8 113.7 660.9 137.2 621.4 112.7 624.9 172.6 "
    "706.8 158.2 750.2 143.7 813.1 169.6 859.5 173.6 918.4 181.1 957.9 145.7 954.9 207.1 902 191.1 778.2 194.1 "
    "732.8 187.6 665.9 192.6 626.9 221.1 steps 3; expect @Nail_File.opacity == 254; wait 1.6",
    "drag @Oil_Bottle 404.3 187.4 455.2 178.9 514.1 192.4 486.7 219.9 363.9 221.9 321.9 202.9 276 201.9 234.1 253.3 "
    "281 252.3 332.4 261.8 394.8 257.3 436.2 240.3 479.7 266.3 529.6 241.3 570 270.3 535.6 309.7 487.2 313.2 435.7 "
    "298.7 379.3 299.7 340.9 299.7 283.5 305.7 229.6 311.7 249.1 358.6 316.9 334.2 552 356.6 685.8 278.3 740.2 "
    "264.8 784.2 242.3 824.6 283.8 872.5 247.3 923.4 325.7 905 290.8 868.5 314.7 787.7 298.2 712.8 303.7 665.9 "
    "327.2 626.4 302.7 629.9 362.6 711.8 348.2 755.2 333.7 818.1 359.6 864.5 363.6 923.4 371.1 962.9 335.7 959.9 "
    "397.1 907 381.1 783.2 384.1 737.8 377.6 670.9 382.6 631.9 411.1 steps 3; expect @Oil_Bottle.opacity == 254",
};

// The first `steps` entries of `play` after a short wait, one script.
std::string playFirst(const std::vector<std::string>& play, std::size_t steps) {
    std::string script = "wait 0.5";
    for (std::size_t k = 0; k < steps && k < play.size(); ++k) script += "; " + play[k];
    return script;
}

ArtRef horse(std::vector<std::string> slots) { return {"Horse_Anim", std::move(slots)}; }

// A tool a child takes where it waits: its pick box lies on its picture, and the picture stays
// inside the box.
void addTool(Moment& m, const std::string& tool) {
    m.areas.push_back({tool, {}});
    m.tools.push_back({tool, {tool}});
}

void addWashMoments(std::vector<Moment>& m) {
    auto wash = [](std::string name, std::size_t stepsBefore) {
        return Moment{.name = std::move(name),
                      .scene = "Horse_Clining",
                      .script = playFirst(kWashPlay, stepsBefore),
                      .backdrop = {"Background"}};
    };

    // The leaves: each leaf's pick box on the leaf it takes off the horse, every leaf in a box.
    Moment leaves = wash("wash-leaves", 0);
    leaves.areas = {{"Leaf_Dirt_*", {horse({"L_{i}", "L_1_{i}"})}}};
    leaves.coverage = {{"the leaves", {horse({"L_*"})}, {"Leaf_Dirt_*"}}};
    m.push_back(leaves);

    // The brush: the body area it scrubs on the horse, the mud in it.
    Moment brush = wash("wash-brush", 1);
    brush.areas = {{"Body_Dirt_Area", {{"Horse_Anim"}}}};
    addTool(brush, "Brush_Tool");
    brush.coverage = {{"the mud", {horse({"scrub_dirt", "sponge_dirt2"})}, {"Body_Dirt_Area"}}};
    m.push_back(brush);

    // The sponge: the bubble areas on the horse, the body they lather in them.
    Moment sponge = wash("wash-sponge", 2);
    sponge.areas = {{"Dumy_Soap_*", {{"Horse_Anim"}}}, {"Body_Dirt_Area", {{"Horse_Anim"}}}};
    addTool(sponge, "Sponge_Tool");
    sponge.coverage = {{"the body", {horse({"Body"})}, {"Dumy_Soap_*"}}};
    m.push_back(sponge);

    // The jug: each bubble area on its bubble, every bubble in its area.
    Moment jug = wash("wash-jug", 3);
    jug.areas = {{"Dumy_Soap_*", {horse({"{i}_bubble"})}}};
    addTool(jug, "Jug_Tool");
    jug.coverage = {{"the bubbles", {horse({"*_bubble"})}, {"Dumy_Soap_*"}}};
    m.push_back(jug);

    // The comb: the mane and tail areas on their dirt, the dirt in them.
    Moment comb = wash("wash-comb", 4);
    comb.areas = {{"Mane_Dirt_Area", {horse({"cumb_Hair"})}}, {"Tail_Dirt_Area", {horse({"Cumb_tail"})}}};
    addTool(comb, "Comb_Tool");
    comb.coverage = {{"the dirty mane", {horse({"cumb_Hair"})}, {"Mane_Dirt_Area"}},
                     {"the dirty tail", {horse({"Cumb_tail"})}, {"Tail_Dirt_Area"}}};
    m.push_back(comb);

    // Back from the hoof close-up: the horse dances and the next button is up.
    Moment next = wash("wash-next", kWashPlay.size());
    next.script += "; " + playFirst(kHoofPlay, kHoofPlay.size()) +
                   "; wait 2.1; expect scene == Horse_Clining; wait 1; expect @Next_Button.scale.0 > 0.5";
    next.areas = {{"Next_Button", {}}};
    m.push_back(next);
}

void addHoofMoments(std::vector<Moment>& m) {
    // The hooves a tool cleans: their dirt (in the dirt texture) and the clean hooves under it.
    const std::vector<ArtRef> hooves = {{"Dirt_Texture"}, {"Nail_Shine_Left"}, {"Nail_Shine_Right"}};
    const char* const tools[] = {"Hoof_Brush", "Nail_File", "Oil_Bottle"};
    const char* const names[] = {"hoof-brush", "hoof-file", "hoof-oil"};
    for (std::size_t step = 0; step < kHoofPlay.size(); ++step) {
        // The check rectangles the tool's working point marks and the dirt area whose box starts
        // its sound lie on the hooves; the dirt lies in the check rectangles.
        Moment hoof{.name = names[step],
                    .scene = "Horse_Zoom",
                    .script = playFirst(kHoofPlay, step),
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

    // The run: the whole sky takes the jump taps; the horse's body box, which collects the
    // roses, lies on the running horse and holds it; the first rose flies in.
    const std::string run = "wait 2.3; tap @Hint_Close; wait 1.05; expect @Sky_Back.tag == 5";
    const std::vector<std::string> landscape = {"Sky_Back", "Sky_Layer", "Rock_Layer", "Back_Tree_Layer",
                                                "Ground_Layer"};
    const std::vector<AreaGroup> horseBody = {{"Horse_Body", {{"Horse_Anim"}}}};
    const std::vector<Coverage> horseInBody = {{"the horse", {{"Horse_Anim"}}, {"Horse_Body"}}};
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
