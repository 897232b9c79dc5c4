// FileUtils reading a pack that is not a folder (as on a device, where the pack is the APK's
// assets): the search order, path safety and failures all hold, and only FileUtils talks to the
// reader.
#include "engine/platform/pack_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/base/log.h"
#include "engine/platform/file_utils.h"
#include "memory_pack.h"
#include "test_files.h"

using engine::FileUtils;
using engine::Log;

namespace {

// Sets a writable folder on disk beside an in-memory pack, both behind the process-wide FileUtils,
// whose reader and search paths TearDown resets.
class PackReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        Log::clearCaptured();
        // both.txt exists in the pack root, in the pack's patch folder and in the writable folder
        // with different contents, so the text that comes back tells which place served it.
        pack->files = {{"both.txt", "from the pack"},
                       {"pack-only.txt", "packed"},
                       {"patch/both.txt", "patched"},
                       {"sub/nested.txt", "nested"}};
        writable.write("both.txt", "from writable");
        files.setPackReader(pack);
        files.setSearchPaths({writable.path()});
    }
    void TearDown() override {
        files.setPackReader(nullptr);
        files.setSearchPaths({});
    }

    std::shared_ptr<platform_test::MemoryPack> pack = std::make_shared<platform_test::MemoryPack>();
    platform_test::ScratchDirectory writable;
    // A reference to the single instance, not a copy: what a test sets here stays set until
    // TearDown.
    FileUtils& files = FileUtils::instance();
};

TEST_F(PackReaderTest, TheWritableFolderComesFirstThenRelativeSearchPathsAndThePack) {
    struct Case {
        std::vector<std::string> searchPaths;  // "W" stands for the writable folder
        const char* name;
        // An empty optional means the name must not be found, and it drives both the readFile and
        // the isFileExist check.
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {{"W"}, "both.txt", "from writable"},
        {{"W"}, "pack-only.txt", "packed"},
        {{"W"}, "sub/nested.txt", "nested"},
        {{"patch", "W"}, "both.txt", "patched"},  // a relative entry is a folder inside the pack
        {{"W", "patch"}, "both.txt", "from writable"},
        {{}, "both.txt", "from the pack"},
        {{"W"}, "nowhere.txt", std::nullopt},
    };
    for (const Case& c : cases) {
        std::vector<std::string> paths;
        // The scratch folder's path is known only at run time, so the table carries a marker that
        // is swapped for it here.
        for (const std::string& p : c.searchPaths) paths.push_back(p == "W" ? writable.path() : p);
        // This replaces the whole list and adds nothing to the old one: in the row without paths
        // the writable folder is no longer searched, and both.txt comes from the pack.
        files.setSearchPaths(paths);
        EXPECT_EQ(files.readFile(c.name), c.expected) << c.name;
        EXPECT_EQ(files.isFileExist(c.name), c.expected.has_value()) << c.name;
    }
}

TEST_F(PackReaderTest, FilesFoundOnlyInThePackHaveNoPathOnDisk) {
    EXPECT_EQ(files.fullPathForFilename("pack-only.txt"), "") << "the APK's files are no paths";
    EXPECT_EQ(files.fullPathForFilename("both.txt"), writable / "both.txt");
    EXPECT_EQ(files.assetRoot(), "") << "a reader that is not a folder clears the asset root";
}

TEST_F(PackReaderTest, ClimbingNamesNeverReachTheReader) {
    // The second name goes down one folder and up two, so it still ends above the root although it
    // starts with a real folder.
    for (const char* name : {"../both.txt", "sub/../../both.txt", "./../pack-only.txt", ""}) {
        // The pack notes lookups as well as reads in this list, so finding it empty after both
        // calls shows that neither reached the reader.
        pack->asked.clear();
        EXPECT_FALSE(files.isFileExist(name)) << name;
        EXPECT_EQ(files.readFile(name), std::nullopt) << name;
        EXPECT_TRUE(pack->asked.empty()) << name << " was asked of the pack";
    }
}

// A pack whose file is listed but cannot be read (a broken APK entry).
class UnreadablePack : public platform_test::MemoryPack {
public:
    // Only read() is replaced: the inherited exists() still finds the name, which separates an
    // unreadable file from a missing one.
    std::optional<std::string> read(const std::string&) const override { return std::nullopt; }
};

TEST_F(PackReaderTest, AFileThatCannotBeReadIsLoggedByNameAsUnreadable) {
    auto broken = std::make_shared<UnreadablePack>();
    broken->files = {{"listed.png", "x"}};
    files.setPackReader(broken);
    EXPECT_TRUE(files.isFileExist("listed.png"));
    EXPECT_EQ(files.readFile("listed.png"), std::nullopt);
    EXPECT_TRUE(Log::contains("cannot read listed.png"));
    // readFile has just logged this name, so the log must be emptied before tryReadFile can be
    // shown to stay quiet.
    Log::clearCaptured();
    EXPECT_EQ(files.tryReadFile("listed.png"), std::nullopt);
    EXPECT_FALSE(Log::contains("listed.png")) << "the quiet read logged";
}

TEST(FolderPackReader, ReadsRegularFilesUnderItsRootOnly) {
    platform_test::ScratchDirectory root;
    // The length is given because the first byte is zero, which would otherwise end the string at
    // once.
    root.write("a/b.bin", std::string("\0\x01\xff", 3));
    // Cuts the final '/' off the path; root() must give it back, so that joining a name to it
    // still works.
    engine::FolderPackReader folder(root.path().substr(0, root.path().size() - 1));  // no trailing '/'
    EXPECT_EQ(folder.root(), root.path());
    EXPECT_TRUE(folder.exists("a/b.bin"));
    EXPECT_FALSE(folder.exists("a")) << "a folder is not a file";
    EXPECT_EQ(folder.read("a/b.bin"), std::optional<std::string>(std::string("\0\x01\xff", 3)));
    EXPECT_EQ(folder.read("missing"), std::nullopt);
    EXPECT_EQ(folder.pathOnDisk("a/b.bin"), root / "a/b.bin");
    EXPECT_FALSE(engine::FolderPackReader("").exists("a/b.bin")) << "an empty root holds nothing";
}

}  // namespace
