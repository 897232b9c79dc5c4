/*
 * Checks how engine::FileUtils finds, reads and refuses files, using scratch directories on the
 * real file system. The fixture points the shared FileUtils at its own asset root, writable
 * directory and search path before each test, so a test may change them and the next fixture test
 * still starts from known settings. Misses are judged by the return value and, in places, by the
 * captured log. The final test has no fixture: it drives the default directory through environment
 * variables and restores them afterwards.
 */
#include "engine/platform/file_utils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/base/log.h"
#include "test_files.h"

using engine::FileUtils;
using engine::Log;

namespace {

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        Log::clearCaptured();
        files.setAssetRoot(assets.path());
        files.setWritablePath(writable.path());
        // The asset root is left out of the search paths, so a file found there proves the
        // fallback that follows them.
        files.setSearchPaths({writable.path()});
        // Both roots hold this name with different text, so the text read tells which root won.
        assets.write("both.txt", "from assets");
        writable.write("both.txt", "from writable");
        assets.write("assets-only.txt", "asset");
        assets.write("sub/nested.txt", "nested");
        writable.write("writable-only.txt", "written");
    }

    // FileUtils is never told about `outside`, so its files can be reached only by an absolute
    // name or by climbing.
    platform_test::ScratchDirectory assets, writable, outside;
    FileUtils& files = FileUtils::instance();
};

TEST_F(FileUtilsTest, LooksInTheSearchPathsInOrderThenTheAssetRoot) {
    struct Case {
        const char* name;
        std::string expected;  // empty: not found
    };
    const Case cases[] = {
        {"both.txt", writable / "both.txt"},
        {"assets-only.txt", assets / "assets-only.txt"},
        {"writable-only.txt", writable / "writable-only.txt"},
        {"sub/nested.txt", assets / "sub/nested.txt"},
        {"sub", ""},  // a directory is not a file
        {"nowhere.txt", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(files.fullPathForFilename(c.name), c.expected) << c.name;
        EXPECT_EQ(files.isFileExist(c.name), !c.expected.empty()) << c.name;
    }
    EXPECT_EQ(files.readFile("both.txt").value_or(""), "from writable");
}

TEST_F(FileUtilsTest, SearchPathOrderDecidesAndRelativeEntriesHangOffTheAssetRoot) {
    assets.write("patch/both.txt", "patched");
    // "patch" is relative and resolves to the patch folder under the asset root, whatever the
    // working directory is.
    files.setSearchPaths({"patch", writable.path()});
    EXPECT_EQ(files.fullPathForFilename("both.txt"), assets / "patch/both.txt");
    files.setSearchPaths({writable.path(), "patch"});
    EXPECT_EQ(files.fullPathForFilename("both.txt"), writable / "both.txt");
    files.setSearchPaths({});
    EXPECT_EQ(files.fullPathForFilename("both.txt"), assets / "both.txt");
}

TEST_F(FileUtilsTest, NamesThatClimbOutOfTheRootsAreRefused) {
    const std::string secret = outside.write("secret.txt", "secret");
    // A relative name that would reach the secret through the asset root's parent.
    const std::string climbing =
        std::filesystem::relative(secret, assets.path()).string();  // "../platform-test-XXXX/secret.txt"
    // Guards the test's own premise: rfind from position 0 can match only at the start, so 0 means
    // the name begins with "..". Otherwise the refusals below could pass merely because the name
    // leads nowhere.
    ASSERT_EQ(climbing.rfind("..", 0), 0u);

    struct Case {
        std::string name;
        bool found;
    };
    // "sub/../" followed by the climbing name starts inside the root and leaves it later, so
    // looking only at the first component would miss it.
    const Case cases[] = {
        {climbing, false},
        {"sub/../" + climbing, false},
        {"./" + climbing, false},
        {"sub/../both.txt", true},  // stays inside
        {secret, true},             // an absolute name is taken as it is
        {outside / "missing.txt", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(files.isFileExist(c.name), c.found) << c.name;
        EXPECT_EQ(files.readFile(c.name).has_value(), c.found) << c.name;
    }
}

TEST_F(FileUtilsTest, ReadsWholeBinaryFilesAndLogsMissingOnesByName) {
    // The length must be given: the first byte is a NUL, and construction from a plain C string
    // would stop there and yield an empty string.
    const std::string binary("\0\x01\xff\n\r\0end", 9);
    assets.write("blob.bin", binary);
    EXPECT_EQ(files.readFile("blob.bin"), std::optional<std::string>(binary));
    // The same name is read before and after it exists: missing gives nullopt, while a file of
    // zero bytes gives an empty string, so callers can tell them apart.
    EXPECT_EQ(files.readFile("empty.bin"), std::nullopt);
    assets.write("empty.bin", "");
    EXPECT_EQ(files.readFile("empty.bin"), std::optional<std::string>(""));

    Log::clearCaptured();
    EXPECT_EQ(files.readFile("no-such-image.png"), std::nullopt);
    EXPECT_TRUE(Log::contains("no-such-image.png"));
}

TEST_F(FileUtilsTest, WritablePathEndsInASlashAndIsCreatedWhenMissing) {
    const std::string fresh = writable / "deeper/game";
    files.setWritablePath(fresh);
    EXPECT_EQ(files.writablePath(), fresh + "/");
    EXPECT_TRUE(std::filesystem::is_directory(fresh));

    // A directory that cannot be made (a file is in the way) is reported, not hidden.
    writable.write("blocker", "x");
    files.setWritablePath(writable / "blocker/game");
    // Cleared after the setter has run, so the line found below must come from ensureWritablePath
    // itself.
    Log::clearCaptured();
    EXPECT_FALSE(files.ensureWritablePath());
    EXPECT_TRUE(Log::contains("blocker/game"));
}

TEST(FileUtilsDefaults, DesktopWritableDirectoryFollowsTheDataHome) {
    const char* savedData = std::getenv("XDG_DATA_HOME");
    const char* savedHome = std::getenv("HOME");
    // Copied before the first setenv, which may invalidate what getenv returned. Afterwards the
    // raw pointers serve only to tell an unset variable from an empty one.
    const std::string data = savedData ? savedData : "", home = savedHome ? savedHome : "";

    struct Case {
        const char* dataHome;  // nullptr: unset
        const char* home;
        std::string expected;
    };
    // Only an absolute data home counts, with or without a trailing slash; a relative, unset or
    // empty one falls back to .local/share under HOME.
    const Case cases[] = {
        {"/data", "/home/kid", "/data/castle/"},
        {"/data/", "/home/kid", "/data/castle/"},
        {"relative/data", "/home/kid", "/home/kid/.local/share/castle/"},
        {nullptr, "/home/kid", "/home/kid/.local/share/castle/"},
        {"", "/home/kid", "/home/kid/.local/share/castle/"},
    };
    for (const Case& c : cases) {
        if (c.dataHome) setenv("XDG_DATA_HOME", c.dataHome, 1);
        else unsetenv("XDG_DATA_HOME");
        setenv("HOME", c.home, 1);
        EXPECT_EQ(FileUtils::defaultWritablePath("castle"), c.expected) << (c.dataHome ? c.dataHome : "(unset)");
    }
    if (savedData) setenv("XDG_DATA_HOME", data.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
    if (savedHome) setenv("HOME", home.c_str(), 1);
    else unsetenv("HOME");
}

}  // namespace
