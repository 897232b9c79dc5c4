// The game on a damaged asset pack: some files missing, some cut short, some filled with
// garbage. Every scene must still come up and take touches; what could not be read is logged
// by its file name and left out.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "tests/game/game_fixture.h"

namespace game_test {
namespace {

namespace fs = std::filesystem;
using engine::Vec2;

enum class Damage { Missing, Truncated, Garbage };

struct DamagedFile {
    std::string name;
    Damage damage;
};

// Files each scene surely reads, damaged in a known way; the rest take their turn below.
const DamagedFile kChosen[] = {
    {"mainbackground.png", Damage::Missing},      {"Level_Screen.json", Damage::Garbage},
    {"phase1background.png", Damage::Truncated},  {"phase1zoombackground.png", Damage::Missing},
    {"title.mp3", Damage::Garbage},                 {"Bath_character.atlas", Damage::Missing},
};

// A copy of the real pack in which every file in turn goes missing, is cut to a third, is
// overwritten with garbage, or stays whole. Made once for the suite.
class DamagedPack {
public:
    static DamagedPack& instance() {
        static DamagedPack pack;
        return pack;
    }
    const fs::path& root() const { return root_; }
    const std::vector<DamagedFile>& damaged() const { return damaged_; }

private:
    DamagedPack() {
        root_ = fs::temp_directory_path() / ("game-damaged-pack-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::copy(GAME_ASSET_DIR, root_, fs::copy_options::recursive);
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(root_))
            if (entry.is_regular_file()) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (std::size_t i = 0; i < files.size(); ++i) {
            const fs::path& file = files[i];
            const std::string name = fs::relative(file, root_).string();
            const auto chosen = std::find_if(std::begin(kChosen), std::end(kChosen),
                                             [&](const DamagedFile& c) { return c.name == name; });
            switch (chosen != std::end(kChosen) ? static_cast<int>(chosen->damage) : static_cast<int>(i % 4)) {
                case static_cast<int>(Damage::Missing):
                    fs::remove(file);
                    damaged_.push_back({name, Damage::Missing});
                    break;
                case static_cast<int>(Damage::Truncated): {
                    const auto size = fs::file_size(file);
                    fs::resize_file(file, size / 3);
                    damaged_.push_back({name, Damage::Truncated});
                    break;
                }
                case static_cast<int>(Damage::Garbage): {
                    const auto size = fs::file_size(file);
                    std::ofstream out(file, std::ios::binary | std::ios::trunc);
                    for (std::uintmax_t k = 0; k < std::max<std::uintmax_t>(size, 64); ++k)
                        out.put(static_cast<char>((k * 131 + 17) % 251));
                    damaged_.push_back({name, Damage::Garbage});
                    break;
                }
                default:
                    break;  // left whole
            }
        }
    }
    ~DamagedPack() { fs::remove_all(root_); }

    fs::path root_;
    std::vector<DamagedFile> damaged_;
};

class OnDamagedPack : public GameTest {
protected:
    std::string assetDir() const override { return DamagedPack::instance().root().string(); }
};

class BrokenPackTest : public OnDamagedPack, public ::testing::WithParamInterface<std::string> {};

// True when the line names one of the damaged files.
bool namesADamagedFile(const std::string& text) {
    const auto& damaged = DamagedPack::instance().damaged();
    return std::any_of(damaged.begin(), damaged.end(),
                       [&](const DamagedFile& file) { return text.find(file.name) != std::string::npos; });
}

TEST_P(BrokenPackTest, EverySceneComesUpTakesTouchesAndNamesWhatIsMissing) {
    launch(GetParam());
    EXPECT_EQ(sceneName(), GetParam());
    // A child taps and drags all over the screen.
    for (int i = 0; i < 12; ++i) {
        const Vec2 a(80.f * static_cast<float>(i % 12) + 40.f, 60.f * static_cast<float>(i % 11) + 60.f);
        h().tap(a);
        h().drag(a, Vec2(1024.f - a.x, 768.f - a.y), 6);
    }
    h().wait(2.0);

    // Every problem reported names the file it came from, and is not repeated frame after frame.
    int problems = 0;
    std::map<std::string, int> repeats;
    for (const engine::LogLine& line : engine::Log::captured()) {
        if (line.level != engine::LogLevel::Error && line.level != engine::LogLevel::Warning) continue;
        ++problems;
        EXPECT_TRUE(namesADamagedFile(line.text)) << "reported without a damaged file's name: " << line.text;
        ++repeats[line.text];
    }
    EXPECT_GT(problems, 0) << "a scene on a damaged pack reported nothing";
    for (const auto& [text, count] : repeats) EXPECT_LE(count, 3) << "reported " << count << " times: " << text;
}

struct ChosenFile {
    const char* scene;
    const char* file;
};

void PrintTo(const ChosenFile& c, std::ostream* out) { *out << c.scene << " " << c.file; }

class ChosenFileTest : public OnDamagedPack, public ::testing::WithParamInterface<ChosenFile> {};

// The files each scene surely reads are reported by name, whatever the damage.
TEST_P(ChosenFileTest, IsNamedByTheSceneThatReadsIt) {
    const ChosenFile& c = GetParam();
    launch(c.scene);
    h().wait(0.5);
    EXPECT_TRUE(engine::Log::contains(c.file));
}

INSTANTIATE_TEST_SUITE_P(Files, ChosenFileTest,
                         ::testing::Values(ChosenFile{"MainScreen", "mainbackground.png"},
                                           ChosenFile{"MainScreen", "title.mp3"},
                                           ChosenFile{"LevelScreen", "Level_Screen.json"},
                                           ChosenFile{"LevelScreen", "Bath_character.atlas"},
                                           ChosenFile{"Prince_Spa", "phase1background.png"},
                                           ChosenFile{"Hair_Remove", "phase1zoombackground.png"}),
                         [](const ::testing::TestParamInfo<ChosenFile>& info) {
                             std::string name = std::string(info.param.scene) + "_" + info.param.file;
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

std::string sceneParamName(const ::testing::TestParamInfo<std::string>& info) { return info.param; }

INSTANTIATE_TEST_SUITE_P(EveryScene, BrokenPackTest, ::testing::ValuesIn(game::sceneClassNames()), sceneParamName);

}  // namespace
}  // namespace game_test
