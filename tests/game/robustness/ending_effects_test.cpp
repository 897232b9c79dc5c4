// The game on a pack whose particle effects all end: a copy of the real pack in which every
// particle file's endless duration is made one second long, as an artist's replacement file may
// have it. An effect that ends removes itself from the tree; the scenes that keep one for later
// (the hint rings, the bath's bubbles) must go on playing as before. Each scene is played by its
// end-to-end script; every line must do what it does on the real pack, up to the first one that
// names an effect that has ended (that node is no longer in the tree to be found, and what
// follows depends on it). Under the sanitizers a scene that touched an ended effect it still
// pointed at stops the run here.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/render/particle_system.h"
#include "tests/game/game_fixture.h"

namespace game_test {
namespace {

namespace fs = std::filesystem;

constexpr float kEffectSeconds = 1.0f;

class EndingEffectsPack {
public:
    static EndingEffectsPack& instance() {
        static EndingEffectsPack pack;
        return pack;
    }
    const fs::path& root() const { return root_; }
    int filesChanged() const { return changed_; }

private:
    EndingEffectsPack() {
        root_ = fs::temp_directory_path() / ("game-ending-effects-pack-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::copy(GAME_ASSET_DIR, root_, fs::copy_options::recursive);
        for (const auto& entry : fs::recursive_directory_iterator(root_)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".plist") continue;
            std::stringstream text;
            text << std::ifstream(entry.path(), std::ios::binary).rdbuf();
            std::string plist = text.str();
            if (!endDuration(plist)) continue;
            std::ofstream(entry.path(), std::ios::binary | std::ios::trunc) << plist;
            ++changed_;
        }
    }

    // Turns an endless (negative) duration in the particle file's text into kEffectSeconds.
    static bool endDuration(std::string& plist) {
        const std::size_t key = plist.find("<key>duration</key>");
        if (key == std::string::npos) return false;
        const std::size_t open = plist.find("<real>", key), close = plist.find("</real>", key);
        if (open == std::string::npos || close == std::string::npos || close < open) return false;
        const std::size_t value = open + std::string("<real>").size();
        if (plist.compare(value, 1, "-") != 0) return false;
        plist.replace(value, close - value, std::to_string(kEffectSeconds));
        return true;
    }
    ~EndingEffectsPack() { fs::remove_all(root_); }

    fs::path root_;
    int changed_ = 0;
};

// A scene's play: its end-to-end script (or, where a child's pace matters, a few lines of its
// own) and the scenes it walks through.
struct ScenePlay {
    std::string name;
    std::vector<std::string> scenes;
    std::string text;  // the script's text; empty: tests/e2e/NAME.cli
};

void PrintTo(const ScenePlay& play, std::ostream* out) { *out << play.name; }

const std::vector<ScenePlay>& scenePlays() {
    static const std::vector<ScenePlay> plays = {
        {"menus_walk", {"SplashScreen", "MainScreen", "LevelScreen"}},
        {"prince_spa", {"Prince_Spa"}},
        // The bath's bubbles have ended by the time a slow child taps next.
        {"prince_spa_slow_start", {"Prince_Spa"},
         "# scene: Prince_Spa\n# seed: 3\nwait 9\ntap @Next_Button\nwait 1\nexpect @Bath_Anim.visible == true\n"
         "expect @Sponge_Tool.opacity == 255\n"},
        {"hair_remove", {"Hair_Remove"}},
        {"prince_salon", {"Prince_Salon"}},
        {"horse_clining", {"Horse_Clining"}},
        {"horse_zoom", {"Horse_Zoom"}},
        {"horse_riding", {"Horse_Riding"}},
        {"phase4", {"Phase4"}},
        {"price_eng", {"Price_Eng"}},
    };
    return plays;
}

// The names of the effects that a scene keeps, found by name in scripts.
bool namesAnEndedEffect(const std::string& error) {
    const std::string lead = "no node named '";
    const std::size_t at = error.find(lead);
    if (at == std::string::npos) return false;
    const std::size_t from = at + lead.size(), to = error.find('\'', from);
    const std::string name = error.substr(from, to == std::string::npos ? std::string::npos : to - from);
    static const std::vector<std::string> effects = {"Bin_Hint",       "Mane_Hint",     "Tail_Hint",
                                                     "Ring_Drop_Hint", "Candle_Hint_1", "Candle_Hint_2",
                                                     "Spray_Hint_1",   "Spray_Hint_2",  "Bubble_Particle"};
    return std::find(effects.begin(), effects.end(), name) != effects.end();
}

class EndingEffectsTest : public GameTest, public ::testing::WithParamInterface<ScenePlay> {
protected:
    std::string assetDir() const override { return EndingEffectsPack::instance().root().string(); }

