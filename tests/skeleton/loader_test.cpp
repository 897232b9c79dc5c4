// Reading skeleton JSON and atlas text: what a valid pair gives, and how bad files are refused.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>

#include "fixture.h"

namespace skeleton::testing {
namespace {

// Checks the derived texture coordinates against the fixture's numbers. "hand_red" starts at x 8
// on a page 16 wide and is 8 wide, so u0 = 8 / 16 = 0.5 and u1 = 16 / 16 = 1. The size checks are
// ASSERTs where a later line would index or dereference the result.
TEST(AtlasParse, ReadsPagesRegionsAndTextureCoordinates) {
    Atlas atlas = fixtureAtlas();
    ASSERT_EQ(atlas.pages.size(), 2u);
    EXPECT_EQ(atlas.pages[0].name, "stick.png");
    EXPECT_EQ(atlas.pages[0].width, 16);
    EXPECT_EQ(atlas.pages[1].filter, "Nearest,Nearest");

    const AtlasRegion* hand = atlas.findRegion("hand_red");
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->page, 0);
    EXPECT_FLOAT_EQ(hand->u0, 0.5f);
    EXPECT_FLOAT_EQ(hand->u1, 1.f);
    EXPECT_EQ(hand->originalWidth, 8) << "orig defaults to size";

    // Stored turned: the 8 x 4 region takes 4 x 8 pixels of its page.
    const AtlasRegion* arrow = atlas.findRegion("arrow");
    // "arrow" tells whether width and height are swapped for a turned region. On its 4 x 8 page
    // the swap gives u1 = 4 / 4 and v1 = 8 / 8; without it they would be 8 / 4 = 2 and 4 / 8 =
    // 0.5.
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->page, 1);
    EXPECT_TRUE(arrow->rotated);
    EXPECT_FLOAT_EQ(arrow->u1, 1.f);
    EXPECT_FLOAT_EQ(arrow->v1, 1.f);
    // "Body" is a slot name in the skeleton; the atlas has "body". A lookup that ignored case
    // would find it and fail here.
    EXPECT_EQ(atlas.findRegion("Body"), nullptr) << "names match exactly";
}

// Two regions may share a name when their indices differ, and a lookup by name then gives the
// lower index. The file lists index 2 first, so a lookup that simply took the first match would
// fail.
TEST(AtlasParse, AcceptsWindowsLineEndsAndPicksTheLowestIndex) {
    // Each line ends in "\r\n". The '\r' has to be dropped before numbers are read, because
    // trailing characters after a number are an error, as the "trailing junk" case below shows.
    const std::string text =
        "p.png\r\nsize: 8,8\r\nframe\r\n  xy: 4, 0\r\n  size: 4, 4\r\n  index: 2\r\n"
        "frame\r\n  xy: 0, 0\r\n  size: 4, 4\r\n  index: 1\r\n";
    AtlasParseResult r = Atlas::parse(text, "p.atlas");
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_NE(r.atlas.findRegion("frame"), nullptr);
    EXPECT_EQ(r.atlas.findRegion("frame")->index, 1);
    // x tells the two frames apart by their contents: 0 belongs to index 1, 4 to index 2.
    EXPECT_EQ(r.atlas.findRegion("frame")->x, 0);
}

