/*
 * Drives a small application through the harness, as a script would, and checks what reaches its
 * scene and what the dump says of it. The fixture launches the application in a 2048 x 1536
 * window; commands then become touches, keys and frames, the layer records the input that arrives,
 * and the tests compare that record, the frame count or the dumped values. Expectations run as a
 * table of scripts, each against a freshly launched application. The word splitting, value parsing
 * and path lookup underneath are also tested directly, without an application.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <string>
#include <utility>

#include "engine/base/log.h"
#include "engine/input/event_dispatcher.h"
#include "engine/scene/application.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/view.h"
#include "harness/harness.h"
#include "harness/script.h"

using namespace engine;
using harness::Harness;
using nlohmann::json;

namespace {

// A scene with a named pad that records what reaches it, and a Back-key counter.
class PadLayer : public Layer {
public:
    // One word for each touch callback, in order of arrival, so a test can compare a whole gesture
    // at once.
    std::vector<std::string> events;
    // Kept in design coordinates as the touch reports it, not converted to the layer's space.
    Vec2 lastPoint;
    int backs = 0;
    bool init() override {
        pad = Node::create();
        pad->setName("Pad");
        pad->setContentSize({100, 50});
        pad->setAnchorPoint({0.5f, 0.5f});
        // With the centre anchor the 100 x 50 box runs from 250 to 350 across and from 175 to 225
        // up.
        pad->setPosition(300, 200);
        addChild(pad);
        auto* touches = EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this](Touch* t, Event*) {
            lastPoint = t->location();
            events.push_back("began");
            // The box is in the layer's space, so the point is converted before the comparison.
            // The event was recorded above, so a touch that misses still leaves "began", but
            // without a claim no "moved" or "ended" follows.
            return pad->boundingBox().containsPoint(convertToNodeSpace(t->location()));
        };
        touches->onTouchMoved = [this](Touch* t, Event*) {
            lastPoint = t->location();
            events.push_back("moved");
        };
        touches->onTouchEnded = [this](Touch* t, Event*) {
            lastPoint = t->location();
            events.push_back("ended");
        };
        EventDispatcher::shared().addEventListenerWithSceneGraphPriority(touches, this);
        auto* keys = EventListenerKeyboard::create();
        // Adds 1 for Back and 0 for other keys, and counts releases only, so one full key press
        // counts once.
        keys->onKeyReleased = [this](KeyCode k, Event*) { backs += k == KeyCode::Back; };
        EventDispatcher::shared().addEventListenerWithSceneGraphPriority(keys, this);
        return true;
    }
    Node* pad = nullptr;
};

class PadApp : public Application {
public:
    // Null until launch() has run.
    PadLayer* layer = nullptr;
    bool launch() override {
        // In the fixture's 2048 x 1536 window this gives two window pixels to a design unit on
        // both axes.
        Director::instance().view()->setDesignResolutionSize(1024, 768);
        Scene* scene = Scene::create();
        layer = createNode<PadLayer>();
        layer->setName("Pad_Layer");
        scene->addChild(layer);
        Director::instance().runWithScene(scene);
        return true;
    }
};

class HarnessTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        h.setWindowSize({2048, 1536});
        // A fatal failure here keeps the test body from running, so the tests may use app.layer
        // without checking it for null.
        ASSERT_TRUE(h.launch());
    }
    void TearDown() override { Log::setEcho(true); }
    // Clears the last message first, so after several scripts `error` speaks only of the latest
    // one.
    bool run(const std::string& script) {
        error.clear();
        return h.runInline(script, error);
    }
    // Declared before the harness, which is built from it: members are constructed in this order
    // and destroyed in reverse.
    PadApp app;
    Harness h = Harness(app);
    std::string error;
};

}  // namespace

TEST_F(HarnessTest, DumpCarriesClockSizesAndTheNodeTree) {
    h.wait(0.5);
    json d = h.dump();
    // Half a second at 60 frames a second.
    EXPECT_EQ(d["frame"], 30);
    EXPECT_NEAR(d["time"].get<double>(), 0.5, 1e-9);
    EXPECT_EQ(d["window"]["w"], 2048);
    EXPECT_EQ(d["design"]["h"], 768);
    // The tree's root is the scene, its first child the layer, and the layer's first child the
    // pad.
    json pad = d["tree"]["children"][0]["children"][0];
    EXPECT_EQ(pad["name"], "Pad");
    EXPECT_EQ(pad["type"], "Node");
    EXPECT_EQ(d["tree"]["children"][0]["type"], "(anonymous namespace)::PadLayer");
    // Left and bottom edge, then the size: 300 - 100 / 2 = 250 and 200 - 50 / 2 = 175.
    EXPECT_EQ(pad["bbox"], json::array({250, 175, 100, 50}));
    for (const char* key : {"pos", "anchor", "scale", "rotation", "opacity", "visible", "tag", "z", "actions", "children"})
        EXPECT_TRUE(pad.contains(key)) << key;
}

TEST_F(HarnessTest, TapByNameHitsTheBoxCentreInDesignCoordinates) {
    app.layer->setScaleX(0.75f);  // a squeezed layer: the design point differs from layer space
    ASSERT_TRUE(run("tap @Pad")) << error;
    // "ended" comes only after a claimed touch, so this also proves that the tap fell inside the
    // pad's box.
    EXPECT_EQ(app.layer->events, (std::vector<std::string>{"began", "ended"}));
    // The layer scales about its centre at x = 512: 512 - 212 * 0.75 = 353. A tap at the unscaled
    // 300 would give the wrong point here.
    EXPECT_NEAR(app.layer->lastPoint.x, 512 + (300 - 512) * 0.75f, 1e-3);
    EXPECT_NEAR(app.layer->lastPoint.y, 200, 1e-3);
}

TEST_F(HarnessTest, WindowPixelsConvertThroughTheView) {
    h.tapInWindow({600, 1136});  // 2x the design: (300, 768 - 568) = (300, 200)
    EXPECT_EQ(app.layer->lastPoint, Vec2(300, 200));
}

TEST_F(HarnessTest, DragsMoveOneFrameApartAndEndWhereTheyShould) {
    uint64_t before = h.frame();
    ASSERT_TRUE(run("drag 300 200 400 200 4")) << error;
    EXPECT_EQ(h.frame() - before, 6u);  // down, 4 moves, up
    EXPECT_EQ(app.layer->events.size(), 6u);
    EXPECT_EQ(app.layer->lastPoint, Vec2(400, 200));
    // Emptied so that the second drag is compared on its own.
    app.layer->events.clear();
    ASSERT_TRUE(run("drag @Pad @Pad_Layer steps 3")) << error;
    EXPECT_EQ(app.layer->events, (std::vector<std::string>{"began", "moved", "moved", "moved", "ended"}));
    // The drag ends at the centre of the layer, which fills the 1024 x 768 design area.
    EXPECT_EQ(app.layer->lastPoint, Vec2(512, 384));
}

TEST_F(HarnessTest, BackKeyAndBackgroundReachTheApplication) {
    ASSERT_TRUE(run("key back; background")) << error;
    EXPECT_EQ(app.layer->backs, 1);
    EXPECT_FALSE(Director::instance().isAnimating());
    // The script still runs while the frame loop is stopped; otherwise nothing could bring the
    // application back.
    ASSERT_TRUE(run("foreground")) << error;
    EXPECT_TRUE(Director::instance().isAnimating());
}

struct ExpectCase {
    // Both the script that is run and the source of the case's name, so two cases must differ in
    // more than punctuation that is not spelled out.
    const char* script;
    bool passes;
};

// Found by the test library by its name and argument type; without it a failing case would be
// printed as raw bytes.
void PrintTo(const ExpectCase& c, std::ostream* out) {
    *out << "'" << c.script << "' " << (c.passes ? "passes" : "fails");
}

// The script as a case name: operators spelled as words (so "> 200" and ">= 200" stay apart),
// every other run of punctuation and spaces one underscore.
std::string scriptCaseName(const ::testing::TestParamInfo<ExpectCase>& info) {
    // The first match wins, so a longer operator must stand before its own beginning: with ">"
    // ahead of ">=", the two would give the same name. "expect @Pad.pos.1 >= 200" becomes
    // expect_Pad_pos_1_ge_200. Plain "contains" needs no entry, as its letters are copied as they
    // are.
    static const std::pair<const char*, const char*> kOperators[] = {
        {"!contains", "not_contains"}, {"==", "eq"}, {"!=", "ne"}, {">=", "ge"}, {"<=", "le"},
        {">", "gt"}, {"<", "lt"}, {"~", "tilde"}, {"#", "comment"}};
    const std::string script = info.param.script;
    std::string name;
    // Adds nothing at the start or after another underscore, so "@" after a blank does not double
    // it.
    auto separate = [&name] {
        if (!name.empty() && name.back() != '_') name += '_';
    };
    for (size_t at = 0; at < script.size();) {
        bool spelled = false;
        for (const auto& [op, word] : kOperators) {
            // Near the end of the script compare() sees only the characters that are left, so a
            // longer operator simply does not match.
            if (script.compare(at, std::char_traits<char>::length(op), op) != 0) continue;
            separate();
            name += word;
            at += std::char_traits<char>::length(op);
            spelled = true;
            break;
        }
        // The inner loop's `continue` and `break` cannot restart the outer loop, hence the flag.
        if (spelled) continue;
        // isalnum() is undefined for negative values, which a plain char may hold.
        const unsigned char ch = static_cast<unsigned char>(script[at++]);
        if (std::isalnum(ch)) name += static_cast<char>(ch);
        else separate();
    }
    while (!name.empty() && name.back() == '_') name.pop_back();
    return name;
}

class HarnessExpect : public HarnessTest, public ::testing::WithParamInterface<ExpectCase> {};

TEST_P(HarnessExpect, ComparesDumpValues) {
    EXPECT_EQ(run(GetParam().script), GetParam().passes) << GetParam().script << " -> " << error;
}

// The failing cases mark the rules. A boolean never equals a number (`visible == 1`), and ordering
// needs numbers (`name < 3`). A path that leads nowhere fails, whatever the operator. `!contains`
// needs a list or a text to look in, so on the numeric tag it fails instead of passing as "not
// found".
INSTANTIATE_TEST_SUITE_P(
    Cases, HarnessExpect,
    ::testing::Values(ExpectCase{"expect design.w == 1024", true}, ExpectCase{"expect design.w != 1024", false},
                      ExpectCase{"expect @Pad.pos.1 == 200", true}, ExpectCase{"expect @Pad.pos.1 > 200", false},
                      ExpectCase{"expect @Pad.pos.1 >= 200", true}, ExpectCase{"expect @Pad.opacity < 256", true},
                      ExpectCase{"expect @Pad.visible == true", true}, ExpectCase{"expect @Pad.visible == 1", false},
                      ExpectCase{"expect @Pad.name == \"Pad\"", true}, ExpectCase{"expect @Pad.type == Node", true},
                      ExpectCase{"expect @Pad_Layer.children contains Pad", true},
                      ExpectCase{"expect @Pad_Layer.children contains Nobody", false},
                      ExpectCase{"expect @Pad.bbox contains 175", true},
                      ExpectCase{"expect @Pad_Layer.children !contains Nobody", true},
                      ExpectCase{"expect @Pad_Layer.children !contains Pad", false},
                      ExpectCase{"expect @Pad.name !contains ad", false},
                      ExpectCase{"expect @Pad.name !contains \"x y\"", true},
                      ExpectCase{"expect @Pad.tag !contains 1", false},
                      ExpectCase{"expect @Pad_Layer.children.length == 1", true},
                      ExpectCase{"expect @Pad.children.length == 0", true},
                      ExpectCase{"expect @Pad.bbox.length == 4", true},
                      ExpectCase{"expect @Pad.name.length == 3", true},
                      ExpectCase{"expect @Pad.pos.0.length == 1", false},
                      ExpectCase{"expect @Pad.bbox.length.0 == 4", false},
                      ExpectCase{"expect @Pad.pos.7 == 1", false}, ExpectCase{"expect @Nobody.tag == 1", false},
                      ExpectCase{"expect @Pad.name < 3", false}, ExpectCase{"expect frame ~ 3", false},
                      ExpectCase{"wait 0.5; expect time == 0.5; expect frame == 30", true},
                      ExpectCase{"expect design.w == 1024 # a comment", true}),
    scriptCaseName);

TEST(HarnessScript, LengthCountsItemsAndCharactersAndYieldsToAField) {
    // The text holds six bytes but five characters, since the accented letter takes two in UTF-8.
    // An object's own "length" field is returned as it is; an object without one has no length.
    json root = {{"list", {1, 2, 3}}, {"text", "h\xc3\xa9llo"}, {"empty", json::array()},
                 {"object", {{"length", 7}}}, {"plain", {{"a", 1}}}};
    EXPECT_EQ(harness::followPath(root, "list.length"), json(3));
    EXPECT_EQ(harness::followPath(root, "text.length"), json(5));
    EXPECT_EQ(harness::followPath(root, "empty.length"), json(0));
    EXPECT_EQ(harness::followPath(root, "object.length"), json(7));
    EXPECT_EQ(harness::followPath(root, "plain.length"), std::nullopt);
    EXPECT_EQ(harness::followPath(root, "list.1.length"), std::nullopt);
}

TEST_F(HarnessTest, AStopRequestEndsTheWaitAndTheScript) {
    // The type that a signal handler may write; the harness is given its address and so sees the
    // change made by the hook below.
    volatile std::sig_atomic_t stop = 0;
    h.setStopFlag(&stop);
    h.onFrameHooks.push_back([&](Harness& harness) {
        if (harness.frame() == 10) stop = 15;
    });
    std::string scriptError;
    EXPECT_FALSE(h.runScript("wait 600\nkey back\n", scriptError));
    EXPECT_EQ(h.frame(), 10u);
    EXPECT_EQ(scriptError, "line 2: stopped");
    EXPECT_EQ(app.layer->backs, 0);
    // The flag is still set, so a new script plays no frame either.
    EXPECT_FALSE(h.runInline("wait 1", scriptError));
    EXPECT_EQ(h.frame(), 10u);
}

// A wait of years of game time plays its frames (it is stopped here after 90 of them); one
// beyond the longest the harness counts is refused, not turned into no wait at all.
TEST_F(HarnessTest, AHugeWaitPlaysAndOneBeyondCountingIsRefused) {
    volatile std::sig_atomic_t stop = 0;
    h.setStopFlag(&stop);
    h.onFrameHooks.push_back([&](Harness& harness) {
        if (harness.frame() == 90) stop = 15;
    });
    // This is 3,000,000,000 frames, more than a signed 32-bit count holds. It succeeds although
    // stopped, because no command follows the wait.
    EXPECT_TRUE(run("wait 50000000")) << error;
    EXPECT_EQ(h.frame(), 90u);
    // With the flag left set, the next scripts would fail for the stop and not for their length.
    stop = 0;
    h.onFrameHooks.clear();
    // 1e13 seconds are 6e14 frames, which 64 bits could hold, yet this is past the limit too.
    for (const char* tooLong : {"wait 1e300", "wait 1e13"}) {
        EXPECT_FALSE(run(tooLong)) << tooLong;
        EXPECT_NE(error.find("from 0 to"), std::string::npos) << error;
    }
    EXPECT_EQ(h.frame(), 90u);
}

TEST_F(HarnessTest, FailedExpectNamesPathSeenAndWanted) {
    EXPECT_FALSE(run("expect @Pad.tag == 7"));
    EXPECT_NE(error.find("@Pad.tag"), std::string::npos);
    // -1 is the tag of a node that was given none.
    EXPECT_NE(error.find("saw -1"), std::string::npos);
    EXPECT_NE(error.find("wanted == 7"), std::string::npos);
}

TEST_F(HarnessTest, BadCommandsFailWithAMessageInsteadOfCrashing) {
    for (const char* bad : {"tap", "tap 1", "tap x y", "tap @Nobody", "wait -1", "wait soon", "drag 1 2 3",
                            "drag @Pad steps 2", "drag 1 2 3 4 0", "key", "key f13", "dump", "expect a b",
                            "frobnicate 1 2"}) {
        EXPECT_FALSE(run(bad)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
    std::string scriptError;
    EXPECT_FALSE(h.runScript("wait 0\n# fine\n\nbogus\n", scriptError));
    // Comments and blank lines count, so the reported number matches the script's text; rfind()
    // from position 0 tests only the beginning.
    EXPECT_EQ(scriptError.rfind("line 4:", 0), 0u) << scriptError;
}

TEST_F(HarnessTest, DumpToAnUnwritablePathIsReported) {
    // The folder does not exist, so the open fails, and the command reports it instead of creating
    // the folder.
    EXPECT_FALSE(run("dump /nonexistent-dir/x/state.json"));
    EXPECT_NE(error.find("cannot open"), std::string::npos);
    std::string path = ::testing::TempDir() + "harness_dump.json";
    ASSERT_TRUE(run("dump " + path)) << error;
    std::ifstream in(path);
    json written = json::parse(in);
    EXPECT_EQ(written["design"]["w"], 1024);
    std::remove(path.c_str());
}

TEST_F(HarnessTest, DumpToStandardOutputGoesToTheOutputSinkWhenOneIsSet) {
    std::string printed;
    // Appends, so the text may arrive in one piece or in several.
    h.setOutput([&](const std::string& text) { printed += text; });
    ASSERT_TRUE(run("wait 0.5; dump -")) << error;
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ(printed.back(), '\n');
    // No frame is played between the two dumps, so they must be equal.
    EXPECT_EQ(json::parse(printed), h.dump());
    // A dump into a file still goes to the file, not to the sink.
    printed.clear();
    std::string path = ::testing::TempDir() + "harness_sink_dump.json";
    ASSERT_TRUE(run("dump " + path)) << error;
    EXPECT_TRUE(printed.empty());
    std::remove(path.c_str());
}

TEST_F(HarnessTest, ExtensionsAddSectionsCommandsAndNodeFields) {
    int pokes = 0;
    // The section's name becomes the first step of a path, as in `audio.played` below.
    h.addDumpSection("audio", [] { return json{{"played", json::array({"tap.mp3"})}}; });
    // `args` leaves out the command's own name: "poke 2" arrives as one argument. Returning false
    // with a message in `err` fails the script.
    h.addCommand("poke", [&](const std::vector<std::string>& args, std::string& err) {
        if (args.size() != 1) {
            err = "poke N";
            return false;
        }
        pokes += std::stoi(args[0]);
        return true;
    });
    h.addNodeFields([](Node& node, json& fields) { fields["childCount"] = node.childCount(); });
    ASSERT_TRUE(run("poke 2; expect audio.played contains tap.mp3; expect @Pad_Layer.childCount == 1")) << error;
    EXPECT_EQ(pokes, 2);
    int frames = 0;
    // Added after the script has run, so it counts only the three frames stepped next.
    h.onFrameHooks.push_back([&](Harness&) { ++frames; });
    h.step(3);
    EXPECT_EQ(frames, 3);
}

TEST(ScriptWords, QuotesKeepBlanksAndSemicolons) {
    // The quotes stay on the word, because parseValue() needs them to tell the text "12" from the
    // number 12.
    EXPECT_EQ(harness::splitWords("expect @A.name == \"two words\" # note"),
              (std::vector<std::string>{"expect", "@A.name", "==", "\"two words\""}));
    // Only a semicolon outside quotes separates commands; the blank after it stays with the second
    // one.
    EXPECT_EQ(harness::splitCommands("tap 1 2; expect x == \"a;b\""),
              (std::vector<std::string>{"tap 1 2", " expect x == \"a;b\""}));
    EXPECT_EQ(harness::parseValue("\"12\""), json("12"));
    EXPECT_EQ(harness::parseValue("12"), json(12.0));
    EXPECT_EQ(harness::parseValue("1e400"), json("1e400"));  // not a finite number: a word
}
