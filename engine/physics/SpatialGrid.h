#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/physics/Ray.h"
#include "engine/physics/WorldShape.h"

namespace orc {

// Items (small integer ids) binned into the square cells of a grid on the ground plane (x, z)
// that their bounds cover; height is ignored, so a cell is a column. An area query visits only
// the cells under the area; a ray walks the cells it crosses, nearest first. An item too large
// for the grid (a terrain) sits in a short list that every query visits.
class SpatialGrid {
public:
    explicit SpatialGrid(float cellSize);

    float CellSize() const { return cellSize_; }
    std::size_t Count() const { return count_; }

    // An id is inserted once; Update re-bins it only when the cells it covers change. Items with
    // non-finite bounds are kept but never visited.
    void Insert(std::uint32_t id, const Aabb& bounds);
    void Update(std::uint32_t id, const Aabb& bounds);
    void Remove(std::uint32_t id);
    void Clear();

    // Calls visit(id) once for every item whose cells lie under the area's x/z extent.
    template <typename Visit>
    void VisitArea(const Aabb& area, Visit&& visit);

    // Calls visit(id) once for every item in the cells the ray crosses, nearest cell first. The
    // walk stops at the first cell that starts beyond `reach`, which the caller may shorten as it
    // finds hits (it is read again before every cell).
    template <typename Visit>
    void VisitAlongRay(const Ray& ray, const float& reach, Visit&& visit);

    // How many items are too large for the cells (diagnostics and tests).
    std::size_t OversizeCount() const { return oversize_.size(); }

private:
    // Beyond this many cells an item is oversize: visiting it always is cheaper than filing it.
    static constexpr long kMaxCellsPerItem = 256;
    static constexpr int kCellLimit = 1 << 20;

    struct CellRange {
        int x0 = 0, z0 = 0, x1 = -1, z1 = -1;
        bool operator==(const CellRange&) const = default;
        long CellCount() const { return static_cast<long>(x1 - x0 + 1) * static_cast<long>(z1 - z0 + 1); }
    };
    enum class Placement : std::uint8_t { Absent, Unindexed, Cells, Oversize };
    struct Item {
        CellRange range;
        Placement placement = Placement::Absent;
        std::uint32_t mark = 0;
    };

    static std::uint64_t Key(int x, int z) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) |
               static_cast<std::uint32_t>(z);
    }
    // Callers pass finite values only; far-away ones are held to the grid's edge cells.
    int CellIndex(float v) const {
        constexpr auto kLimit = static_cast<float>(kCellLimit);
        return static_cast<int>(std::clamp(std::floor(v * inverseCell_), -kLimit, kLimit));
    }
    CellRange RangeOf(const Aabb& bounds) const {
        return {CellIndex(bounds.min.x), CellIndex(bounds.min.z), CellIndex(bounds.max.x),
                CellIndex(bounds.max.z)};
    }
    void Place(std::uint32_t id, const Aabb& bounds);
    void Unplace(std::uint32_t id);
    void NextMark();
    template <typename Visit>
    void VisitOnce(std::uint32_t id, Visit& visit) {
        Item& item = items_[id];
        if (item.mark == mark_)
            return;
        item.mark = mark_;
        visit(id);
    }
    template <typename Visit>
    void VisitCell(int x, int z, Visit& visit) {
        const auto it = cells_.find(Key(x, z));
        if (it == cells_.end())
            return;
        for (std::uint32_t id : it->second)
            VisitOnce(id, visit);
    }

    float cellSize_;
    float inverseCell_;
    std::vector<Item> items_;  // by id
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> cells_;
    std::vector<std::uint32_t> oversize_;
    CellRange occupied_;  // grows only; reset when the grid empties
    std::size_t count_ = 0;
    std::uint32_t mark_ = 0;
};

