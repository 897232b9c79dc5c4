// Where a program finds its asset pack: the installed pack beside an installed program, the
// build tree's for a built one, the installed one first when both could be meant, and the
// installed place named when there is neither. Each case is a small folder tree of its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "hosts/install/install_layout.h"

namespace {

namespace fs = std::filesystem;

struct LayoutCase {
    const char* name;
    std::vector<std::string> folders;  // made below the case's root
    std::vector<std::string> files;    // made empty
    std::string program;               // the program's folder
    std::string wanted;                // the pack found, below the root
};

class InstallLayoutTest : public ::testing::TestWithParam<LayoutCase> {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("install_layout_test_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        for (const std::string& folder : GetParam().folders) fs::create_directories(root_ / folder);
        for (const std::string& file : GetParam().files) std::ofstream(root_ / file).put('\n');
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path root_;
};

TEST_P(InstallLayoutTest, FindsThePackFromTheProgramsPlace) {
    const LayoutCase& c = GetParam();
    const std::string found = install_layout::findAssetPack((root_ / c.program).string());
    EXPECT_EQ(fs::weakly_canonical(found), fs::weakly_canonical(root_ / c.wanted)) << found;
}

const LayoutCase kCases[] = {
    {"Installed", {"usr/games", "usr/share/games/prince-princess-care/assets"}, {}, "usr/games",
     "usr/share/games/prince-princess-care/assets"},
    {"Built", {"build/hosts/desktop", "build/assets"}, {"build/CMakeCache.txt"}, "build/hosts/desktop", "build/assets"},
    {"InstalledBeforeABuildAbove",
     {"build/stage/games", "build/stage/share/games/prince-princess-care/assets", "build/assets"},
     {"build/CMakeCache.txt"}, "build/stage/games", "build/stage/share/games/prince-princess-care/assets"},
    // An unpacked package in a build folder's sibling does not reach for the build's pack.
    {"NeitherNamesTheInstalledPlace", {"pkg/usr/games", "assets"}, {}, "pkg/usr/games",
     "pkg/usr/share/games/prince-princess-care/assets"},
    {"ABuildTreeWithoutItsPack", {"build/hosts/cli"}, {"build/CMakeCache.txt"}, "build/hosts/cli",
     "build/hosts/share/games/prince-princess-care/assets"},
};

INSTANTIATE_TEST_SUITE_P(Layouts, InstallLayoutTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

TEST(InstallLayout, TheProgramsFolderIsWhereThisTestRuns) {
    const std::string folder = install_layout::executableFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(fs::exists(fs::path(folder) / "desktop_tests")) << folder;
}

}  // namespace
