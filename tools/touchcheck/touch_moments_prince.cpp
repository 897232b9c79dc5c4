// The salon's rows of the touch-area table: one moment for each of its nine tools, at the instant
// the tool is ready, and the next button at the end.
#include <string>
#include <vector>

#include "tools/touchcheck/moment_steps.h"
#include "tools/touchcheck/touch_moments.h"

namespace touchcheck {
namespace {

using scene_play::salonPlay;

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

// The salon from its start to the instant the tool of step `step` (1 to 9) is ready; 10: the
// next button up.
Moment salonMoment(std::string name, int step) {
    return {.name = std::move(name),
            .scene = "Prince_Salon",
            .script = "wait 0.5",
            .reach = playFirst(salonPlay(), static_cast<std::size_t>(step - 1)),
            .backdrop = {"Background"}};
}

}  // namespace

void addSalonMoments(std::vector<Moment>& m) {
    // 1 the cream: the brush waits in the jar, the patches lie on the lower face and take the
    // stubble the child foams.
    Moment cream = salonMoment("salon-cream", 1);
    cream.areas = {{"Dumy_Foam_*", {princeFace()}}, {"Fase_Mask", {princeFace()}}};
    addTool(cream, "Cream_Jar");
    // The face area takes the whole stubble too: foaming the chin is on the face.
    cream.coverage = {{"the stubble", {prince({"Beard_2"})}, {"Dumy_Foam_*"}},
                      {"the stubble in the face area", {prince({"Beard_2"})}, {"Fase_Mask"}}};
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
    mask.coverage = {{"the face", {princeFace()}, {"Fase_Mask"}}};
    m.push_back(mask);

    // 5 the cucumber slices: the eye areas on the eyes, which look out through the mask's two
    // eye holes: the eyes and the face around them, not the mask over the face.
    Moment cucumber = salonMoment("salon-cucumber", 5);
    const ArtRef eyes = prince({"Eyes", "Head"});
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

    // 7 the jug: each lather area on its lather, the face area on the masked face, the eyes on
    // the slices.
    Moment jug = salonMoment("salon-jug", 7);
    jug.areas = {{"Shampu_Balla_*", {prince({"Hair_Bubble_{i}"})}},
                 {"Fase_Mask", {prince({"Head", "Beard_*", "Mouth", "Eyes", "phase1mask"})}},
                 {"Dumy_Eye1", {prince({"phase1cucumberuse"})}},
                 {"Dumy_Eye2", {prince({"phase1cucumberuse2"})}}};
    addTool(jug, "Jug_Tool");
    jug.coverage = {{"the lather", {prince({"Hair_Bubble_*"})}, {"Shampu_Balla_*"}},
                    {"the mask", {prince({"phase1mask"})}, {"Fase_Mask"}},
                    {"the slices", {prince({"phase1cucumberuse*"})}, {"Dumy_Eye1", "Dumy_Eye2"}}};
    m.push_back(jug);

    // 7 while the jug pours over the left eye: the area that rinses the eyes and the mask lies on
    // the splash of the drawn stream.
    Moment pouring = salonMoment("salon-jug-pouring", 7);
    pouring.reach = [](harness::Harness& h, std::string& error) {
        return playFirst(salonPlay(), 6)(h, error) && hold("Jug_Tool", {{682.89f, 498.86f}}, 10)(h, error);
    };
    pouring.areas = {{"Brush_Dumy", {{"Jug_Water"}}}};
    m.push_back(pouring);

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