template <typename Visit>
void SpatialGrid::VisitArea(const Aabb& area, Visit&& visit) {
    NextMark();
    for (std::uint32_t id : oversize_)
        VisitOnce(id, visit);
    if (occupied_.x1 < occupied_.x0 || !area.IsFinite())
        return;
    const CellRange wanted = RangeOf(area);
    const CellRange r{std::max(wanted.x0, occupied_.x0), std::max(wanted.z0, occupied_.z0),
                      std::min(wanted.x1, occupied_.x1), std::min(wanted.z1, occupied_.z1)};
    if (r.x1 < r.x0 || r.z1 < r.z0)
        return;
    if (r.CellCount() > static_cast<long>(cells_.size())) {
        // A huge area: walking the filled cells is cheaper than probing every empty one.
        for (const auto& [key, ids] : cells_) {
            const int x = static_cast<int>(static_cast<std::uint32_t>(key >> 32));
            const int z = static_cast<int>(static_cast<std::uint32_t>(key & 0xFFFFFFFFu));
            if (x < r.x0 || x > r.x1 || z < r.z0 || z > r.z1)
                continue;
            for (std::uint32_t id : ids)
                VisitOnce(id, visit);
        }
        return;
    }
    for (int x = r.x0; x <= r.x1; ++x) {
        for (int z = r.z0; z <= r.z1; ++z)
            VisitCell(x, z, visit);
    }
}

template <typename Visit>
void SpatialGrid::VisitAlongRay(const Ray& ray, const float& reach, Visit&& visit) {
    NextMark();
    for (std::uint32_t id : oversize_)
        VisitOnce(id, visit);
    if (occupied_.x1 < occupied_.x0 || !(reach >= 0.0f))
        return;

    // Clip the ray to the filled part of the grid, on x and z.
    const float origin[2] = {ray.origin.x, ray.origin.z};
    const float dir[2] = {ray.direction.x, ray.direction.z};
    const float lo[2] = {static_cast<float>(occupied_.x0) * cellSize_,
                         static_cast<float>(occupied_.z0) * cellSize_};
    const float hi[2] = {static_cast<float>(occupied_.x1 + 1) * cellSize_,
                         static_cast<float>(occupied_.z1 + 1) * cellSize_};
    float tStart = 0.0f;
    float tEnd = reach;
    for (int axis = 0; axis < 2; ++axis) {
        if (std::fabs(dir[axis]) < 1e-12f) {
            if (origin[axis] < lo[axis] || origin[axis] > hi[axis])
                return;
            continue;
        }
        float ta = (lo[axis] - origin[axis]) / dir[axis];
        float tb = (hi[axis] - origin[axis]) / dir[axis];
        if (ta > tb)
            std::swap(ta, tb);
        tStart = std::max(tStart, ta);
        tEnd = std::min(tEnd, tb);
    }
    if (!(tStart <= tEnd) || !std::isfinite(tStart))
        return;

    const Vec3 start = ray.GetPoint(tStart);
    if (!std::isfinite(start.x) || !std::isfinite(start.z))
        return;
    int cx = std::clamp(CellIndex(start.x), occupied_.x0, occupied_.x1);
    int cz = std::clamp(CellIndex(start.z), occupied_.z0, occupied_.z1);
    const int stepX = dir[0] > 0 ? 1 : (dir[0] < 0 ? -1 : 0);
    const int stepZ = dir[1] > 0 ? 1 : (dir[1] < 0 ? -1 : 0);
    constexpr float kNever = std::numeric_limits<float>::infinity();
    auto firstCrossing = [&](int cell, int step, int axis) {
        if (step == 0)
            return kNever;
        const float boundary = static_cast<float>(cell + (step > 0 ? 1 : 0)) * cellSize_;
        return (boundary - origin[axis]) / dir[axis];
    };
    float nextX = firstCrossing(cx, stepX, 0);
    float nextZ = firstCrossing(cz, stepZ, 1);
    const float deltaX = stepX != 0 ? cellSize_ / std::fabs(dir[0]) : kNever;
    const float deltaZ = stepZ != 0 ? cellSize_ / std::fabs(dir[1]) : kNever;
    float cellEnter = tStart;
    while (cellEnter <= reach) {
        VisitCell(cx, cz, visit);
        if (stepX == 0 && stepZ == 0)
            break;
        if (nextX < nextZ) {
            cx += stepX;
            cellEnter = nextX;
            nextX += deltaX;
        } else {
            cz += stepZ;
            cellEnter = nextZ;
            nextZ += deltaZ;
        }
        if (cx < occupied_.x0 || cx > occupied_.x1 || cz < occupied_.z0 || cz > occupied_.z1)
            break;
        if (cellEnter > tEnd)
            break;
    }
}

}  // namespace orc
