#include "engine/nav/NavigationWorld.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavSceneInput.h"

namespace orc {

NavigationWorld::NavigationWorld(World& world) : world_(world) {
    // A mesh still being prepared is not wanted once the game ends; its worker is waited for then,
    // so that it never writes into the player's folder after the game let go of it.
    shutdown_ = world.OnBeforeShutdown().Connect([this] { prepared_.reset(); });
}

NavigationWorld::~NavigationWorld() {
    for (NavMeshAgent* agent : agents_) {
        agent->Forget();
        agent->navigation_ = nullptr;
    }
}

bool NavigationWorld::Build(const NavMeshInput& input, const NavMeshBuildSettings& meshSettings,
                            const NavCrowdSettings& crowdSettings) {
    NavMeshBuildResult built = BuildMesh(input, meshSettings);
    if (!built) {
        lastError_ = built.error;  // the builder has logged it
        return false;
    }
    std::unique_ptr<NavCrowd> crowd = NavCrowd::Create(*built.mesh, crowdSettings);
    if (!crowd) {
        lastError_ = "Navigation crowd could not be created";
        Log::Error(lastError_);
        return false;
    }
    lastError_.clear();
    for (NavMeshAgent* agent : agents_)
        agent->Forget();
    crowd_ = std::move(crowd);  // the old crowd goes before the mesh it walks on
    mesh_ = std::move(built.mesh);
    meshTile_ = std::move(built.tileData);
    followerBySlot_.assign(static_cast<std::size_t>(crowd_->AgentLimit()), Follower{});
    for (NavMeshAgent* agent : agents_) {
        agent->Place();
        NoteSlot(*agent);
    }
    return true;
}

NavMeshBuildResult NavigationWorld::BuildMesh(const NavMeshInput& input,
                                              const NavMeshBuildSettings& meshSettings) {
    // A prepared mesh is used once; a level asking for another drops it.
    const std::unique_ptr<NavMeshBuildTask> prepared = std::move(prepared_);
    if (prepared && prepared->Builds(input, meshSettings))
        return prepared->Take();  // a failed preparation has logged why, as a build here would
    return cache_ ? cache_->Build(input, meshSettings) : NavMeshBuilder::Build(input, meshSettings);
}

void NavigationWorld::Prepare(NavMeshInput input, const NavMeshBuildSettings& meshSettings) {
    prepared_.reset();  // joins an earlier preparation before the next starts
    std::optional<NavMeshCache> cache;
    if (cache_)
        cache = *cache_;
    prepared_ = std::make_unique<NavMeshBuildTask>(std::move(input), meshSettings, std::move(cache));
}

NavMeshInput NavigationWorld::CollectInput(const GameObject& root, bool includeInactive) {
    NavMeshInput input;
    for (const NavGround* ground : root.GetComponentsInChildren<NavGround>(includeInactive)) {
        input.groundRects.push_back(ground->ToRect());
    }
    for (const NavObstacle* obstacle : root.GetComponentsInChildren<NavObstacle>(includeInactive)) {
        obstacle->AddTo(input);
    }
    return input;
}

bool NavigationWorld::BuildFrom(const GameObject& root, const NavMeshBuildSettings& meshSettings,
                                const NavCrowdSettings& crowdSettings) {
    return Build(CollectInput(root), meshSettings, crowdSettings);
}

void NavigationWorld::SetMeshCacheFolder(const std::filesystem::path& folder) {
    cache_ = folder.empty() ? nullptr : std::make_unique<NavMeshCache>(folder);
}

void NavigationWorld::Clear() {
    prepared_.reset();
    for (NavMeshAgent* agent : agents_)
        agent->Forget();
    crowd_.reset();
    mesh_.reset();
    meshTile_.clear();
    followerBySlot_.clear();
}

void NavigationWorld::NoteSlot(NavMeshAgent& agent) {
    const auto slot = static_cast<std::size_t>(agent.id_.index1 - 1);
    if (!agent.id_.IsNull() && slot < followerBySlot_.size())
        followerBySlot_[slot] = {&agent, &agent.transform()};
}

void NavigationWorld::Attach(NavMeshAgent& agent) {
    agent.listIndex_ = static_cast<int>(agents_.size());
    agents_.push_back(&agent);
    agent.navigation_ = this;
    agent.Place();
    NoteSlot(agent);
}

void NavigationWorld::Detach(NavMeshAgent& agent) {
    const auto slot = static_cast<std::size_t>(agent.id_.index1 - 1);
    if (!agent.id_.IsNull() && slot < followerBySlot_.size() && followerBySlot_[slot].agent == &agent)
        followerBySlot_[slot] = Follower{};
    if (crowd_ && agent.IsOnNavMesh())
        crowd_->Remove(agent.id_);
    agent.Forget();
    agent.navigation_ = nullptr;
    const int index = agent.listIndex_;
    agent.listIndex_ = -1;
    if (index < 0 || index >= static_cast<int>(agents_.size()) || agents_[index] != &agent)
        return;
    // Objects follow their agents independently, so the order of the list does not matter.
    agents_[index] = agents_.back();
    agents_[index]->listIndex_ = index;
    agents_.pop_back();
}

void NavigationWorld::OnFixedStep() {
    if (!crowd_)
        return;
    crowd_->Update(world_.time().fixedDeltaTime);
    FollowMovedAgents();
    crowd_->ClearMovedSlots();
}

void NavigationWorld::FollowMovedAgents() {
    // Agents the crowd did not move stand where their objects were put: only the moved follow (in
    // any order: each object follows its own agent). Agents and transforms lie scattered over the
    // heap; asking for those a few agents ahead overlaps the waits for memory.
    constexpr std::size_t kLookAhead = 4;
    const std::vector<int>& moved = crowd_->MovedSlots();
    for (std::size_t i = 0; i < moved.size(); ++i) {
        if (i + kLookAhead < moved.size()) {
            const Follower& ahead = followerBySlot_[static_cast<std::size_t>(moved[i + kLookAhead])];
            __builtin_prefetch(ahead.agent);
            __builtin_prefetch(ahead.transform);
        }
        const Follower& follower = followerBySlot_[static_cast<std::size_t>(moved[i])];
        if (follower.agent != nullptr)
            follower.agent->FollowAgent(*follower.transform);
    }
}

}  // namespace orc
