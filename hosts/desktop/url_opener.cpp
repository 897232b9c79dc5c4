/*
 * Runs an outside program on one URL and turns the way it ends into an `OpenResult`. `runOpener`
 * sends the program's output to a temporary file, waits for the exit and only then reads the file,
 * so there is no pipe that could fill up and stall the program. `openUrlInBackground` does the
 * same on a thread of its own.
 */
#include "hosts/desktop/url_opener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace desktop {
namespace {

// The last line holding more than blanks, without its line end.
std::string lastLine(const std::string& text) {
    // For "a\nb \n" the last non-blank is at 2 and the line end before it at 1, so the result is
    // "b". Blanks at the start of the line stay.
    std::string::size_type end = text.find_last_not_of(" \t\r\n");
    if (end == std::string::npos) return {};
    const std::string::size_type start = text.rfind('\n', end);
    return text.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
}

// The opener writes through duplicates of this descriptor, which share its file offset, so reading
// has to go back to the start first. An interrupted read is retried; another error returns what
// was read so far.
std::string readAll(int fd) {
    std::string text;
    char buffer[4096];
    ::lseek(fd, 0, SEEK_SET);
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        text.append(buffer, std::size_t(n));
    }
    return text;
}

}  // namespace

OpenResult runOpener(const std::string& opener, const std::string& url) {
    OpenResult result;
    // The opener's output goes to a file that no one else sees, read back when it has ended.
    char outputPath[] = "/tmp/game-desktop-opener-XXXXXX";
    // Close-on-exec keeps this descriptor out of started programs; the copies that `dup2` makes
    // below do not carry the flag, so the opener keeps its output.
    const int output = ::mkostemp(outputPath, O_CLOEXEC);
    if (output < 0) {
        result.error = std::string("no file for the opener's output: ") + std::strerror(errno);
        return result;
    }
    ::unlink(outputPath);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output, STDERR_FILENO);
    // No shell is involved: the URL is one argument as it stands and needs no quoting. `words`
    // owns the text `argv` points to and must outlive the spawn.
    std::vector<std::string> words{opener, url};
    std::vector<char*> argv{words[0].data(), words[1].data(), nullptr};
    pid_t pid = 0;
    const int spawned = ::posix_spawnp(&pid, opener.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        ::close(output);
        // `posix_spawnp` returns its error number, so the text comes from `spawned` and not from
        // `errno`.
        result.error = "cannot start " + opener + ": " + std::strerror(spawned);
        return result;
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    const std::string said = lastLine(readAll(output));
    ::close(output);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        result.opened = true;
    } else if (WIFEXITED(status)) {
        // With status 3 and a last line "no handler" this reads "xdg-open failed (status 3): no
        // handler".
        result.error = opener + " failed (status " + std::to_string(WEXITSTATUS(status)) + ")" +
                       (said.empty() ? "" : ": " + said);
    } else {
        result.error = opener + " was stopped by signal " + std::to_string(WTERMSIG(status));
    }
    return result;
}

void openUrlInBackground(const std::string& url, std::function<void(const OpenResult&)> done) {
    // The thread holds its own copy of the URL, since it is detached and can outlive the caller's
    // string.
    std::thread([url, done = std::move(done)] { done(runOpener("xdg-open", url)); }).detach();
}

}  // namespace desktop
