// Work done by several processes at the same time, as processes sharing one folder do it.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <vector>

namespace test_support {

// Runs `work(k)` in `processes` forked children at once (k from 0); returns how many of them
// failed (work returned false, or the child did not end normally). -1 when a child could not be
// started.
inline int failedSideBySide(int processes, const std::function<bool(int)>& work) {
    std::vector<pid_t> children;
    for (int k = 0; k < processes; ++k) {
        const pid_t child = ::fork();
        if (child == 0) ::_exit(work(k) ? 0 : 1);
        if (child < 0) return -1;
        children.push_back(child);
    }
    int failed = 0;
    for (pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        failed += WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
    }
    return failed;
}

}  // namespace test_support