// Runs a table of broken atlas texts through the parser. `error` is a fragment searched for
// anywhere in the message, so some cases give the file name and line while others give just the
// telling part.
TEST(AtlasParse, RefusesBadTextNamingFileAndLine) {
    struct Case {
        const char* name;
        std::string text;
        std::string error;
    };
    const std::string page = "p.png\nsize: 8,8\n";
    // Errors in a single value give that value's line; errors about a region as a whole, such as a
    // missing key, give the line of its name. The bounds cases go just past the 8 x 8 page: 4 + 5
    // = 9 in "outside page", and a side of 9 in the rotated case. For "offset past orig", 1 + 4 =
    // 5 exceeds the 4 allowed.
    const Case cases[] = {
        {"empty", "", "p.atlas: line 1: no page"},
        {"key before page", "size: 8,8\n", "p.atlas: line 1: expected a page image name"},
        {"page without size", "p.png\nformat: RGBA8888\nr\n  xy: 0,0\n  size: 1,1\n", "line 1: page 'p.png' has no 'size'"},
        {"zero page size", "p.png\nsize: 0,8\n", "line 2: page size must be positive"},
        {"one number", page + "r\n  xy: 0\n  size: 1,1\n", "line 4: 'xy' needs two numbers"},
        {"not a number", page + "r\n  xy: a,0\n  size: 1,1\n", "line 4: 'xy' needs whole numbers"},
        {"trailing junk", page + "r\n  xy: 0,0x\n  size: 1,1\n", "line 4: 'xy' needs whole numbers"},
        {"huge number", page + "r\n  xy: 99999999999,0\n  size: 1,1\n", "line 4: 'xy' needs whole numbers"},
        {"bad rotate", page + "r\n  rotate: maybe\n  xy: 0,0\n  size: 1,1\n", "line 4: 'rotate' must be true or false"},
        {"no xy", page + "r\n  size: 1,1\n", "line 3: region 'r' has no 'xy'"},
        {"no size", page + "r\n  xy: 0,0\n", "line 3: region 'r' has no 'size'"},
        {"outside page", page + "r\n  xy: 4,4\n  size: 5,4\n", "line 3: region 'r' lies outside its page"},
        {"rotated outside page", page + "r\n  rotate: true\n  xy: 0,0\n  size: 4,9\n", "region 'r' lies outside"},
        {"negative xy", page + "r\n  xy: -1,0\n  size: 1,1\n", "region 'r' lies outside"},
        {"offset past orig", page + "r\n  xy: 0,0\n  size: 4,4\n  orig: 4,4\n  offset: 1,0\n", "do not fit inside orig"},
        {"same region twice", page + "r\n  xy: 0,0\n  size: 1,1\nr\n  xy: 1,1\n  size: 1,1\n", "line 6: region 'r' appears twice"},
    };
    for (const Case& c : cases) {
        AtlasParseResult r = Atlas::parse(c.text, "p.atlas");
        EXPECT_FALSE(r.ok) << c.name;
        // Most of these texts fail after a good page header has been read, so this checks that a
        // failed parse hands back no pages or regions from before the error.
        EXPECT_TRUE(r.atlas.pages.empty() && r.atlas.regions.empty()) << c.name << ": nothing half-loaded";
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.name << ": got " << r.error;
    }
}

// Slots, bones and attachments refer to each other by index: parent 0 is "root", and a slot's
// attachment indexes data->attachments, with -1 for none. Test for -1 before casting to size_t, as
// the cast would turn it into a huge index.
TEST(SkeletonParse, ReadsBonesSlotsAttachmentsAndAnimationsInFileOrder) {
    SkeletonDataPtr data = fixtureData();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->skeletonFile, "stick.json");
    EXPECT_FLOAT_EQ(data->width, 40.f);
    ASSERT_EQ(data->bones.size(), 2u);
    EXPECT_EQ(data->bones[1].parent, 0);
    EXPECT_FLOAT_EQ(data->bones[1].x, 4.f);

    ASSERT_EQ(data->slots.size(), 3u);
    EXPECT_EQ(data->slots[2].name, "Arrow");
    EXPECT_EQ(data->slots[2].attachment, -1) << "no setup attachment";
    // The attachment's name is what slots and animation keys use; its path names the atlas region.
    // "hand" gives a path of its own, so the two differ here.
    const RegionAttachment& hand = data->attachments[size_t(data->slots[1].attachment)];
    EXPECT_EQ(hand.name, "hand");
    EXPECT_EQ(hand.path, "hand_red");

    struct Expected { const char* name; float duration; };
    // A duration is the time of the animation's last key: 0.25 for "ShowArrow", and 0 for
    // "HideHand" and "Tilt", whose one key is at time 0. Alphabetical order would put "Fade"
    // first, so a sorted container in the parser would show up here.
    const Expected expected[] = {{"Swing", 1.f}, {"Fade", 1.f}, {"HideHand", 0.f}, {"ShowArrow", 0.25f},
                                 {"Step", 0.5f}, {"Tilt", 0.f}, {"Grow", 1.f}};
    ASSERT_EQ(data->animations.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(data->animations[i].name, expected[i].name);
        EXPECT_FLOAT_EQ(data->animations[i].duration, expected[i].duration) << expected[i].name;
    }
}

