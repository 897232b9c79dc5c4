// Opening a folder with the desktop's opener: its exit status decides (a failing opener is a
// failure, however it started), its chatter stays out of the terminal and its last line is the
// reason given. Stand-in openers are small scripts in a folder of their own.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>

#include "hosts/desktop/url_opener.h"

namespace {

namespace fs = std::filesystem;

// Every test writes small shell scripts into a temporary folder, has the opener code run one of
// them in place of the desktop's own, and checks the OpenResult that comes back. The folder is
// made before each test and removed with its scripts after it.
class UrlOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        folder_ = fs::temp_directory_path() / ("url_opener_test_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // The unnamed stream closes the script at the end of its statement, before it is made
    // executable and run; Linux refuses to execute a file still open for writing. Inside the body,
    // $1 is the URL.
    std::string opener(const std::string& name, const std::string& body) {
        const fs::path path = folder_ / name;
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        ::chmod(path.c_str(), 0755);
        return path.string();
    }

    fs::path folder_;
};

TEST_F(UrlOpenerTest, AnOpenerThatFindsNoProgramIsAFailureWithItsLastLineAndNoNoise) {
    // What xdg-open does on a desktop without a file manager: a line for every program it tries.
    const std::string noisy = opener("noisy", R"(for p in www-browser links2 elinks links lynx w3m; do
  echo "xdg-open: 882: $p: not found" >&2; done
echo "some output" ; echo "xdg-open: no method available for opening '$1'" >&2; exit 3)");
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    // Both captures redirect the process's file descriptors, so they also catch what a child
    // process writes to inherited ones. They end before the checks, whose own failure messages
    // must reach the terminal.
    const desktop::OpenResult result = desktop::runOpener(noisy, "file:///home/child/");
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(result.opened);
    EXPECT_NE(result.error.find("status 3"), std::string::npos) << result.error;
    EXPECT_NE(result.error.find("no method available for opening 'file:///home/child/'"), std::string::npos)
        << result.error;
    // The script names lynx only in its earlier lines, so finding it here would mean more than the
    // last line was kept.
    EXPECT_EQ(result.error.find("lynx"), std::string::npos) << "the reason is the last line only: " << result.error;
    EXPECT_EQ(out + err, "") << "the opener's chatter reached the terminal";
}

TEST_F(UrlOpenerTest, AnOpenerThatEndsWellHasOpenedTheUrlItWasGiven) {
    const std::string seen = (folder_ / "seen").string();
    // The URL is an argument to printf, not its format, so the %20 is written unchanged, and no
    // newline is added to upset the exact comparison below.
    const std::string quiet = opener("quiet", "printf '%s' \"$1\" > '" + seen + "'; echo opening; exit 0");
    const desktop::OpenResult result = desktop::runOpener(quiet, "file:///home/my%20pictures/");
    EXPECT_TRUE(result.opened) << result.error;
    std::ifstream in(seen);
    std::string url((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(url, "file:///home/my%20pictures/");
}

TEST_F(UrlOpenerTest, NoOpenerOrAKilledOneIsAFailureSayingSo) {
    const desktop::OpenResult missing = desktop::runOpener((folder_ / "no-such-opener").string(), "file:///");
    EXPECT_FALSE(missing.opened);
    EXPECT_NE(missing.error.find("cannot start"), std::string::npos) << missing.error;
    // $$ is the script's own shell, which therefore dies by a signal and leaves no exit status.
    const desktop::OpenResult killed = desktop::runOpener(opener("killed", "kill -9 $$"), "file:///");
    EXPECT_FALSE(killed.opened);
    EXPECT_NE(killed.error.find("signal 9"), std::string::npos) << killed.error;
}

TEST_F(UrlOpenerTest, TheBackgroundOpenerHandsItsOutcomeOver) {
    // xdg-open is looked up on PATH: a stand-in that fails is put first.
    opener("xdg-open", "echo 'no file manager here' >&2; exit 4");
    const char* path = std::getenv("PATH");
    const std::string saved = path ? path : "";
    setenv("PATH", (folder_.string() + ":" + saved).c_str(), 1);
    std::mutex mutex;
    std::condition_variable told;
    bool done = false;
    desktop::OpenResult outcome;
    // Notifying while the lock is held keeps the waiting test from waking and destroying the
    // condition variable before notify_one has returned.
    desktop::openUrlInBackground("file:///tmp/", [&](const desktop::OpenResult& result) {
        std::lock_guard<std::mutex> lock(mutex);
        outcome = result;
        done = true;
        told.notify_one();
    });
    std::unique_lock<std::mutex> lock(mutex);
    // The predicate covers an outcome that arrives before the wait begins, as well as spurious
    // wakeups.
    const bool inTime = told.wait_for(lock, std::chrono::seconds(30), [&] { return done; });
    // PATH is put back before the assertion, which leaves the test at once when it fails.
    setenv("PATH", saved.c_str(), 1);
    ASSERT_TRUE(inTime);
    EXPECT_FALSE(outcome.opened);
    EXPECT_NE(outcome.error.find("no file manager here"), std::string::npos) << outcome.error;
}

}  // namespace
