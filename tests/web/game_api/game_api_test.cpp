// The page's script runner and dump (web::GameApi) against game-cli itself: the same script and
// seed give the same exit status, the same printed lines and the same state, with the game
// launched as the page's host launches it and a stand-in page around it (a canvas draw that is
// counted, a frame loop that is held or released, the fixture's recording bridge as the page's).
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "engine/input/event_dispatcher.h"
#include "engine/input/key_code.h"
#include "engine/render/png_io.h"
#include "engine/scene/application.h"
#include "engine/scene/director.h"
#include "engine/scene/view.h"
#include "game/app/game_application.h"
#include "hosts/web/game_api.h"
#include "tests/game/game_fixture.h"

namespace {

using nlohmann::json;

struct Printed {
    int status = -1;
    std::vector<std::string> lines;  // standard output, then game-cli's own lines on its error output
};

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// `word` in single quotes for the shell (the paths here hold none).
std::string quoted(const std::string& word) {
    std::string text(1, '\'');
    text.append(word).push_back('\'');
    return text;
}

// Runs game-cli with `args` on the script file `script`; its log lines (and anything else on its
// error output that is not its own "game-cli: " line) are left out.
Printed runGameCli(const std::vector<std::string>& args, const std::string& script, const std::string& work) {
    std::string command = quoted(GAME_CLI);
    for (const std::string& arg : args) command.append(1, ' ').append(quoted(arg));
    const std::string errors = work + "/game-cli.err";
    command += " --writable " + quoted(work + "/writable") + " --script " + quoted(script) + " 2>" + quoted(errors);
    Printed printed;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return printed;
    std::string out;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    const int status = pclose(pipe);
    printed.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    printed.lines = splitLines(out);
    for (const std::string& line : splitLines(readFile(errors)))
        if (line.rfind("game-cli: ", 0) == 0) printed.lines.push_back(line);
    return printed;
}

// The dump a script printed (`dump -` as its last command), from its lines.
json printedDump(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        if (line.rfind("game-cli: ", 0) != 0) text += line + "\n";
    return json::parse(text, nullptr, false);
}

// What a script's header comments ask of game-cli (tests/e2e): --scene, --seed, --global.
std::vector<std::string> headerArguments(const std::string& script) {
    std::vector<std::string> args;
    for (const std::string& line : splitLines(script)) {
        if (line.empty() || line[0] != '#') break;
        std::istringstream words(line.substr(1));
        std::string key, value, more;
        words >> key >> value;
        if (key == "scene:") args.insert(args.end(), {"--scene", value});
        if (key == "seed:") args.insert(args.end(), {"--seed", value});
        if (key == "global:" && words >> more) args.insert(args.end(), {"--global", value, more});
    }
    return args;
}

// The sound engine numbers effects from the process's first one, so a launch after other tests in
// this process gives them other ids than a new game-cli's (the page's are compared in the browser,
// where every page is a new process).
json withoutEffectIds(json section) {
    if (section.is_object() && section.contains("effects") && section["effects"].is_array())
        for (json& effect : section["effects"]) effect.erase("id");
    return section;
}

class GameApiTest : public game_test::GameTest {
protected:
    // Launches the game as the page's host does: a view of the canvas, the interface's turn,
    // the application's launch, the host's canvas draw as the frame's draw.
    void launchPage(const std::vector<std::string>& args) {
        engine::Application* application = engine::Application::instance();
        ASSERT_NE(application, nullptr);
        web::PageHost host;
        host.drawWindow = [this] { ++canvasDraws; };
        host.holdFrames = [this](bool held) { holdCalls.push_back(held); };
        host.windowSize = [this] { return windowSize; };
        api = std::make_unique<web::GameApi>(*application, host);
        std::string error;
        ASSERT_TRUE(api->applyArguments(args, error)) << error;
        engine::Director& director = engine::Director::instance();
        director.reset();
        director.setView(engine::View::create(game::GameApplication::kViewName, windowSize));
        // The page's sound plays on the browser's clock: the fixture's harness left the virtual one on.
        engine::AudioEngine::instance().setVirtualClock(false);
        api->beforeLaunch();
        ASSERT_TRUE(application->launch());
        director.setDrawHook(host.drawWindow);
    }

    void TearDown() override {
        api.reset();
        game_test::GameTest::TearDown();
    }