// Skins may be an object keyed by skin name or an array of named entries. This rewrites the
// fixture into the array form and expects the same attachments in the same order.
TEST(SkeletonParse, ListFormOfSkinsGivesTheSameAttachments) {
    std::string listForm = replaced(kSkeletonJson, R"("skins": { "default": {)",
                                    R"("skins": [ { "name": "default", "attachments": {)");
    // The opening edit added an array and an "attachments" object, so the closing brackets change
    // from three braces after the arrow to three braces and a ']'. Both edits must stay in step or
    // the text is no longer JSON.
    listForm = replaced(listForm, R"("width": 8, "height": 4} } } },)", R"("width": 8, "height": 4} } } } ],)");
    SkeletonLoadResult r = SkeletonData::parse(listForm, "stick.json", fixtureAtlas(), 1.f);
    ASSERT_TRUE(r.data) << r.error;
    SkeletonDataPtr objectForm = fixtureData();
    ASSERT_EQ(r.data->attachments.size(), objectForm->attachments.size());
    for (size_t i = 0; i < objectForm->attachments.size(); ++i) {
        EXPECT_EQ(r.data->attachments[i].name, objectForm->attachments[i].name);
        // Exact equality is fine here, since both forms carry the same numbers through the same
        // arithmetic.
        EXPECT_EQ(r.data->attachments[i].corners, objectForm->attachments[i].corners);
    }
}

// Loads at scale 2, so every length doubles: the arm's x goes from 4 to 8, its length from 8 to
// 16, the body's width from 8 to 16.
TEST(SkeletonParse, ScaleAppliesToLengthsButNotToAnglesOrScaleKeys) {
    SkeletonDataPtr data = fixtureData(2.f);
    ASSERT_TRUE(data);
    EXPECT_FLOAT_EQ(data->bones[1].x, 8.f);
    EXPECT_FLOAT_EQ(data->bones[1].length, 16.f);
    const RegionAttachment& body = data->attachments[size_t(data->slots[0].attachment)];
    EXPECT_FLOAT_EQ(body.width, 16.f);
    // The body is centred on its bone, so its corners lie half its size away: 16 / 2 = 8. The
    // top-left corner has a positive y, as y points up.
    EXPECT_EQ(body.corners[0], engine::Vec2(-8.f, 8.f)) << "top-left corner";
    const Animation& step = data->animations[size_t(data->findAnimation("Step"))];
    // back() is the y of the last translate key, 10 in the file and 20 after scaling. The rotate
    // keys below end in an angle, which must stay 90.
    EXPECT_FLOAT_EQ(step.boneTimelines[0].keys.values.back(), 20.f) << "translate keys scale";
    const Animation& swing = data->animations[size_t(data->findAnimation("Swing"))];
    EXPECT_FLOAT_EQ(swing.boneTimelines[0].keys.values.back(), 90.f) << "angles do not";
}

// Adds a field, a section and two timeline kinds that the loader does not know; the file must
// still load.
TEST(SkeletonParse, IgnoresUnknownFieldsAndTimelines) {
    std::string text = replaced(kSkeletonJson, R"("skeleton": {"width": 40, "height": 20},)",
                                R"("skeleton": {"width": 40, "height": 20, "hash": "x"}, "events": {"a": {}},)");
    // The unknown "shear" key sits at time 3, while the one "rotate" key is at 0. Were the ignored
    // timeline counted, the duration would be 3.
    text = replaced(text, R"("Tilt": { "bones": { "arm": {)", R"("Tilt": { "drawOrder": [], "bones": { "arm": { "shear": [{"time": 3}],)");
    SkeletonLoadResult r = SkeletonData::parse(text, "stick.json", fixtureAtlas(), 1.f);
    ASSERT_TRUE(r.data) << r.error;
    EXPECT_FLOAT_EQ(r.data->animations[size_t(r.data->findAnimation("Tilt"))].duration, 0.f)
        << "an ignored timeline does not lengthen the animation";
}

