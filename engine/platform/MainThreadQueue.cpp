/*
 * Passes actions between threads through one mutex-guarded list, which Post fills and RunPending
 * takes over a batch at a time.
 */
#include "engine/platform/MainThreadQueue.h"

namespace orc {

MainThreadQueue& MainThreadQueue::Global() {
    static MainThreadQueue queue;
    return queue;
}

void MainThreadQueue::Post(std::function<void()> action) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(action));
}

void MainThreadQueue::RunPending() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // Taking the list leaves the actions to run unlocked; one that calls Post would otherwise
        // deadlock on mutex_.
        batch.swap(pending_);
    }
    for (auto& action : batch) {
        if (action)
            action();
    }
}

std::size_t MainThreadQueue::PendingCount() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

}  // namespace orc
