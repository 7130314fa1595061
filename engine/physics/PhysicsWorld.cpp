/*
 * Answers sphere and ray queries over the registered colliders. Each collider owns a slot in
 * proxies_ with its cached world shape, and the slot's id is filed both in the spatial grid and in
 * the list of its layer. Moves are not reported here: a query first has Synchronize place the
 * moved colliders of the asked layers again, then visits the grid, tests the cached shapes and
 * filters with Counts. Ties and overlaps are ordered by serial. Queries update the grid, the
 * cached shapes and shared scratch lists, so they must not run concurrently.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace orc {
namespace {

bool IsFinite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Rays with a broken origin or no direction meet nothing.
bool Usable(const Ray& ray) {
    return IsFinite(ray.origin) && IsFinite(ray.direction) && ray.direction.SqrLength() > 1e-12f;
}

// A direction set by hand may not be unit length; distances must still be world distances.
Ray UnitLength(const Ray& ray) {
    if (std::fabs(ray.direction.SqrLength() - 1.0f) < 1e-6f)
        return ray;
    return Ray(ray.origin, ray.direction);
}

// Walks up to the root because moving a parent moves the collider too, while the newer stamp may
// sit only on that parent.
bool MovedSince(const Transform& transform, std::uint64_t stamp) {
    for (const Transform* t = &transform; t != nullptr; t = t->Parent()) {
        if (t->PoseStamp() > stamp)
            return true;
    }
    return false;
}

}  // namespace

PhysicsWorld::PhysicsWorld(World& /*world*/) : grid_(kDefaultCellSize) {}

// Colliders may outlive the index; clearing their back pointer keeps their destructor from calling
// into it.
PhysicsWorld::~PhysicsWorld() {
    for (Proxy& p : proxies_) {
        if (p.collider != nullptr)
            p.collider->physics_ = nullptr;
    }
}

void PhysicsWorld::Add(Collider& collider) {
    if (collider.physics_ == this)
        return;
    // Freed slots are used again first, so ids stay dense but say nothing about age. That is what
    // the serial is for.
    std::uint32_t id;
    if (!freeIds_.empty()) {
        id = freeIds_.back();
        freeIds_.pop_back();
    } else {
        id = static_cast<std::uint32_t>(proxies_.size());
        proxies_.emplace_back();
    }
    Proxy& p = proxies_[id];
    p.collider = &collider;
    p.transform = &collider.transform();
    // Grows with every registration, so a collider that is disabled and enabled again counts as
    // the newest.
    p.serial = nextSerial_++;
    collider.physics_ = this;
    collider.proxy_ = id;
    ListUnderLayer(id, collider.gameObject().Layer());
    Place(id);
}

void PhysicsWorld::Remove(Collider& collider) {
    if (collider.physics_ != this)
        return;
    const std::uint32_t id = collider.proxy_;
    grid_.Remove(id);
    // Must come before the slot is reset, as it reads the layer and list position stored there.
    UnlistFromLayer(id);
    // A null collider marks the slot as free; the loops over all proxies skip it.
    proxies_[id] = Proxy{};
    freeIds_.push_back(id);
    collider.physics_ = nullptr;
    collider.proxy_ = 0;
}

void PhysicsWorld::Refresh(Collider& collider) {
    if (collider.physics_ == this)
        Place(collider.proxy_);
}

void PhysicsWorld::Relayer(Collider& collider) {
    if (collider.physics_ != this)
        return;
    const std::uint32_t id = collider.proxy_;
    const int layer = collider.gameObject().Layer();
    if (proxies_[id].layer == layer)
        return;
    // Unlist first: listing under the new layer overwrites the layer and slot that unlisting
    // needs.
    UnlistFromLayer(id);
    ListUnderLayer(id, layer);
    // Its old layer may not have been brought up to date since it last moved, its new one may.
    Place(id);
}

// The layer is used directly as an array index, so it must lie within the range of layerProxies_.
void PhysicsWorld::ListUnderLayer(std::uint32_t id, int layer) {
    auto& list = layerProxies_[static_cast<std::size_t>(layer)];
    proxies_[id].layer = layer;
    proxies_[id].layerSlot = static_cast<std::uint32_t>(list.size());
    list.push_back(id);
}

