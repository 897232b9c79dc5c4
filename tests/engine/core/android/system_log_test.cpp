// The device's log writer against a stand-in of the system log's write call: every line reaches
// it whole, under the game's tag, at the priority logcat shows for its level.
#include "engine/base/android/system_log.h"

#include <android/log.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct Written {
    int priority;
    std::string tag;
    std::string text;
};
std::vector<Written> written;

}  // namespace

// Stands in for the system log's own function, which the device's liblog provides.
extern "C" int __android_log_write(int priority, const char* tag, const char* text) {
    written.push_back({priority, tag ? tag : "(null)", text ? text : "(null)"});
    return 1;
}

namespace {

using engine::LogLevel;

struct LineCase {
    const char* what;
    LogLevel level;
    std::string text;
    int priority;
};
void PrintTo(const LineCase& line, std::ostream* out) { *out << line.what; }

class SystemLogTest : public ::testing::TestWithParam<LineCase> {
protected:
    void SetUp() override { written.clear(); }
};

TEST_P(SystemLogTest, TheLineIsWrittenWholeUnderTheGameTagAtItsLevelsPriority) {
    const LineCase& line = GetParam();
    engine::writeToSystemLog(line.level, line.text);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].priority, line.priority);
    EXPECT_EQ(written[0].tag, "game");
    EXPECT_EQ(written[0].text, line.text) << "the text was changed on its way to the system log";
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SystemLogTest,
    ::testing::Values(LineCase{"Debug", LogLevel::Debug, "touch began at (512, 384)", ANDROID_LOG_DEBUG},
                      LineCase{"Info", LogLevel::Info, "Banner Ad Loaded", ANDROID_LOG_INFO},
                      LineCase{"Warning", LogLevel::Warning, "missing asset: Bath/Tub.png", ANDROID_LOG_WARN},
                      LineCase{"Error", LogLevel::Error, "the decoder stalled", ANDROID_LOG_ERROR},
                      // A line is text, never a format: a file name with %s or %n in it is written as
                      // it stands.
                      LineCase{"PercentSigns", LogLevel::Error, "cannot read 100%s%n.png", ANDROID_LOG_ERROR},
                      LineCase{"Empty", LogLevel::Info, "", ANDROID_LOG_INFO}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.what); });

}  // namespace
