#include "tools/touchcheck/touch_moments.h"

#include "harness/harness.h"
#include "tools/touchcheck/moment_steps.h"

namespace touchcheck {
namespace {

using scene_play::legCreamDabByDab;
using scene_play::spaPlay;

// ---- the table ---------------------------------------------------------------------------------

// The bathing prince: every slot of the bath skeleton except the tub, its water, the duck, the
// shadows and the foam.
ArtRef bathingPrince() {
    return {"Bath_Anim", {"Tub", "Water", "Duck", "Shadow_*", "Sponge_bubble_*"}, true};
}

const std::vector<std::string> kMapBackdrop = {"Map_Bg", "Map_Tile_1", "Map_Tile_2"};
const std::vector<std::string> kPanelItems = {"Setting_Item", "Level_Item", "Sound_Item", "Music_Item", "Share_Item"};

std::vector<AreaGroup> plainAreas(const std::vector<std::string>& names) {
    std::vector<AreaGroup> groups;
    for (const auto& name : names) groups.push_back({name, {}});
    return groups;
}

std::vector<Moment> makeMoments() {
    std::vector<Moment> m;

    m.push_back({.name = "title",
                 .scene = "MainScreen",
                 .script = "wait 3",
                 .backdrop = {"Main_Bg"},
                 .areas = plainAreas({"Play_Button", "Sound_Button", "Music_Button", "Title", "Couple"})});

    // The map: its left end (entries 1 and 2), then the ride and the wedding brought to the
    // middle of the screen. A tap on an entry's picture or its arrow opens it.
    m.push_back({.name = "map-bath-care",
                 .scene = "LevelScreen",
                 .script = "wait 2",
                 .backdrop = kMapBackdrop,
                 .areas = plainAreas({"Home_Button", "Bath_Character", "Level_Arrow_1", "Care_Front", "Level_Arrow_2"}),
                 .coverage = {{"entry 1 (the bath)", {{"Bath_Character"}}, {"Bath_Character", "Level_Arrow_1"}},
                              {"entry 2 (the horse wash)", {{"Care_Back"}, {"Dirty_Horse"}, {"Care_Front"}},
                               {"Care_Front", "Level_Arrow_2"}}}});
    m.push_back({.name = "map-ride",
                 .scene = "LevelScreen",
                 .script = "wait 2",
                 .reach = [](harness::Harness& h, std::string& e) { return dragMapToShow(h, "Ride_Sign", e); },
                 .backdrop = kMapBackdrop,
                 .areas = plainAreas({"Ride_Sign", "Level_Arrow_3"}),
                 .coverage = {{"entry 3 (the ride)", {{"Ride_Sign"}, {"Level_Horse"}}, {"Ride_Sign", "Level_Arrow_3"}}}});
    m.push_back({.name = "map-wedding",
                 .scene = "LevelScreen",
                 .script = "wait 2",
                 .reach = [](harness::Harness& h, std::string& e) { return dragMapToShow(h, "Wedding_Sign", e); },
                 .backdrop = kMapBackdrop,
                 .areas = plainAreas({"Wedding_Sign", "Level_Arrow_4"}),
                 .coverage = {{"entry 4 (the wedding)", {{"Wedding_Sign"}, {"Level_Couple"}},
                               {"Wedding_Sign", "Level_Arrow_4"}}}});

    // The settings panel: closed over the bath (whose layout moves it on wide screens), open
    // over the leg close-up.
    m.push_back({.name = "settings-closed",
                 .scene = "Prince_Spa",
                 .script = "wait 0.5",
                 .backdrop = {"Background"},
                 .areas = plainAreas({"Setting_Item"})});
    m.push_back({.name = "settings-open",
                 .scene = "Hair_Remove",
                 .script = "wait 0.5; tap @Setting_Item; wait 1.2",
                 .backdrop = {"Background"},
                 .areas = plainAreas(kPanelItems)});

    // The bath: the bees and the next button, then the foam areas while the sponge works
    // (they should lie on the prince), then the same areas while the jug rinses (they should
    // lie on their foam).
    m.push_back({.name = "bath-bees",
                 .scene = "Prince_Spa",
                 .script = "wait 2",
                 .backdrop = {"Background"},
                 .areas = plainAreas({"Bee_1", "Bee_2", "Bee_3", "Next_Button"})});
    m.push_back({.name = "bath-foam",
                 .scene = "Prince_Spa",
                 .script = "wait 1",
                 .reach = playFirst(spaPlay(), 1),
                 .backdrop = {"Background"},
                 .areas = {{"Dumy_Bubbles_*", {bathingPrince()}}, {"Sponge_Tool", {}}},
                 .tools = {{"Sponge_Tool", {"Sponge_Tool"}}}});
    m.push_back({.name = "bath-rinse",
                 .scene = "Prince_Spa",
                 .script = "wait 1",
                 .reach = playFirst(spaPlay(), 2),
                 .backdrop = {"Background"},
                 .areas = {{"Dumy_Bubbles_*", {{"Bath_Anim", {"Sponge_bubble_{i}"}}}}, {"Jug_Tool", {}}},
                 .tools = {{"Jug_Tool", {"Jug_Tool"}}}});

    // The leg close-up: the dabs and the hair while the brush creams (they should lie on the
    // legs, and the legs inside the dabs), the jar with the brush standing in it; then the razor.
    const std::vector<ArtRef> legs = {{"Leg_Front"}, {"Leg_Back"}, {"Leg_Hair_Front"}, {"Leg_Hair_Back"}};
    m.push_back({.name = "legs-cream",
                 .scene = "Hair_Remove",
                 .script = "wait 0.5",
                 .backdrop = {"Background"},
                 .areas = {{"Hair_Form_*", legs},
                           {"Leg_Hair_Area", legs},
                           {"Leg_Hair_Front", {{"Leg_Front"}}},
                           {"Leg_Hair_Back", {{"Leg_Back"}}},
                           {"Cream_Jar", {}}},
                 .tools = {{"Cream_Jar", {"Jar_Brush"}}},
                 .coverage = {{"the near leg", {{"Leg_Front"}}, {"Hair_Form_*"}},
                              {"the far leg", {{"Leg_Back"}}, {"Hair_Form_*"}}}});
    m.push_back({.name = "legs-shave",
                 .scene = "Hair_Remove",
                 .script = "wait 0.5",
                 .reach = legCreamDabByDab(),
                 .backdrop = {"Background"},
                 .areas = plainAreas({"Razor_Tool"}),
                 .tools = {{"Razor_Tool", {"Razor_Tool"}}}});
    addSalonMoments(m);
    addHorseMoments(m);
    addWeddingMoments(m);
    return m;
}

}  // namespace

const std::vector<Moment>& builtSceneMoments() {
    static const std::vector<Moment> moments = makeMoments();
    return moments;
}

}  // namespace touchcheck
