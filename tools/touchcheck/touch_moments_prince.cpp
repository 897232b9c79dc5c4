// The salon's rows of the touch-area table: one moment for each of its nine tools, at the instant
// the tool is ready, and the next button at the end.
#include <string>
#include <vector>

#include "tools/touchcheck/touch_moments.h"

namespace touchcheck {
namespace {

// The salon played tool by tool, as a child plays it (the same strokes as its e2e script): each
// step does one tool's work, lets go and waits until the next tool has slid in and is ready.
// The moment of tool k plays the steps before it.
const std::vector<std::string> kSalonPlay = {
    // 1 the cream brush from the jar foams the lower face
    "drag @Cream_Jar 325 360 510 360 510 395 325 395 325 430 510 430 510 465 325 465 325 500 510 500 715 500 715 465 "
    "515 465 515 430 715 430 715 395 515 395 515 360 715 360 steps 80; expect @Cream_Brush.opacity == 254; "
    "wait 2; expect @Razor_Tool.opacity == 255",
    // 2 the razor shaves the foam
    "drag @Razor_Tool 542 220 750 220 750 255 542 255 542 290 750 290 750 325 542 325 542 360 750 360 750 255 542 255 "
    "542 220 steps 60; expect @Razor_Tool.opacity == 254; wait 2; expect @Towel_Tool.opacity == 255",
    // 3 the face towel wipes the four patches left
    "drag @Towel_Tool 620 405 451 358 485 312 538 301 620 405 451 358 485 312 538 301 steps 60; "
    "expect @Towel_Tool.opacity == 254; wait 2; expect @Bowl_Brush.opacity == 255",
    // 4 the brush from the bowl paints the mask
    "drag @Mask_Bowl 525 470 645 470 525 470 645 470 525 470 steps 80; expect @Bowl_Brush.opacity == 254; "
    "wait 2; expect @Cucumber_Tool.opacity == 255",
    // 5 a cucumber slice onto each eye
    "drag @Cucumber_Tool @Dumy_Eye1 steps 10; drag @Cucumber_Tool @Dumy_Eye2 steps 10; "
    "expect @Cucumber_Tool.opacity == 254; wait 2; expect @Shampoo_Tool.opacity == 255",
    // 6 the shampoo lathers the hair
    "drag @Shampoo_Tool 450 618 452 649 466 734 509 721 450 618 466 734 728 709 700 709 756 709 700 709 steps 100; "
    "expect @Shampoo_Tool.opacity == 254; wait 2; expect @Jug_Tool.opacity == 255",
    // 7 the jug rinses the slices, the mask and the hair
    "drag @Jug_Tool 683 499 541 496 560 390 660 390 560 390 660 390 560 390 450 548 466 664 509 651 452 579 450 548 "
    "466 664 509 651 452 579 728 639 663 714 547 716 728 639 663 714 547 716 steps 60; expect @Jug_Tool.opacity == 254; "
    "wait 2; expect @Towel_Tool2.opacity == 255",
    // 8 the hair towel dries the hair
    "drag @Towel_Tool2 413 607 573 607 413 607 573 607 steps 100; expect @Towel_Tool2.opacity == 254; wait 2; "
    "expect @Comb_Tool.opacity == 255",
    // 9 the comb combs it; the next button grows
    "drag @Comb_Tool 413 648 573 648 413 648 573 648 steps 100; expect @Comb_Tool.opacity == 254; wait 1.5; "
    "expect @Next_Button.scale.0 > 0.5",
};

// The salon from its start to the instant the tool of step `step` (1 to 9) is ready; 10: the
// next button up.
std::string salonUpTo(int step) {
    std::string script = "wait 0.5";
    for (int k = 1; k < step; ++k) script += "; " + kSalonPlay[k - 1];
    return script;
}

// Some slots of the standing prince.
ArtRef prince(std::vector<std::string> slots) { return {"Prince_Anim", std::move(slots)}; }

// The face a child foams, shaves and paints: the skin, the stubble, the mouth and the eyes.
ArtRef princeFace() { return prince({"Head", "Beard_*", "Mouth", "Eyes"}); }
// The hair in all its states: the clean hair, the shaggy wet hair and the tangled strands.
ArtRef princeHair() { return prince({"Hair", "Hair_1", "Hair_2"}); }

// The foam patch areas first..last, each on its own foam.
std::vector<AreaGroup> foamPatches(int first, int last) {
    std::vector<AreaGroup> groups;
    for (int k = first; k <= last; ++k)
        groups.push_back({"Dumy_Foam_" + std::to_string(k), {prince({"Foam_" + std::to_string(k)})}});
    return groups;
}

// A tool a child takes where it waits: its pick box lies on its picture, and the picture stays
// inside the box.
void addTool(Moment& m, const std::string& tool) {
    m.areas.push_back({tool, {}});
    m.tools.push_back({tool, {tool}});
}

Moment salonMoment(std::string name, int step) {
    return {.name = std::move(name), .scene = "Prince_Salon", .script = salonUpTo(step), .backdrop = {"Background"}};
}

}  // namespace

void addSalonMoments(std::vector<Moment>& m) {
    // 1 the cream: the brush waits in the jar, the patches lie on the lower face and take the
    // stubble the child foams.
    Moment cream = salonMoment("salon-cream", 1);
    cream.areas = {{"Dumy_Foam_*", {princeFace()}}, {"Fase_Mask", {princeFace()}}};
    addTool(cream, "Cream_Jar");
    cream.coverage = {{"the stubble", {prince({"Beard_2"})}, {"Dumy_Foam_*"}}};
    m.push_back(cream);

    // 2 the razor: the patches it shaves (5 to 20) lie on the foam and take all of it. The
    // patches stand closer than their size, so a patch's foam lies partly under its neighbours':
    // each is judged against all the foam.
    Moment razor = salonMoment("salon-razor", 2);
    razor.areas = {{"Dumy_Foam_*", {prince({"Foam_*"})}}};
    addTool(razor, "Razor_Tool");
    razor.coverage = {{"the foam", {prince({"Foam_*"})}, {"Dumy_Foam_*"}}};
    m.push_back(razor);

    // 3 the face towel: the four patches the razor left, on their foam.
    Moment towel = salonMoment("salon-face-towel", 3);
    towel.areas = foamPatches(1, 4);
    addTool(towel, "Towel_Tool");
    towel.coverage = {{"the foam left", {prince({"Foam_*"})}, {"Dumy_Foam_*"}}};
    m.push_back(towel);

    // 4 the mask: the face area on the face (the mask it paints is the upper face, from the
    // mouth to the forehead; at the jug it is checked to lie inside the area).
    Moment mask = salonMoment("salon-mask", 4);
    mask.areas = {{"Fase_Mask", {princeFace()}}};
    addTool(mask, "Mask_Bowl");
    m.push_back(mask);

    // 5 the cucumber slices: the eye areas on the eyes, which the mask now shows as its two
    // eye holes.
    Moment cucumber = salonMoment("salon-cucumber", 5);
    const ArtRef eyes = prince({"Eyes", "phase1mask"});
    cucumber.areas = {{"Dumy_Eye1", {eyes}}, {"Dumy_Eye2", {eyes}}};
    addTool(cucumber, "Cucumber_Tool");
    m.push_back(cucumber);

    // 6 the shampoo: the lather areas and the hair area on the hair, and the hair in the hair
    // area. The lather the bottle squeezes out is a box 70 x 170 that meets the seven small
    // lather areas from all over the hair, so the hair is not asked to lie inside those.
    Moment shampoo = salonMoment("salon-shampoo", 6);
    shampoo.areas = {{"Shampu_Balla_*", {princeHair()}}, {"Dumy_Hair", {princeHair()}}};
    addTool(shampoo, "Shampoo_Tool");
    shampoo.coverage = {{"the hair", {princeHair()}, {"Dumy_Hair"}}};
    m.push_back(shampoo);

    // 7 the jug: each lather area on its lather, the face area on the mask, the eyes on the
    // slices.
    Moment jug = salonMoment("salon-jug", 7);
    jug.areas = {{"Shampu_Balla_*", {prince({"Hair_Bubble_{i}"})}},
                 {"Fase_Mask", {prince({"phase1mask"})}},
                 {"Dumy_Eye1", {prince({"phase1cucumberuse"})}},
                 {"Dumy_Eye2", {prince({"phase1cucumberuse2"})}}};
    addTool(jug, "Jug_Tool");
    jug.coverage = {{"the lather", {prince({"Hair_Bubble_*"})}, {"Shampu_Balla_*"}},
                    {"the mask", {prince({"phase1mask"})}, {"Fase_Mask"}},
                    {"the slices", {prince({"phase1cucumberuse*"})}, {"Dumy_Eye1", "Dumy_Eye2"}}};
    m.push_back(jug);

    // 8 the hair towel and 9 the comb: the hair area on the hair, and the wet hair they dry
    // and the tangles they comb inside it.
    Moment hairTowel = salonMoment("salon-hair-towel", 8);
    hairTowel.areas = {{"Dumy_Hair", {princeHair()}}};
    addTool(hairTowel, "Towel_Tool2");
    hairTowel.coverage = {{"the wet hair", {prince({"Hair_1"})}, {"Dumy_Hair"}}};
    m.push_back(hairTowel);

    Moment comb = salonMoment("salon-comb", 9);
    comb.areas = {{"Dumy_Hair", {princeHair()}}};
    addTool(comb, "Comb_Tool");
    comb.coverage = {{"the tangled hair", {prince({"Hair_2"})}, {"Dumy_Hair"}}};
    m.push_back(comb);

    Moment next = salonMoment("salon-next", 10);
    next.areas = {{"Next_Button", {}}};
    m.push_back(next);
}

}  // namespace touchcheck