    // Applies a script header line (`# seed: N`, `# global: NAME V`) as game-cli does; the scene
    // is returned for launch. Drawing stays on demand (the game plays the same in both modes).
    void applyHeader(const std::string& line, std::string& scene, uint32_t& seed) {
        std::istringstream words(line.substr(1));
        std::string key;
        words >> key;
        std::vector<std::string> args;
        for (std::string word; words >> word;) args.push_back(word);
        if (key == "scene:" && args.size() == 1) scene = args[0];
        else if (key == "seed:" && args.size() == 1) seed = static_cast<uint32_t>(std::stoul(args[0]));
        else if (key == "global:" && args.size() == 2) {
            std::string error;
            ASSERT_TRUE(game_harness::setGlobal(args[0], args[1], error)) << line << ": " << error;
        }
    }
};

TEST_P(EndingEffectsTest, EverySceneStillPlaysItsScript) {
    ASSERT_GT(EndingEffectsPack::instance().filesChanged(), 0) << "the pack has no endless effect to end";
    const ScenePlay& play = GetParam();
    std::string text = play.text;
    if (text.empty()) {
        const fs::path path = fs::path(GAME_SOURCE_DIR) / "tests" / "e2e" / (play.name + ".cli");
        std::stringstream file;
        file << std::ifstream(path).rdbuf();
        text = file.str();
        ASSERT_FALSE(text.empty()) << "cannot read " << path;
    }
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);

    std::string scene;
    uint32_t seed = 0;
    std::size_t first = 0;
    for (; first < lines.size() && !lines[first].empty() && lines[first][0] == '#'; ++first)
        applyHeader(lines[first], scene, seed);
    launch(scene, 1024, 768, seed);

    std::vector<std::string> seen;
    auto noteScene = [&] {
        if (seen.empty() || seen.back() != sceneName()) seen.push_back(sceneName());
    };
    noteScene();
    std::size_t played = first;
    for (; played < lines.size(); ++played) {
        std::string error;
        const bool ok = h().runLine(lines[played], error);
        noteScene();
        if (ok) continue;
        if (namesAnEndedEffect(error)) break;  // the rest of the script leans on that node
        ADD_FAILURE() << play.name << " line " << played + 1 << ": " << error;
    }
    for (const std::string& want : play.scenes)
        EXPECT_NE(std::find(seen.begin(), seen.end(), want), seen.end()) << play.name << " never showed " << want;
    for (const engine::LogLine& line : engine::Log::captured())
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    // The ended effects are gone from the tree, and the game goes on.
    h().wait(2.0);
    EXPECT_FALSE(sceneName().empty());
}

TEST(EndingEffectsCoverage, EverySceneOfTheGameIsPlayed) {
    for (const std::string& scene : game::sceneClassNames()) {
        bool played = false;
        for (const ScenePlay& play : scenePlays())
            played = played || std::find(play.scenes.begin(), play.scenes.end(), scene) != play.scenes.end();
        EXPECT_TRUE(played) << scene << " is played by no script on the pack whose effects end";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScene, EndingEffectsTest, ::testing::ValuesIn(scenePlays()),
                         [](const ::testing::TestParamInfo<ScenePlay>& info) { return info.param.name; });

}  // namespace
}  // namespace game_test
