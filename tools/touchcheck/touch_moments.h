// The moments at which the built scenes' touch areas are live, and what each area should lie on.
//
// A moment is one scene, driven by a few game-cli commands (and, where a child's long play is
// needed, a few harness steps in C++) to an instant at which some touch areas work. For each
// moment the table names:
//   - the backdrop: the sprites that are only scenery; an area is judged against a drawing
//     that shows nothing but these;
//   - area groups: touch areas by name or name pattern, each optionally with its expected art
//     (then the area is judged against a drawing with that art hidden instead);
//   - tools: a pick box and the pictures that show the tool it picks up;
//   - coverage groups: art that a child will touch, and the areas that must take those touches;
//   - clearances: pictures that fly over the scene (the kiss hearts) and the art they must end
//     clear of (the faces).
//
// Names: a node name, or a prefix ending in '*' ("Dumy_Bubbles_*"). In expected art, "{i}" stands
// for the number at the end of the area's name ("Sponge_bubble_{i}" for "Dumy_Bubbles_3").
//
// A new scene adds its rows in a file of its group, touch_moments_<group>.cpp, as a function
// declared at the end of this header and called from builtSceneMoments(): its moments with the
// commands that reach them, its backdrop, its areas, tools and coverage; the check and the
// pictures follow from the table. moment_steps.h has the small steps that reach a moment.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace harness {
class Harness;
}

namespace touchcheck {

// Art: a node (with its subtree) or, for a skeleton, some of its slots.
struct ArtRef {
    std::string node;
    // Empty: the whole node. Otherwise slot names or prefixes ending in '*'.
    std::vector<std::string> slots{};
    // The slots listed are the ones that are NOT this art (every other slot is).
    bool allSlotsExcept = false;
};

struct AreaGroup {
    std::string areas;  // a name or a pattern
    // Empty: judged against the backdrop alone. Otherwise the art the area should lie on.
    std::vector<ArtRef> expectedArt{};
};

struct ToolBox {
    std::string pickBox;                // the node whose box picks the tool up
    std::vector<std::string> pictures;  // the nodes that show the tool while it waits there
};

struct Coverage {
    std::string label;
    std::vector<ArtRef> art;
    std::vector<std::string> areas;  // names or patterns: their boxes take the touches
    // Areas that the game tests by their drawn pixels (the pixel hit test), not by their box:
    // their own picture takes the touches.
    std::vector<std::string> pixelAreas{};
    // The largest share of the art allowed outside the areas; below 0: kMaxArtUncovered.
    double maxUncovered = -1.0;
};

// Pictures whose drawn pixels must not lie over some art (the art as drawn under them).
struct Clearance {
    std::string label;
    std::vector<std::string> pictures;  // names or patterns
    std::vector<ArtRef> art;
    // The largest share of the pictures' drawn pixels allowed over the art; below 0:
    // kMaxPictureOverArt.
    double maxOver = -1.0;
};

struct Moment {
    std::string name;    // short, stable: used in file names and in the allow-list
    std::string scene;   // the scene class the harness starts in
    std::string script;  // game-cli commands, `;` separated, run after the first frame
    // Further steps in C++ after the script (empty: none); false with `error` when the moment
    // cannot be reached.
    std::function<bool(harness::Harness&, std::string& error)> reach{};
    std::vector<std::string> backdrop{};
    std::vector<AreaGroup> areas{};
    std::vector<ToolBox> tools{};
    std::vector<Coverage> coverage{};
    std::vector<Clearance> clearances{};
};

// Every moment of every scene: title, map, settings panel, bath, leg close-up (touch_moments.cpp),
// then the groups' rows below.
const std::vector<Moment>& builtSceneMoments();

// Each scene group's rows, appended to the table in the order of the storyline.
void addSalonMoments(std::vector<Moment>& moments);    // touch_moments_prince.cpp
void addHorseMoments(std::vector<Moment>& moments);    // touch_moments_horse.cpp
void addWeddingMoments(std::vector<Moment>& moments);  // touch_moments_wedding.cpp

}  // namespace touchcheck
