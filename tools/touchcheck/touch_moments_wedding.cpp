// The wedding scenes' rows of the table: the hall, the candle close-up, the roses (for a few
// numbers of roses), the ring, and the princess's tools with the head, lips and spray areas.
#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "game/kit/globals.h"
#include "game/kit/navigation.h"
#include "harness/harness.h"
#include "tools/touchcheck/moment_steps.h"
#include "tools/touchcheck/touch_moments.h"

namespace touchcheck {
namespace {

using engine::Vec2;
using scene_play::crown;
using scene_play::decorateTheHall;
using scene_play::holdTheMatches;
using scene_play::lightTheCandles;
using scene_play::paintTheLips;
using scene_play::placeOnTheHead;
using scene_play::placeTheRoses;
using scene_play::reachTheKiss;
using scene_play::screenPosition;
using scene_play::tapNext;
using scene_play::waitUntilReady;

// A plain node marking an area that the scene tests without a node of its own: `box` in the
// space of `parent`. It draws nothing, so the drawings the check compares stay as they were.
void addProbe(engine::Node* parent, const std::string& name, const engine::Rect& box) {
    engine::Node* probe = engine::Node::create();
    probe->setName(name);
    probe->setAnchorPoint({0.f, 0.f});
    probe->setPosition(box.origin);
    probe->setContentSize(box.size);
    parent->addChild(probe, -2);
}

// The square within which a point comes "closer than `reach`" to the node's position: the
// area of a distance test (the match head at a wick, a rose at its target).
bool addReachProbe(harness::Harness& h, const std::string& nodeName, const std::string& probeName, float reach,
                   std::string& error) {
    engine::Node* node = need(h, nodeName, error);
    if (!node || !node->parent()) return false;
    const Vec2 c = node->position();
    addProbe(node->parent(), probeName, engine::Rect(c.x - reach, c.y - reach, 2.f * reach, 2.f * reach));
    return true;
}

// ---- the wedding preparations --------------------------------------------------------------

// Starts the wedding afresh with `totalRose` roses collected on the ride.
bool restartWithRoses(harness::Harness& h, int totalRose) {
    ::Total_Rose = totalRose;
    game::replaceWithScene("Phase4");
    h.wait(0.6);
    return true;
}

// The wedding started afresh with `totalRose` roses, played to the roses.
bool reachTheRoses(harness::Harness& h, int totalRose, std::string& error) {
    return restartWithRoses(h, totalRose) && scene_play::reachTheRoses(h, error);
}

// The wedding started afresh with no roses, played to the ring.
bool reachTheRing(harness::Harness& h, std::string& error) {
    return restartWithRoses(h, 0) && scene_play::reachTheRing(h, error);
}

// The rows of one rose count: the roses waiting at the edges with their pick boxes, and the
// targets over the arrangement filled with that count's slots.
void addRoseMoments(std::vector<Moment>& m, int totalRose, int n) {
    const std::string count = std::to_string(n);
    std::vector<ToolBox> roses;
    for (int i = 1; i <= n; ++i) {
        const std::string rose = "Rose_Flower_" + std::to_string(i);
        roses.push_back({rose, {rose}});
    }
    m.push_back({.name = "wedding-roses-" + count,
                 .scene = "Phase4",
                 .script = "wait 0.5",
                 .reach = [totalRose](harness::Harness& h, std::string& e) { return reachTheRoses(h, totalRose, e); },
                 .backdrop = {"Background", "Rose_Anim"},
                 .areas = {{"Rose_Flower_*", {}}},
                 .tools = roses});
    // Once every rose is in, the arrangement shows each one in its slot: the area in which a rose
    // lands on its target (within 20 units of it) should lie on the slot that then shows it.
    const std::string slot = n == 7 ? "Rose_{i}" : "Rose_" + count + "_{i}";
    m.push_back({.name = "wedding-roses-" + count + "-placed",
                 .scene = "Phase4",
                 .script = "wait 0.5",
                 .reach = [totalRose, n](harness::Harness& h, std::string& e) {
                     if (!reachTheRoses(h, totalRose, e) || !placeTheRoses(h, e)) return false;
                     h.wait(0.5);
                     for (int i = 1; i <= n; ++i)
                         if (!addReachProbe(h, "Rose_Target_" + std::to_string(i), "Rose_Drop_" + std::to_string(i), 20.f, e))
                             return false;
                     return true;
                 },
                 .backdrop = {"Background"},
                 .areas = {{"Rose_Drop_*", {{"Rose_Anim", {slot}}}}}});
}

// ---- the princess's scene ------------------------------------------------------------------

// The 50 x 50 head rectangle the tiara and the crown are dragged onto.
bool addHeadProbe(harness::Harness& h, std::string& error) {
    engine::Node* background = need(h, "Background", error);
    if (!background || !background->parent()) return false;
    addProbe(background->parent(), "Head_Area", engine::Rect(333.3f, 596.65f, 50.f, 50.f));
    return true;
}

// The areas the perfume's nozzle mark must meet: its box around each spray mark.
bool addSprayProbes(harness::Harness& h, std::string& error) {
    engine::Node* tip = need(h, "Tip_Dumy", error);
    if (!tip) return false;
    const engine::Size size = tip->boundingBox().size;
    for (int k : {1, 2}) {
        engine::Node* mark = need(h, "Spray_Hint_" + std::to_string(k), error);
        if (!mark) return false;
        const Vec2 c = mark->position();
        addProbe(mark->parent(), "Spray_Area_" + std::to_string(k),
                 engine::Rect(c.x - size.width / 2.f, c.y - size.height / 2.f, size.width, size.height));
    }
    return true;
}

// Everything of the princess's scene that is only scenery, the tray the tools rest on too.
const std::vector<std::string> kPrincessBackdrop = {"Background", "Candle_1", "Candle_2", "Tool_Panel"};

}  // namespace

void addWeddingMoments(std::vector<Moment>& m) {
    // The hall: the bobbing decorations (picked on their drawn pixels) and their outlines at the
    // top of the wall.
    m.push_back({.name = "wedding-hall",
                 .scene = "Phase4",
                 .script = "wait 0.6",
                 .backdrop = {"Background"},
                 .areas = {{"Decoration_1", {}},
                           {"Decoration_2", {}},
                           {"Decoration_Shadow_1", {}},
                           {"Decoration_Shadow_2", {}}}});

    // The candle close-up with the matches held over the table: the match head inside the area
    // that lights a wick (within 20 units of the match-head mark).
    m.push_back({.name = "wedding-candles",
                 .scene = "Phase4",
                 .script = "wait 0.6",
                 .reach = [](harness::Harness& h, std::string& e) {
                     return decorateTheHall(h, e) && tapNext(h, 1.2, e) && holdTheMatches(h, e) &&
                            addReachProbe(h, "Match_Head_Dumy", "Match_Head_Reach", 20.f, e);
                 },
                 .backdrop = {"Background", "Candle_Background"},
                 .areas = {{"Match_Head_Reach", {{"Matches_Tool"}}}}});
    // Both candles lit: each flame burns in the area where the match head lit its wick. (Before
    // that the area is mostly the air above the wick's tip, where the match head is held.)
    m.push_back({.name = "wedding-candles-lit",
                 .scene = "Phase4",
                 .script = "wait 0.6",
                 .reach = [](harness::Harness& h, std::string& e) {
                     if (!(decorateTheHall(h, e) && tapNext(h, 1.2, e) && lightTheCandles(h, e))) return false;
                     h.wait(1.5);  // the sparkles of the lighting gone
                     return addReachProbe(h, "Wick_Dumy_1", "Wick_Reach_1", 20.f, e) &&
                            addReachProbe(h, "Wick_Dumy_2", "Wick_Reach_2", 20.f, e);
                 },
                 .backdrop = {"Background", "Candle_Background"},
                 .areas = {{"Wick_Reach_*", {{"Candle_{i}"}}}}});
    m.push_back({.name = "wedding-matches",
                 .scene = "Phase4",
                 .script = "wait 0.6",
                 .reach = [](harness::Harness& h, std::string& e) { return decorateTheHall(h, e) && tapNext(h, 1.6, e); },
                 .backdrop = {"Background", "Candle_Background"},
                 .areas = {{"Matches_Tool", {}}},
                 .tools = {{"Matches_Tool", {"Matches_Tool"}}}});

    // The roses for two, four and seven collected (seven: the right column 100 higher and the
    // arrangement's own seven slots).
    addRoseMoments(m, 0, 2);
    addRoseMoments(m, 25, 4);
    addRoseMoments(m, 50, 7);

    // The ring on the tray, and the area on the hands where it is given: it is given once its
    // box holds the marked spot, so for the ring's middle that is a square of the ring's size
    // around the spot, which should lie on the princess's fingers (and the prince's hand).
    m.push_back({.name = "wedding-ring",
                 .scene = "Phase4",
                 .script = "wait 0.5",
                 .reach = [](harness::Harness& h, std::string& e) {
                     if (!reachTheRing(h, e)) return false;
                     engine::Node* ring = need(h, "Ring_Tool", e);
                     engine::Node* spot = need(h, "Ring_Drop_Hint", e);
                     if (!ring || !spot) return false;
                     const engine::Size size = ring->contentSize();
                     const Vec2 c = spot->position();
                     addProbe(spot->parent(), "Ring_Spot_Area",
                              engine::Rect(c.x - size.width / 2.f, c.y - size.height / 2.f, size.width, size.height));
                     return true;
                 },
                 .backdrop = {"Background", "Ring_Background", "Ring_Panel"},
                 .areas = {{"Ring_Tool", {}}, {"Ring_Spot_Area", {{"Girl_Hand"}, {"Boy_Hand"}}}},
                 .tools = {{"Ring_Tool", {"Ring_Tool"}}}});

    // The princess's scene: the tiara on the tray with the head it goes on; the crown with the
    // prince's head; the lipstick with the lips it paints; the perfume with its spray marks on
    // the prince; the kiss lips.
    m.push_back({.name = "princess-tiara",
                 .scene = "Price_Eng",
                 .script = "wait 1.5",
                 .reach = [](harness::Harness& h, std::string& e) { return waitUntilReady(h, "Tiara_Tool", e) && addHeadProbe(h, e); },
                 .backdrop = kPrincessBackdrop,
                 .areas = {{"Tiara_Tool", {}}, {"Head_Area", {{"Princess_Anim"}}}},
                 .tools = {{"Tiara_Tool", {"Tiara_Tool"}}}});
    m.push_back({.name = "prince-crown",
                 .scene = "Price_Eng",
                 .script = "wait 1.5",
                 .reach = [](harness::Harness& h, std::string& e) {
                     return crown(h, "Tiara_Tool", e) && waitUntilReady(h, "Crown_Tool", e) && addHeadProbe(h, e);
                 },
                 .backdrop = kPrincessBackdrop,
                 .areas = {{"Crown_Tool", {}}, {"Head_Area", {{"Prince_Anim"}}}},
                 .tools = {{"Crown_Tool", {"Crown_Tool"}}}});
    // Just after the tiara and the crown went on, before the flash: what she and he wear is the
    // tool the child gave them, and it sits where the tool was dropped (the head rectangle).
    m.push_back({.name = "princess-tiara-worn",
                 .scene = "Price_Eng",
                 .script = "wait 1.5",
                 .reach = [](harness::Harness& h, std::string& e) {
                     return placeOnTheHead(h, "Tiara_Tool", e) && addHeadProbe(h, e) && h.runInline("wait 1.8", e);
                 },
                 .backdrop = kPrincessBackdrop,
                 .areas = {{"Head_Area", {{"Princess_Anim", {"Crown"}}}}}});
    m.push_back({.name = "prince-crown-worn",
                 .scene = "Price_Eng",
                 .script = "wait 1.5",
                 .reach = [](harness::Harness& h, std::string& e) {
                     return crown(h, "Tiara_Tool", e) && placeOnTheHead(h, "Crown_Tool", e) && addHeadProbe(h, e) &&
                            h.runInline("wait 1.8", e);
                 },
                 .backdrop = kPrincessBackdrop,
                 .areas = {{"Head_Area", {{"Prince_Anim", {"Crown2"}}}}}});
    m.push_back({.name = "princess-lipstick",
                 .scene = "Price_Eng",
                 .script = "wait 1.5",
                 .reach = [](harness::Harness& h, std::string& e) {
                     return crown(h, "Tiara_Tool", e) && crown(h, "Crown_Tool", e) && waitUntilReady(h, "Lipstick_Tool", e);
                 },
                 .backdrop = kPrincessBackdrop,
                 .areas = {{"Lipstick_Tool", {}}, {"Lips_Dumy", {{"Princess_Anim", {"Lips_d", "Lips"}}}}},
                 .tools = {{"Lipstick_Tool", {"Lipstick_Tool"}}}});
    m.push_back({.name = "prince-perfume",
                 .scene = "Price_Eng",
                 .script = "wait 1.5",
                 .reach = [](harness::Harness& h, std::string& e) {
                     return crown(h, "Tiara_Tool", e) && crown(h, "Crown_Tool", e) && paintTheLips(h, e) &&
                            waitUntilReady(h, "Perfume_Tool", e) && addSprayProbes(h, e);
                 },
                 .backdrop = kPrincessBackdrop,
                 .areas = {{"Perfume_Tool", {}}, {"Spray_Area_*", {{"Prince_Anim"}}}},
                 .tools = {{"Perfume_Tool", {"Perfume_Tool"}}}});
    m.push_back({.name = "wedding-kiss",
                 .scene = "Price_Eng",
                 .script = "wait 1.5",
                 .reach = [](harness::Harness& h, std::string& e) { return reachTheKiss(h, e); },
                 .backdrop = {"Background"},
                 .areas = {{"Kiss_Lips", {}}}});
    // The kiss tapped, the hearts' second flight ended: the three hearts rest at their places
    // (1.9 s to 2.1 s after the tap) above the couple's heads, clear of both faces.
    m.push_back({.name = "wedding-kiss-hearts",
                 .scene = "Price_Eng",
                 .script = "wait 1.5",
                 .reach = [](harness::Harness& h, std::string& e) {
                     if (!reachTheKiss(h, e)) return false;
                     h.tap(screenPosition(h.findNode("Kiss_Lips")));
                     return h.runInline("wait 1.98", e);
                 },
                 .backdrop = {"Background"},
                 .clearances = {{.label = "Kiss_Heart_* over the faces",
                                 .pictures = {"Kiss_Heart_*"},
                                 .art = {{"Kiss_Anim",
                                          {"pc_Face", "pc_P_Eyes", "pc_P_Mouth", "pr_Head", "pr_Eyes", "pr_Mouth"}}}}}});
    // The end: the kiss tapped, the couple in the final pose with the settings panel open.
    m.push_back({.name = "wedding-end",
                 .scene = "Price_Eng",
                 .script = "wait 1.5",
                 .reach = [](harness::Harness& h, std::string& e) {
                     if (!reachTheKiss(h, e)) return false;
                     h.tap(screenPosition(h.findNode("Kiss_Lips")));
                     return h.runInline("wait 3.5", e);
                 },
                 .backdrop = {"Background"},
                 .areas = {{"Level_Item", {}}}});
}

}  // namespace touchcheck
