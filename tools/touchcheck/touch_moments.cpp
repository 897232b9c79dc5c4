#include "tools/touchcheck/touch_moments.h"

#include "engine/render/sprite.h"
#include "engine/scene/node.h"
#include "harness/harness.h"
#include "tools/touchcheck/moment_steps.h"

namespace touchcheck {
namespace {

using engine::Vec2;

// The bath after the foaming: the sponge scrubbed over each bubble area until the foam is done,
// let go, and the jug slid in and ready.
bool foamTheBath(harness::Harness& h, std::string& error) {
    engine::Node* sponge = need(h, "Sponge_Tool", error);
    engine::Node* jug = need(h, "Jug_Tool", error);
    if (!sponge || !jug) return false;
    auto at = h.nodeCenter("Sponge_Tool");
    h.touchDown(*at);
    for (int k = 1; k <= 11 && sponge->opacity() == 255; ++k) {
        engine::Node* area = need(h, "Dumy_Bubbles_" + std::to_string(k), error);
        if (!area) return false;
        const Vec2 centre = *h.nodeCenter(area->name());
        for (int guard = 0; guard < 200 && area->opacity() != 255; ++guard) scrub(h, centre);
    }
    h.touchUp(onScreen(sponge, sponge->position()));
    if (sponge->opacity() != 254) {
        error = "the foaming did not finish";
        return false;
    }
    if (!waitForOpacity(h, jug, 255, 3.0)) {
        error = "the jug never became ready";
        return false;
    }
    return true;
}

// The leg close-up after the creaming: the brush taken at the jar and dabbed over each foam dab
// until the creaming is done, let go, and the razor slid in and ready.
bool creamTheLegs(harness::Harness& h, std::string& error) {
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
        const Vec2 finger = onScreen(dab, dab->position() + reach);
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
}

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
                 .script = "wait 1; tap @Next_Button; wait 1.5; expect @Sponge_Tool.opacity == 255",
                 .backdrop = {"Background"},
                 .areas = {{"Dumy_Bubbles_*", {bathingPrince()}}, {"Sponge_Tool", {}}},
                 .tools = {{"Sponge_Tool", {"Sponge_Tool"}}}});
    m.push_back({.name = "bath-rinse",
                 .scene = "Prince_Spa",
                 .script = "wait 1; tap @Next_Button; wait 1.5; expect @Sponge_Tool.opacity == 255",
                 .reach = foamTheBath,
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
                 .reach = creamTheLegs,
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
