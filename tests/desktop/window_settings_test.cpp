// The remembered window size: read back as written, anything else in the file ignored, and a
// write that cannot happen reported while the previous size stays.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "hosts/desktop/window_settings.h"

namespace {

using desktop::loadWindowSize;
using desktop::parseWindowSize;
using desktop::saveWindowSize;

struct ParseCase {
    const char* text;
    // nullopt where the text has to be refused as a whole; a partly readable one like "1200x"
    // gives no half size.
    std::optional<engine::Size> wanted;
};

TEST(WindowSettingsTest, ParsesOnlyAPlausibleSize) {
    const ParseCase cases[] = {
        {"1200x700", engine::Size(1200, 700)}, {"1600X900\n", engine::Size(1600, 900)},
        {"", std::nullopt},                    {"1200", std::nullopt},
        {"1200x", std::nullopt},               {"0x700", std::nullopt},
        {"-5x700", std::nullopt},              {"99999x700", std::nullopt},
        {"1200x700x3", std::nullopt},          {"\xff\xfe garbage", std::nullopt},
    };
    // A capital X and a trailing newline are accepted; a zero, a minus sign, 99999 or a third
    // number spoils the whole text.
    for (const ParseCase& c : cases) EXPECT_EQ(parseWindowSize(c.text), c.wanted) << "'" << c.text << "'";
}

class WindowSettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder,
        // which TearDown deletes.
        folder_ = std::filesystem::temp_directory_path() /
                  ("window_settings_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::string file() const { return (folder_ / "window-size.txt").string(); }
    std::filesystem::path folder_;
};

TEST_F(WindowSettingsFileTest, ASavedSizeIsReadBackAndReplacedByTheNext) {
    std::string error;
    // A missing file is not a failure: it reads as no size.
    EXPECT_EQ(loadWindowSize(file()), std::nullopt) << "no file yet";
    ASSERT_TRUE(saveWindowSize(file(), engine::Size(1200, 700), error)) << error;
    EXPECT_EQ(loadWindowSize(file()), engine::Size(1200, 700));
    ASSERT_TRUE(saveWindowSize(file(), engine::Size(1600, 900), error)) << error;
    EXPECT_EQ(loadWindowSize(file()), engine::Size(1600, 900));
    // The new size goes through a ".new" file beside the real one, which has to be gone after a
    // save.
    EXPECT_FALSE(std::filesystem::exists(file() + ".new")) << "the temporary file was left behind";
}

TEST_F(WindowSettingsFileTest, AFailedWriteIsReportedAndKeepsThePreviousSize) {
    std::string error;
    ASSERT_TRUE(saveWindowSize(file(), engine::Size(1200, 700), error)) << error;
    // A folder where the temporary file would go makes the write fail.
    std::filesystem::create_directories(file() + ".new");
    EXPECT_FALSE(saveWindowSize(file(), engine::Size(1600, 900), error));
    EXPECT_NE(error.find("window-size.txt"), std::string::npos) << error;
    // The failed save must not have touched the real file: it still holds 1200 x 700, not 1600 x
    // 900 or nothing.
    EXPECT_EQ(loadWindowSize(file()), engine::Size(1200, 700));
    const std::string missing = (folder_ / "no-such-folder" / "window-size.txt").string();
    // Saving does not create a missing folder; it returns false.
    EXPECT_FALSE(saveWindowSize(missing, engine::Size(800, 600), error));
}

TEST_F(WindowSettingsFileTest, ADamagedFileOpensAtTheDefaultSize) {
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is read.
    std::ofstream(file()) << "not a size\n";
    EXPECT_EQ(loadWindowSize(file()), std::nullopt);
}

}  // namespace
