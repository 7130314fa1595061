#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/core/fwd.h"

namespace orc {

// Answers that arrive on other threads (a service's callback) are posted here and run on
// the frame loop, in the order posted, before they touch any game state.
class MainThreadQueue {
public:
    static MainThreadQueue& Global();

    void Post(std::function<void()> action);
    // Runs what was posted so far; actions posted while running wait for the next call.
    void RunPending();
    std::size_t PendingCount() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

// Drains the global queue once per frame, after Update.
class MainThreadDispatcher : public WorldSystem {
public:
    explicit MainThreadDispatcher(World&) {}
    void OnUpdate() override { MainThreadQueue::Global().RunPending(); }
};

}  // namespace orc
