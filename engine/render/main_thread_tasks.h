// Work handed back to the main thread: background jobs (such as writing a PNG) post their
// completion call-backs here, and the renderer runs them at the start of the next frame.
#pragma once

#include <functional>

namespace engine {

class MainThreadTasks {
public:
    // Thread-safe.
    static void post(std::function<void()> task);
    // Runs every task posted so far, in order, on the calling (main) thread. Returns how many ran.
    static int runPending();
    // Tasks posted and not yet run; thread-safe.
    static int pendingCount();
};

}  // namespace engine