// Removes in constant time by moving the last id into the gap: taking 4 out of [4, 7, 9] leaves
// [9, 7], and 9 now records slot 0. If the id is itself the last one, it overwrites itself and is
// then popped. List order is not kept.
void PhysicsWorld::UnlistFromLayer(std::uint32_t id) {
    const Proxy& p = proxies_[id];
    auto& list = layerProxies_[static_cast<std::size_t>(p.layer)];
    const std::uint32_t last = list.back();
    list[p.layerSlot] = last;
    proxies_[last].layerSlot = p.layerSlot;
    list.pop_back();
}

// Recomputes the cached shape and files its bounds in the grid. The stamp records the pose clock
// at that moment, so MovedSince reports only poses stamped later.
void PhysicsWorld::Place(std::uint32_t id) {
    Proxy& p = proxies_[id];
    p.shape = p.collider->ComputeWorldShape(*p.transform);
    p.stamp = Transform::PoseClock();
    grid_.Update(id, p.shape.Bounds());
}

void PhysicsWorld::Synchronize(std::uint32_t layerMask) {
    const std::uint64_t clock = Transform::PoseClock();
    // The pass reads one stamp from every listed collider's transform, then the pose and the
    // collider of those that moved; colliders and transforms lie scattered over the heap. Asking
    // for them a few colliders ahead overlaps the waits for memory instead of taking them one after
    // the other (they were most of the pass's time with a marching army).
    constexpr std::size_t kLookAhead = 8;
    for (int layer = 0; layer < kLayerCount; ++layer) {
        auto& synced = layerSyncedClock_[static_cast<std::size_t>(layer)];
        // An unchanged clock means that no pose has changed since this layer's last pass. Layers
        // outside the mask keep their old clock and catch up when a query asks for them.
        if (!LayerMask::Contains(layerMask, layer) || synced == clock)
            continue;
        synced = clock;
        const auto& ids = layerProxies_[static_cast<std::size_t>(layer)];
        // Moved ids are gathered first and placed in a second loop, which lets each loop prefetch
        // just the memory it is about to read.
        moved_.clear();
        const std::size_t count = ids.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (i + kLookAhead < count)
                __builtin_prefetch(proxies_[ids[i + kLookAhead]].transform);
            const Proxy& p = proxies_[ids[i]];
            if (MovedSince(*p.transform, p.stamp))
                moved_.push_back(ids[i]);
        }
        for (std::size_t i = 0; i < moved_.size(); ++i) {
            if (i + kLookAhead < moved_.size()) {
                const Proxy& ahead = proxies_[moved_[i + kLookAhead]];
                __builtin_prefetch(ahead.collider);
                // The local pose lies past the stamp, on the transform's next cache line.
                __builtin_prefetch(reinterpret_cast<const char*>(ahead.transform) + 64);
            }
            Place(moved_[i]);
        }
    }
}

void PhysicsWorld::SetCellSize(float metres) {
    // The negated comparison also turns away NaN; a refused size leaves the grid as it was.
    if (!(metres > 1e-3f) || !std::isfinite(metres))
        return;
    // The new grid starts empty, so every live collider has to be filed again.
    grid_ = SpatialGrid(metres);
    for (std::uint32_t id = 0; id < proxies_.size(); ++id) {
        if (proxies_[id].collider != nullptr)
            Place(id);
    }
}

// Destruction can be requested while a collider is still registered, so results leave such
// colliders out. The layer is read from the object itself, not from the slot.
bool PhysicsWorld::Counts(const Proxy& p, std::uint32_t layerMask) const {
    const Collider& c = *p.collider;
    const GameObject& o = c.gameObject();
    return !c.IsDestroyRequested() && !o.IsDestroyRequested() && LayerMask::Contains(layerMask, o.Layer());
}

void PhysicsWorld::SortFoundBySerial() {
    std::sort(found_.begin(), found_.end(),
              [this](std::uint32_t a, std::uint32_t b) { return proxies_[a].serial < proxies_[b].serial; });
}

// Leaves the matching ids in found_, oldest registration first; the next overlap query overwrites
// them. A radius of 0 is accepted, a negative or NaN one finds nothing.
void PhysicsWorld::CollectSphere(Vec3 centre, float radius, std::uint32_t layerMask) {
    found_.clear();
    if (!IsFinite(centre) || !(radius >= 0.0f) || !std::isfinite(radius) || layerMask == 0)
        return;
    Synchronize(layerMask);
    grid_.VisitArea(Aabb::Around(centre, {radius, radius, radius}), [&](std::uint32_t id) {
        const Proxy& p = proxies_[id];
        // The grid holds colliders of all layers, and those outside the mask may still have
        // outdated shapes; Counts drops them.
        if (p.shape.OverlapsSphere(centre, radius) && Counts(p, layerMask))
            found_.push_back(id);
    });
    SortFoundBySerial();
}