    // The script run by game-cli with `args` and by the page from the same launch options.
    void expectSameAsGameCli(const std::string& script, const std::vector<std::string>& args) {
        const std::string work = writable().string() + "/cli";
        std::filesystem::create_directories(work);
        const std::string path = work + "/script.cli";
        std::ofstream(path, std::ios::binary) << script;
        const Printed cli = runGameCli(args, path, work);
        ASSERT_GE(cli.status, 0) << "game-cli did not run";

        launchPage(args);
        const web::ScriptOutcome page = api->run(script, path);
        EXPECT_EQ(page.status, cli.status);
        const json pageDump = printedDump(page.output), cliDump = printedDump(cli.lines);
        if (cliDump.is_discarded()) {
            EXPECT_EQ(page.output, cli.lines);
        } else {
            // The lines past the dump (a failure) are the same; in the dump, what the page and
            // the headless host share. `render` is the headless drawing's, `log` names each
            // host's folders, `window` the canvas.
            ASSERT_FALSE(pageDump.is_discarded()) << page.output.size() << " lines";
            EXPECT_EQ(page.output.back().rfind("game-cli: ", 0) == 0, cli.lines.back().rfind("game-cli: ", 0) == 0);
            if (cli.lines.back().rfind("game-cli: ", 0) == 0) {
                EXPECT_EQ(page.output.back(), cli.lines.back());
            }
            for (const auto& [key, value] : cliDump.items()) {
                if (key == "render" || key == "log" || key == "window") continue;
                EXPECT_EQ(withoutEffectIds(pageDump[key]), withoutEffectIds(value)) << "the page's dump differs in '" << key << "'";
            }
            EXPECT_EQ(pageDump.size() + 1, cliDump.size()) << "a section other than render is missing or added";
        }
    }

