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

using scene_play::hoofPlay;
using scene_play::rideHighJump;
using scene_play::ridePlay;
using scene_play::washPlay;

using engine::Vec2;

// ---- the horse wash ----------------------------------------------------------------------------

// ---- the hoof close-up -------------------------------------------------------------------------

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
                 .reach = playFirst(ridePlay(), 1),
                 .backdrop = {"Black_Cover", "Hint_Panel"},
                 .areas = {{"Hint_Close", {}}}});

    // The run (a tap anywhere on the sky jumps): the horse's body box, which collects the roses,
    // lies on the running horse and holds its body; the first rose flies in.
    const std::vector<std::string> landscape = {"Sky_Back", "Sky_Layer", "Rock_Layer", "Back_Tree_Layer",
                                                "Ground_Layer"};
    const std::vector<AreaGroup> horseBody = {{"Horse_Body", {{"Horse_Anim"}}}};
    const std::vector<Coverage> horseInBody = {{"the body", {horse({"Body"})}, {"Horse_Body"}},
                                               {"the horse", {{"Horse_Anim"}}, {"Horse_Body"}}};
    Moment running{.name = "ride-run",
                   .scene = "Horse_Riding",
                   .reach = playFirst(ridePlay(), 2),
                   .backdrop = landscape,
                   .areas = horseBody,
                   .coverage = horseInBody};
    running.areas.push_back({"Rose_1", {}});
    m.push_back(running);

    // At the top of a high jump: the body box has jumped with the horse.
    m.push_back({.name = "ride-jump",
                 .scene = "Horse_Riding",
                 .reach = [](harness::Harness& h, std::string& error) {
                     return playFirst(ridePlay(), 2)(h, error) && rideHighJump()(h, error);
                 },
                 .backdrop = landscape,
                 .areas = horseBody,
                 .coverage = horseInBody});

    // The end picture: the next button.
    m.push_back({.name = "ride-next",
                 .scene = "Horse_Riding",
                 .reach = playFirst(ridePlay(), 3),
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