// Each case makes one edit to the good fixture, so the reported key path can be tied to that edit.
// Indices in the paths count from 0: bones[1] is "arm".
TEST(SkeletonParse, RefusesBadFilesNamingFileAndKey) {
    struct Case {
        const char* name;
        std::string from, to, error;
    };
    // replaced() changes the first match, so `from` must be long enough to hit the intended place.
    // 1e39 fits a double but not a float and is refused with its key; 1e999 overflows the double
    // too, so the JSON parser itself refuses it and no key is given. The extra key at 0.5 follows
    // keys at 0 and 1, hence rotate[2].
    const Case cases[] = {
        {"syntax error", R"("bones": [)", R"("bones": [,)", "stick.json: line 3: not valid JSON"},
        {"top level array", "", "", "stick.json: (top level): must be an object"},
        {"no bones", R"("bones": [)", R"("bonez": [)", "stick.json: bones: is missing"},
        {"unknown parent", R"("parent": "root")", R"("parent": "torso")", "bones[1].parent: names no earlier bone: 'torso'"},
        {"bone twice", R"({"name": "arm", "parent")", R"({"name": "root", "parent")", "bones[1].name: bone 'root' appears twice"},
        {"number as string", R"("x": 4, "y": 0)", R"("x": "4", "y": 0)", "bones[1].x: must be a number, not string"},
        {"number out of float range", R"("x": 4, "y": 0)", R"("x": 1e39, "y": 0)", "bones[1].x: is out of range"},
        {"number beyond a double", R"("x": 4, "y": 0)", R"("x": 4, "y": 1e999)", "stick.json: not valid JSON: number overflow"},
        {"slot on unknown bone", R"("bone": "arm")", R"("bone": "leg")", "slots[1].bone: names no bone: 'leg'"},
        {"short colour", R"("color": "ffffffff", "attachment": "body")", R"("color": "ffffff", "attachment": "body")", "slots[0].color: must be a colour"},
        {"colour not hex", R"("color": "ffffffff", "attachment": "body")", R"("color": "ffffffzz", "attachment": "body")", "slots[0].color"},
        {"setup attachment not in skin", R"("attachment": "hand")", R"("attachment": "glove")", "slots[1].attachment: no attachment 'glove' for slot 'Hand'"},
        {"skin of unknown slot", R"("Hand": { "hand")", R"("Foot": { "hand")", "skins.default.Foot: names no slot"},
        {"region not in atlas", R"("path": "hand_red")", R"("path": "hand_blue")", "skins.default.Hand.hand: region 'hand_blue' is not in the atlas 'stick.atlas'"},
        {"mesh attachment", R"("path": "hand_red")", R"("type": "mesh", "path": "hand_red")", "skins.default.Hand.hand.type: only region attachments"},
        {"skins of wrong type", R"("skins": { "default": {)", R"("skins": 3, "x": { "default": {)", "skins: must be an object or an array"},
        {"animated unknown bone", R"("Swing": { "bones": { "arm")", R"("Swing": { "bones": { "leg")", "animations.Swing.bones.leg: names no bone"},
        {"animated unknown slot", R"("Fade": { "slots": { "Body")", R"("Fade": { "slots": { "Head")", "animations.Fade.slots.Head: names no slot"},
        {"keys out of order", R"({"time": 1, "angle": 90})", R"({"time": 1, "angle": 90}, {"time": 0.5})", "animations.Swing.bones.arm.rotate[2].time: is earlier than the key before it"},
        {"negative time", R"({"time": 0, "angle": 0})", R"({"time": -1, "angle": 0})", "animations.Swing.bones.arm.rotate[0].time: must not be negative"},
        {"keys not an array", R"("rotate": [ {"time": 0, "angle": 0}, {"time": 1, "angle": 90} ])", R"("rotate": {"time": 0})", "animations.Swing.bones.arm.rotate: must be an array"},
        {"unknown curve", R"("curve": "stepped")", R"("curve": "bouncy")", "animations.Step.bones.arm.translate[0].curve: must be"},
        {"three curve numbers", R"("curve": [0.25, 0, 0.75, 1])", R"("curve": [0.25, 0, 0.75])", "animations.Grow.bones.root.scale[0].curve: a bezier curve needs four numbers"},
        {"curve x beyond 0..1", R"("curve": [0.25, 0, 0.75, 1])", R"("curve": [1.5, 0, 0.75, 1])", "the time control points must lie within 0..1"},
        {"animation key to unknown attachment", R"({"time": 0.25, "name": "arrow"})", R"({"time": 0.25, "name": "arrows"})", "animations.ShowArrow.slots.Arrow.attachment[1].name: no attachment 'arrows'"},
    };
    for (const Case& c : cases) {
        // An empty `from` marks the case that replaces the whole text by an array, where there is
        // no key to edit.
        std::string text = c.from.empty() ? "[1, 2]" : replaced(kSkeletonJson, c.from, c.to);
        SkeletonLoadResult r = SkeletonData::parse(text, "stick.json", fixtureAtlas(), 1.f);
        EXPECT_FALSE(r.data) << c.name;
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.name << ": got " << r.error;
    }
}

