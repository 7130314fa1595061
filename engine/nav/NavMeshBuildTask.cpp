/*
 * Runs one mesh build on a worker thread that the constructor starts. Run writes the result and
 * then raises the finished flag; Take joins the worker before moving the result out.
 */
#include "engine/nav/NavMeshBuildTask.h"

#include <utility>

namespace orc {

NavMeshBuildTask::NavMeshBuildTask(NavMeshInput input, NavMeshBuildSettings settings,
                                   std::optional<NavMeshCache> cache)
    : input_(std::move(input)),
      settings_(settings),
      cache_(std::move(cache)),
      description_(NavMeshCache::Describe(input_, settings_)),
      worker_([this] { Run(); }) {}

NavMeshBuildTask::~NavMeshBuildTask() {
    Wait();
}

bool NavMeshBuildTask::Builds(const NavMeshInput& input, const NavMeshBuildSettings& settings) const {
    return NavMeshCache::Describe(input, settings) == description_;
}

void NavMeshBuildTask::Run() {
    result_ = cache_ ? cache_->Build(input_, settings_, &progress_)
                     : NavMeshBuilder::Build(input_, settings_, &progress_);
    // Pairs with the acquire load in IsFinished: whoever reads true also sees the result written
    // before it.
    finished_.store(true, std::memory_order_release);
}

void NavMeshBuildTask::Wait() {
    if (worker_.joinable())
        worker_.join();
}

NavMeshBuildResult NavMeshBuildTask::Take() {
    Wait();
    return std::move(result_);
}

}  // namespace orc
