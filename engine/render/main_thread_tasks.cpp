/*
 * Keeps a list of functions behind one mutex; running takes the whole list in one step before
 * calling anything.
 */
#include "engine/render/main_thread_tasks.h"

#include <mutex>
#include <vector>

namespace engine {
namespace {

std::mutex& lock() {
    static std::mutex m;
    return m;
}

std::vector<std::function<void()>>& queue() {
    static std::vector<std::function<void()>> q;
    return q;
}

}  // namespace

void MainThreadTasks::post(std::function<void()> task) {
    std::lock_guard<std::mutex> guard(lock());
    queue().push_back(std::move(task));
}

int MainThreadTasks::runPending() {
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard<std::mutex> guard(lock());
        // Swapping under the lock lets the tasks run unlocked, so a task may itself post; that one
        // waits for the next call.
        tasks.swap(queue());
    }
    for (auto& task : tasks) task();
    return int(tasks.size());
}

int MainThreadTasks::pendingCount() {
    std::lock_guard<std::mutex> guard(lock());
    return int(queue().size());
}

}  // namespace engine
