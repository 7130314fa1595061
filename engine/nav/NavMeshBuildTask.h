#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <thread>

#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/nav/NavMeshInput.h"

namespace orc {

// One navigation mesh built on a worker thread, so that a level's mesh can be made while the loading
// screen shows. The worker owns its copy of the input, the settings and the cache folder and touches
// nothing else; the result is handed over once, by Take, which waits for the worker. The destructor
// waits for it too, so the thread never outlives the task.
class NavMeshBuildTask {
public:
    // Without a cache the mesh is built; with one it is taken from there when kept, else built and kept.
    NavMeshBuildTask(NavMeshInput input, NavMeshBuildSettings settings, std::optional<NavMeshCache> cache);
    ~NavMeshBuildTask();
    NavMeshBuildTask(const NavMeshBuildTask&) = delete;
    NavMeshBuildTask& operator=(const NavMeshBuildTask&) = delete;

    // Whether this task builds exactly the mesh `input` and `settings` ask for.
    bool Builds(const NavMeshInput& input, const NavMeshBuildSettings& settings) const;
    const NavMeshBuildSettings& Settings() const { return settings_; }

    bool IsFinished() const { return finished_.load(std::memory_order_acquire); }
    // 0 to 1; 1 once finished.
    float Progress() const { return IsFinished() ? 1.0f : progress_.Fraction(); }

    // Blocks until the worker has finished. From the thread that made the task, as Take.
    void Wait();
    // Waits for the worker and hands over what it built (or why it failed). Only once.
    NavMeshBuildResult Take();

private:
    void Run();

    const NavMeshInput input_;
    const NavMeshBuildSettings settings_;
    const std::optional<NavMeshCache> cache_;
    const std::string description_;  // what Builds compares, see NavMeshCache::Describe
    NavMeshBuildProgress progress_;
    std::atomic<bool> finished_{false};
    NavMeshBuildResult result_;  // written by the worker only, read after joining it
    std::thread worker_;         // last: starts once everything it uses is set up
};

}  // namespace orc