// NAN needs a case of its own: it compares false with everything, so a plain `scale <= 0` test
// would let it through.
TEST(SkeletonParse, RefusesABadScale) {
    for (float scale : {0.f, -1.f, NAN, INFINITY}) {
        SkeletonLoadResult r = SkeletonData::parse(kSkeletonJson, "stick.json", fixtureAtlas(), scale);
        EXPECT_FALSE(r.data) << scale;
        EXPECT_NE(r.error.find("stick.json: the load scale"), std::string::npos) << r.error;
    }
}

// A file cut short anywhere is refused with an error naming it, never loaded in part.
TEST(SkeletonParse, RefusesEveryTruncationOfTheFilePair) {
    // Parsed once outside the loop, as the JSON loop below loads the skeleton again for each
    // possible cut. The ASSERTs stop at the first bad length instead of reporting thousands.
    const Atlas atlas = fixtureAtlas();
    for (size_t length = 0; length < kSkeletonJson.size(); ++length) {
        SkeletonLoadResult r = SkeletonData::parse(kSkeletonJson.substr(0, length), "stick.json", atlas, 1.f);
        ASSERT_FALSE(r.data) << "json cut at " << length;
        // rfind with position 0 can match just at the start, so this means "the message begins
        // with the file name".
        ASSERT_EQ(r.error.rfind("stick.json: ", 0), 0u) << r.error;
    }
    for (size_t length = 0; length < kAtlasText.size(); ++length) {
        AtlasParseResult cut = Atlas::parse(kAtlasText.substr(0, length), "stick.atlas");
        // A cut atlas can still be well formed, for example when it ends right after "hand_red".
        // The parse then succeeds, and the missing "arrow" region has to be noticed by the
        // skeleton load below.
        if (!cut.ok) {
            ASSERT_EQ(cut.error.rfind("stick.atlas: line ", 0), 0u) << cut.error;
            continue;
        }
        // "arrow" is needed although its slot shows nothing in the setup pose, because the skin
        // names it.
        SkeletonLoadResult r = SkeletonData::parse(kSkeletonJson, "stick.json", cut.atlas, 1.f);
        ASSERT_FALSE(r.data) << "atlas cut at " << length << " still loaded";
        ASSERT_NE(r.error.find("is not in the atlas"), std::string::npos) << r.error;
    }
}

}  // namespace
}  // namespace skeleton::testing