int PhysicsWorld::OverlapSphere(Vec3 centre, float radius, std::uint32_t layerMask, Collider** buffer,
                                int bufferSize) {
    if (buffer == nullptr || bufferSize <= 0)
        return 0;
    CollectSphere(centre, radius, layerMask);
    // When the buffer is too small, the oldest colliders are the ones kept, and the result is the
    // number written, not the number found.
    const int count = std::min(bufferSize, static_cast<int>(found_.size()));
    for (int i = 0; i < count; ++i)
        buffer[i] = proxies_[found_[static_cast<std::size_t>(i)]].collider;
    return count;
}

int PhysicsWorld::OverlapSphere(Vec3 centre, float radius, std::uint32_t layerMask,
                                std::span<Collider*> buffer) {
    // Capped before narrowing, since a larger size would not fit the int parameter.
    const auto size = static_cast<int>(std::min<std::size_t>(buffer.size(), std::numeric_limits<int>::max()));
    return OverlapSphere(centre, radius, layerMask, buffer.data(), size);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vec3 centre, float radius, std::uint32_t layerMask) {
    CollectSphere(centre, radius, layerMask);
    std::vector<Collider*> out;
    out.reserve(found_.size());
    for (std::uint32_t id : found_)
        out.push_back(proxies_[id].collider);
    return out;
}

// Finds the nearest hit; on a miss, hit keeps what the caller had in it.
bool PhysicsWorld::Raycast(const Ray& given, float maxDistance, std::uint32_t layerMask, RaycastHit& hit) {
    if (!(maxDistance >= 0.0f) || layerMask == 0 || !Usable(given))
        return false;
    const Ray ray = UnitLength(given);
    Synchronize(layerMask);
    float reach = maxDistance;
    const Proxy* best = nullptr;
    RaycastHit bestHit;
    grid_.VisitAlongRay(ray, reach, [&](std::uint32_t id) {
        const Proxy& p = proxies_[id];
        float distance = 0;
        Vec3 normal{};
        if (!p.shape.Raycast(ray, reach, distance, normal) || !Counts(p, layerMask))
            return;
        // Equal distances go to the older collider, as overlaps do.
        if (best != nullptr && distance == bestHit.distance && p.serial > best->serial)
            return;
        best = &p;
        bestHit = {ray.GetPoint(distance), normal, distance, p.collider};
        // Later shapes are tested only as far as the best hit so far. With hits at 8, 5 and 6 in
        // visiting order, reach drops to 8, then 5, and the one at 6 is rejected.
        reach = distance;
    });
    if (best == nullptr)
        return false;
    hit = bestHit;
    return true;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask) {
    RaycastHit hit;
    if (!Raycast(ray, maxDistance, layerMask, hit))
        return std::nullopt;
    return hit;
}

// Collects every hit within maxDistance, nearest first. Unlike the single raycast it never
// shortens the reach.
std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& given, float maxDistance,
                                                 std::uint32_t layerMask) {
    std::vector<RaycastHit> hits;
    if (!(maxDistance >= 0.0f) || layerMask == 0 || !Usable(given))
        return hits;
    const Ray ray = UnitLength(given);
    Synchronize(layerMask);
    // Runs parallel to hits, because a RaycastHit carries no serial for breaking ties.
    std::vector<std::uint64_t> serials;
    grid_.VisitAlongRay(ray, maxDistance, [&](std::uint32_t id) {
        const Proxy& p = proxies_[id];
        float distance = 0;
        Vec3 normal{};
        if (!p.shape.Raycast(ray, maxDistance, distance, normal) || !Counts(p, layerMask))
            return;
        hits.push_back({ray.GetPoint(distance), normal, distance, p.collider});
        serials.push_back(p.serial);
    });
    // Sorting indices keeps the two lists in step: distances 5, 2, 5 with serials 9, 4, 3 give the
    // order 1, 2, 0.
    std::vector<std::size_t> order(hits.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return hits[a].distance != hits[b].distance ? hits[a].distance < hits[b].distance
                                                    : serials[a] < serials[b];
    });
    std::vector<RaycastHit> sorted;
    sorted.reserve(hits.size());
    for (std::size_t i : order)
        sorted.push_back(hits[i]);
    return sorted;
}

}  // namespace orc
