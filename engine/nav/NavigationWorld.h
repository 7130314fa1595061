#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Signal.h"
#include "engine/core/WorldSystem.h"
#include "engine/core/fwd.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshBuildTask.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/nav/NavMeshInput.h"

namespace orc {

class GameObject;
class NavMeshAgent;

// The World's navigation: one mesh and the crowd of agents walking on it,
// `world.System<NavigationWorld>()`. A level builds it when it starts, from its walkable ground and
// obstacle footprints; building again replaces the mesh and puts every enabled agent back on the new
// one where it stands. The crowd advances on every fixed step, after the components' FixedUpdate,
// and each agent's object is then moved to where its agent stands.
class NavigationWorld : public WorldSystem {
public:
    explicit NavigationWorld(World& world);
    ~NavigationWorld() override;
    NavigationWorld(const NavigationWorld&) = delete;
    NavigationWorld& operator=(const NavigationWorld&) = delete;

    // False, with the reason in LastError() (also logged), when the mesh or the crowd cannot be made;
    // the previous mesh is then kept. A mesh prepared for exactly this input and these settings is
    // taken (waiting for it if need be) instead of building again.
    bool Build(const NavMeshInput& input, const NavMeshBuildSettings& meshSettings = {},
               const NavCrowdSettings& crowdSettings = {});
    // Ground and obstacles of the active NavGround / NavObstacle components under `root` (with
    // `includeInactive`, of all of them, as they will be once `root` is woken).
    static NavMeshInput CollectInput(const GameObject& root, bool includeInactive = false);
    bool BuildFrom(const GameObject& root, const NavMeshBuildSettings& meshSettings = {},
                   const NavCrowdSettings& crowdSettings = {});
    // Keeps built meshes in `folder` and takes a level's mesh from there when its input was built
    // before (see NavMeshCache); an empty path builds every time, as without a folder.
    void SetMeshCacheFolder(const std::filesystem::path& folder);
    const NavMeshCache* MeshCache() const { return cache_.get(); }
    // Drops mesh and crowd, and any prepared mesh; agents stay off the mesh until the next build.
    void Clear();

    // Starts building the mesh for a level about to start on a worker thread (from the cache folder
    // when it keeps it), replacing any earlier preparation. Nothing changes until a Build with the
    // same input and settings takes it; a Build with any other drops it and builds as usual.
    void Prepare(NavMeshInput input, const NavMeshBuildSettings& meshSettings = {});
    bool IsPreparing() const { return prepared_ != nullptr; }
    // How far the prepared mesh has got, 0 to 1; 1 when it is ready or nothing is being prepared.
    float PreparationProgress() const { return prepared_ ? prepared_->Progress() : 1.0f; }
    // Blocks until the prepared mesh is ready; at once when nothing is being prepared.
    void WaitForPreparation() {
        if (prepared_)
            prepared_->Wait();
    }

    bool HasMesh() const { return mesh_ != nullptr; }
    NavMesh* Mesh() const { return mesh_.get(); }
    NavCrowd* Crowd() const { return crowd_.get(); }
    // The packed tile the mesh was set up from (as the cache keeps it): equal tiles, equal meshes.
    const std::vector<unsigned char>& MeshTile() const { return meshTile_; }
    const std::string& LastError() const { return lastError_; }
    int AgentCount() const { return static_cast<int>(agents_.size()); }

    void OnFixedStep() override;

private:
    friend class NavMeshAgent;
    void Attach(NavMeshAgent& agent);
    void Detach(NavMeshAgent& agent);
    void NoteSlot(NavMeshAgent& agent);
    NavMeshBuildResult BuildMesh(const NavMeshInput& input, const NavMeshBuildSettings& meshSettings);

    World& world_;
    std::unique_ptr<NavMesh> mesh_;
    std::unique_ptr<NavCrowd> crowd_;
    std::vector<unsigned char> meshTile_;
    std::unique_ptr<NavMeshCache> cache_;
    // Joined when dropped: when taken, replaced or cleared, and when the World shuts down or goes.
    std::unique_ptr<NavMeshBuildTask> prepared_;
    ScopedConnection shutdown_;
    std::vector<NavMeshAgent*> agents_;  // the enabled agents
    // The enabled agents on the mesh by crowd slot, with their objects' transforms: after a step only
    // those the crowd moved follow. The transform is kept beside the agent because reaching it
    // through the agent's object costs two more waits for memory per agent on a marching army;
    // an agent's transform is that of its object for the component's whole life.
    struct Follower {
        NavMeshAgent* agent = nullptr;
        Transform* transform = nullptr;
    };
    void FollowMovedAgents();
    std::vector<Follower> followerBySlot_;
    std::string lastError_;
};

}  // namespace orc
