#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/core/fwd.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/SpatialGrid.h"
#include "engine/physics/WorldShape.h"

namespace orc {

class Collider;

// The World's physics queries over its enabled colliders: `world.System<PhysicsWorld>()`.
//
// Every query sees the colliders where they stand at the moment it is asked. The index keeps
// each collider's world shape binned in a ground-plane grid and brings itself up to date at the
// start of a query, and only when some transform has changed since it last looked
// (Transform::PoseClock()); it then re-places just the colliders whose transform chain carries a
// newer stamp, and re-bins only those that crossed into other cells. So a frame in which soldiers
// walk pays one pass over the colliders at its first query, and every other query costs what lies
// near it. (Code that moves one object, queries, moves another and queries again pays the pass
// each time; move in a batch, then query.) Enabling, disabling and resizing a collider updates the
// index at once.
//
// The pass covers only the layers the query's mask names: the colliders are listed by layer, each
// layer brought up to date on its own, so a query for the enemies' layer in a battle of thousands
// of marching soldiers re-places the enemies alone. A collider left behind on another layer cannot
// be found by that query, and is brought up to date by the first query that can find it. An
// object's change of layer moves its colliders to their new layer's list at once (re-placed then,
// since the new layer may already count as up to date).
//
// Results are ordered by when each collider was enabled (oldest first), whatever the grid's
// layout, so a buffer too small for every hit keeps the same ones on every run. Colliders whose
// component or object is being destroyed this frame are no longer found. Main thread only.
class PhysicsWorld : public WorldSystem {
public:
    static constexpr float kDefaultCellSize = 8.0f;
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Colliders on the mask's layers touching the sphere, written to buffer[0..count); returns
    // count, never more than bufferSize. Slots past the count are left as they were.
    int OverlapSphere(Vec3 centre, float radius, std::uint32_t layerMask, Collider** buffer, int bufferSize);
    int OverlapSphere(Vec3 centre, float radius, std::uint32_t layerMask, std::span<Collider*> buffer);
    // Every such collider.
    std::vector<Collider*> OverlapSphere(Vec3 centre, float radius,
                                         std::uint32_t layerMask = LayerMask::kEverything);

    // The nearest collider on the mask's layers that the ray enters within maxDistance. Colliders
    // the ray starts inside are not hit. On a miss `hit` is left as it was.
    bool Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask, RaycastHit& hit);
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kUnlimited,
                                      std::uint32_t layerMask = LayerMask::kEverything);
    // Every collider the ray enters within maxDistance, nearest first.
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kUnlimited,
                                       std::uint32_t layerMask = LayerMask::kEverything);

    // Side of a grid cell in metres; a change re-bins everything. Values of about the size of
    // the common query radius work best.
    void SetCellSize(float metres);
    float CellSize() const { return grid_.CellSize(); }
    int ColliderCount() const { return static_cast<int>(grid_.Count()); }
    // Brings the index up to date now, on every layer; queries do this by themselves for theirs.
    void Synchronize() { Synchronize(LayerMask::kEverything); }

private:
    friend class Collider;
    static constexpr int kLayerCount = 32;
    struct Proxy {
        Collider* collider = nullptr;
        Transform* transform = nullptr;
        std::uint64_t serial = 0;
        std::uint64_t stamp = 0;  // pose clock when `shape` was computed
        WorldShape shape;
        int layer = 0;                // the layer list holding this proxy: its object's layer
        std::uint32_t layerSlot = 0;  // its place in that list
    };

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Refresh(Collider& collider);
    // The collider's object changed layer.
    void Relayer(Collider& collider);
    void Place(std::uint32_t id);
    void ListUnderLayer(std::uint32_t id, int layer);
    void UnlistFromLayer(std::uint32_t id);
    // Re-places the moved colliders of the mask's layers.
    void Synchronize(std::uint32_t layerMask);
    bool Counts(const Proxy& proxy, std::uint32_t layerMask) const;
    // Fills found_ with the matching proxies in enabling order.
    void CollectSphere(Vec3 centre, float radius, std::uint32_t layerMask);
    void SortFoundBySerial();

    std::vector<Proxy> proxies_;
    std::vector<std::uint32_t> freeIds_;
    SpatialGrid grid_;
    // Each layer's colliders, and the pose clock its list was last brought up to date at.
    std::array<std::vector<std::uint32_t>, kLayerCount> layerProxies_;
    std::array<std::uint64_t, kLayerCount> layerSyncedClock_{};
    std::uint64_t nextSerial_ = 1;
    std::vector<std::uint32_t> found_;  // scratch, kept to avoid allocating per query
    std::vector<std::uint32_t> moved_;  // scratch for Synchronize
};

}  // namespace orc
