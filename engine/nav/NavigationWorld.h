#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/core/fwd.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuildSettings.h"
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
    // the previous mesh is then kept.
    bool Build(const NavMeshInput& input, const NavMeshBuildSettings& meshSettings = {},
               const NavCrowdSettings& crowdSettings = {});
    // Ground and obstacles of the active NavGround / NavObstacle components under `root`.
    static NavMeshInput CollectInput(const GameObject& root);
    bool BuildFrom(const GameObject& root, const NavMeshBuildSettings& meshSettings = {},
                   const NavCrowdSettings& crowdSettings = {});
    // Keeps built meshes in `folder` and takes a level's mesh from there when its input was built
    // before (see NavMeshCache); an empty path builds every time, as without a folder.
    void SetMeshCacheFolder(const std::filesystem::path& folder);
    const NavMeshCache* MeshCache() const { return cache_.get(); }
    // Drops mesh and crowd; agents stay off the mesh until the next build.
    void Clear();

    bool HasMesh() const { return mesh_ != nullptr; }
    NavMesh* Mesh() const { return mesh_.get(); }
    NavCrowd* Crowd() const { return crowd_.get(); }
    const std::string& LastError() const { return lastError_; }
    int AgentCount() const { return static_cast<int>(agents_.size()); }

    void OnFixedStep() override;

private:
    friend class NavMeshAgent;
    void Attach(NavMeshAgent& agent);
    void Detach(NavMeshAgent& agent);
    void NoteSlot(NavMeshAgent& agent);

    World& world_;
    std::unique_ptr<NavMesh> mesh_;
    std::unique_ptr<NavCrowd> crowd_;
    std::unique_ptr<NavMeshCache> cache_;
    std::vector<NavMeshAgent*> agents_;  // the enabled agents
    // The enabled agents on the mesh by crowd slot: after a step only those the crowd moved follow.
    std::vector<NavMeshAgent*> agentBySlot_;
    std::string lastError_;
};

}  // namespace orc