    std::unique_ptr<web::GameApi> api;
    engine::Size windowSize{1024, 768};
    int canvasDraws = 0;
    std::vector<bool> holdCalls;
};

TEST(GameApiQuery, TheAddressQueryBecomesGameCliArguments) {
    const struct {
        const char* query;
        std::vector<std::string> args;
    } cases[] = {
        {"", {}},
        {"?", {}},
        {"?seed=3&hold", {"--seed", "3", "--hold"}},
        {"hold&scene=Prince_Spa", {"--hold", "--scene", "Prince_Spa"}},
        {"?global=Total_Rose+5&global=IsFirst%20false", {"--global", "Total_Rose", "5", "--global", "IsFirst", "false"}},
        {"?&&seed=1&&=7&", {"--seed", "1"}},
        {"?scene=%50rince%5fSpa&seed=%zz", {"--scene", "Prince_Spa", "--seed", "%zz"}},
        {"?seed=", {"--seed"}},
    };
    for (const auto& c : cases) EXPECT_EQ(web::argumentsFromQuery(c.query), c.args) << c.query;
}

TEST_F(GameApiTest, BadLaunchOptionsAreRefusedWithGameCliWords) {
    const struct {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--seed"}, "--seed wants a number from 0 to 4294967295"},
        {{"--seed", "-1"}, "--seed wants a number from 0 to 4294967295"},
        {{"--seed", "4294967296"}, "--seed wants a number from 0 to 4294967295"},
        {{"--seed", "2.5"}, "--seed wants a number from 0 to 4294967295"},
        {{"--scene", "Nowhere"}, "--scene: no scene named Nowhere"},
        {{"--scene"}, "--scene needs 1 argument(s)"},
        {{"--global", "Total_Rose"}, "--global needs 2 argument(s)"},
        {{"--global", "Total_Rose", "many"}, "--global: Total_Rose wants a whole number, got 'many'"},
        {{"--size", "10x10"}, "unknown option '--size'"},
        {{"--draw", "sometimes"}, "--draw wants always or on-demand"},
        {{"--draw"}, "--draw wants always or on-demand"},
    };
    engine::Application* application = engine::Application::instance();
    for (const auto& c : cases) {
        web::GameApi page(*application, {});
        std::string error;
        EXPECT_TRUE(page.argumentsError().empty());
        EXPECT_FALSE(page.applyArguments(c.args, error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(page.argumentsError(), c.error);
    }
}

TEST_F(GameApiTest, AScriptFromTheTitleEndsAsInGameCli) {
    expectSameAsGameCli("wait 3.6\ntap @Play_Button\nwait 1\nexpect scene == LevelScreen\ndump -\n", {"--seed", "2"});
}

TEST_F(GameApiTest, AnActivityScriptWithItsHeaderEndsAsInGameCli) {
    const std::string script = readFile(std::string(GAME_SOURCE_DIR) + "/tests/e2e/prince_spa.cli");
    ASSERT_FALSE(script.empty());
    const std::vector<std::string> args = headerArguments(script);
    ASSERT_EQ(args, (std::vector<std::string>{"--scene", "Prince_Spa", "--seed", "3"}));
    expectSameAsGameCli(script + "dump -\n", args);
}

TEST_F(GameApiTest, AFailedExpectStopsTheScriptWithGameCliStatusAndLine) {
    // The dump after the failure is never printed; the one before it is.
    expectSameAsGameCli("wait 1\ndump -\n# the splash is still up\nexpect scene == Horse_Riding\ndump -\n", {"--seed", "4"});
    const web::ScriptOutcome bad = api->run("wait 0.5\nbogus 1\n", "typed");
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.output, (std::vector<std::string>{"game-cli: typed: line 2: unknown command 'bogus'"}));
}

TEST_F(GameApiTest, UnderHoldThePageWaitsUntilReleasedAndScriptsGoOnFromEachOther) {
    launchPage({"--hold", "--seed", "5"});
    EXPECT_TRUE(api->holdsPageLoop());
    EXPECT_EQ(holdCalls, std::vector<bool>{true});
    EXPECT_TRUE(engine::AudioEngine::instance().usesVirtualClock());

    ASSERT_EQ(api->run("wait 1").status, 0);
    ASSERT_EQ(api->run("wait 0.5\nexpect frame == 90").status, 0);
    // The page stays held between scripts; each script's last frame is drawn on the canvas.
    EXPECT_EQ(holdCalls, std::vector<bool>{true});
    EXPECT_EQ(canvasDraws, 2);
    EXPECT_EQ(api->state()["frame"], 90);

    api->release();
    EXPECT_FALSE(api->holdsPageLoop());
    EXPECT_EQ(holdCalls, (std::vector<bool>{true, false}));
    EXPECT_FALSE(engine::AudioEngine::instance().usesVirtualClock());
}

TEST_F(GameApiTest, WithoutHoldAScriptHoldsThePageLoopOnlyWhileItPlaysAndDrawsOnDemand) {
    launchPage({});
    engine::Director& director = engine::Director::instance();
    director.mainLoop(1.f / 60);
    EXPECT_EQ(canvasDraws, 1) << "a page frame draws the canvas";
    EXPECT_FALSE(engine::AudioEngine::instance().usesVirtualClock());

    ASSERT_EQ(api->run("wait 2").status, 0);
    EXPECT_EQ(holdCalls, (std::vector<bool>{true, false}));
    EXPECT_EQ(canvasDraws, 2) << "120 script frames, and the canvas drawn once at the end";
    EXPECT_FALSE(engine::AudioEngine::instance().usesVirtualClock());
    director.mainLoop(1.f / 60);
    EXPECT_EQ(canvasDraws, 3) << "the page's frames draw the canvas again";
}

TEST_F(GameApiTest, AScreenshotDrawsTheWindowAndWritesItOrSaysWhyNot) {
    launchPage({});
    const std::string picture = writable().string() + "/shot.png";
    ASSERT_EQ(api->run("wait 0.5\nscreenshot " + picture).status, 0);
    EXPECT_EQ(canvasDraws, 2) << "drawn for the screenshot, and at the script's end";
    engine::Image image;
    std::string error;
    ASSERT_TRUE(engine::decodePngFile(picture, image, error)) << error;
    EXPECT_EQ(image.width, 1024);
    EXPECT_EQ(image.height, 768);
    const struct {
        const char* script;
        const char* failure;
    } cases[] = {
        {"screenshot", "game-cli: script: line 1: screenshot wants one file name"},
        {"screenshot /nonexistent-dir/x/shot.png", "game-cli: script: line 1: cannot write \"/nonexistent-dir/x/shot.png\": "},
    };
    for (const auto& c : cases) {
        const web::ScriptOutcome outcome = api->run(c.script);
        EXPECT_EQ(outcome.status, 1);
        ASSERT_EQ(outcome.output.size(), 1u);
        EXPECT_EQ(outcome.output[0].rfind(c.failure, 0), 0u) << outcome.output[0];
    }
}

TEST_F(GameApiTest, DrawingAlwaysDrawsTheCanvasOnEveryScriptFrame) {
    launchPage({"--draw", "always"});
    ASSERT_EQ(api->run("wait 1").status, 0);
    EXPECT_EQ(canvasDraws, 60);
    ASSERT_EQ(api->run("wait 0.5").status, 0);
    EXPECT_EQ(canvasDraws, 90);
}

TEST_F(GameApiTest, HostCallsAreRecordedAndReachThePageOnlyOutsideScripts) {
    launchPage({"--scene", "MainScreen"});
    // A script's Back on the title asks the record alone, as game-cli's host.
    ASSERT_EQ(api->run("wait 1\nkey back\nexpect host contains showExitDialog").status, 0);
    EXPECT_TRUE(host().calls().empty()) << "the page's bridge was asked during a script";
    // The page's own Back reaches the page's bridge and the record.
    engine::EventDispatcher::shared().postKey(engine::KeyCode::Back, true);
    engine::EventDispatcher::shared().postKey(engine::KeyCode::Back, false);
    engine::Director::instance().mainLoop(1.f / 60);
    EXPECT_EQ(host().calls(), std::vector<std::string>{"showExitDialog"});
    EXPECT_EQ(api->state()["host"], json::array({"showExitDialog", "showExitDialog"}));
}

TEST_F(GameApiTest, ANodeIsFoundInWindowPixelsWhereATouchThereReachesIt) {
    windowSize = {2048, 1080};
    launchPage({"--scene", "MainScreen"});
    ASSERT_EQ(api->run("wait 1").status, 0);
    const auto design = api->harness().nodeCenter("Play_Button");
    const auto pixels = api->windowPoint("Play_Button");
    ASSERT_TRUE(design && pixels);
    EXPECT_NEAR(pixels->x, design->x * 2048 / 1024, 0.01);
    EXPECT_NEAR(pixels->y, (768 - design->y) * 1080 / 768, 0.01);
    EXPECT_EQ(api->harness().windowToDesign(*pixels), *design);
    EXPECT_FALSE(api->windowPoint("No_Such_Node"));
    EXPECT_EQ(api->state()["window"], (json{{"w", 2048}, {"h", 1080}}));
}

}  // namespace
