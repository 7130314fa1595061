/*
 * Files ids under the ground-plane cells their bounds cover, so the queries in the header can look
 * at nearby ids only. Insert and Update defer to each other according to whether the id is
 * present, and both file through Place. Unplace retraces the range stored in the item, so that
 * range must stay the one the id was filed under.
 */
#include "engine/physics/SpatialGrid.h"

#include <algorithm>

namespace orc {

// A size of 0.001 or less, or NaN, becomes 1, which keeps the inverse finite.
SpatialGrid::SpatialGrid(float cellSize)
    : cellSize_(cellSize > 1e-3f ? cellSize : 1.0f), inverseCell_(1.0f / cellSize_) {}

void SpatialGrid::Insert(std::uint32_t id, const Aabb& bounds) {
    if (id >= items_.size())
        items_.resize(static_cast<std::size_t>(id) + 1);
    if (items_[id].placement != Placement::Absent) {
        Update(id, bounds);
        return;
    }
    ++count_;
    Place(id, bounds);
}

void SpatialGrid::Update(std::uint32_t id, const Aabb& bounds) {
    if (id >= items_.size() || items_[id].placement == Placement::Absent) {
        Insert(id, bounds);
        return;
    }
    Item& item = items_[id];
    // With 8-unit cells, bounds moving from x 1..3 to 4..6 stay in cell 0, so nothing is refiled.
    // Oversize items take the full path below.
    if (item.placement == Placement::Cells && bounds.IsFinite() && RangeOf(bounds) == item.range)
        return;
    Unplace(id);
    Place(id, bounds);
}

void SpatialGrid::Remove(std::uint32_t id) {
    if (id >= items_.size() || items_[id].placement == Placement::Absent)
        return;
    Unplace(id);
    items_[id].placement = Placement::Absent;
    if (--count_ == 0) {
        // Nothing left: let the filled region start over, so a grid that once held a far-away
        // object does not keep ray walks long forever.
        cells_.clear();
        occupied_ = {};
    }
}

void SpatialGrid::Clear() {
    items_.clear();
    cells_.clear();
    oversize_.clear();
    occupied_ = {};
    count_ = 0;
}

void SpatialGrid::Place(std::uint32_t id, const Aabb& bounds) {
    Item& item = items_[id];
    if (!bounds.IsFinite()) {
        item.placement = Placement::Unindexed;
        return;
    }
    const CellRange range = RangeOf(bounds);
    item.range = range;
    // 16 by 16 cells (256) are still filed; 17 by 16 (272) go to the oversize list.
    if (range.CellCount() > kMaxCellsPerItem) {
        item.placement = Placement::Oversize;
        oversize_.push_back(id);
        return;
    }
    item.placement = Placement::Cells;
    for (int x = range.x0; x <= range.x1; ++x) {
        for (int z = range.z0; z <= range.z1; ++z)
            cells_[Key(x, z)].push_back(id);
    }
    // An x1 below x0 marks the region as empty. Merging with that default would stretch an item at
    // cells 5..6 to 0..6.
    if (occupied_.x1 < occupied_.x0) {
        occupied_ = range;
    } else {
        occupied_ = {std::min(occupied_.x0, range.x0), std::min(occupied_.z0, range.z0),
                     std::max(occupied_.x1, range.x1), std::max(occupied_.z1, range.z1)};
    }
}

void SpatialGrid::Unplace(std::uint32_t id) {
    Item& item = items_[id];
    if (item.placement == Placement::Oversize) {
        const auto it = std::find(oversize_.begin(), oversize_.end(), id);
        if (it != oversize_.end()) {
            *it = oversize_.back();
            oversize_.pop_back();
        }
    } else if (item.placement == Placement::Cells) {
        for (int x = item.range.x0; x <= item.range.x1; ++x) {
            for (int z = item.range.z0; z <= item.range.z1; ++z) {
                const auto cell = cells_.find(Key(x, z));
                if (cell == cells_.end())
                    continue;
                auto& ids = cell->second;
                const auto it = std::find(ids.begin(), ids.end(), id);
                // Order within a cell doesn't matter, so the last id fills the gap and nothing
                // shifts.
                if (it != ids.end()) {
                    *it = ids.back();
                    ids.pop_back();
                }
            }
        }
    }
    item.placement = Placement::Unindexed;
}

void SpatialGrid::NextMark() {
    // Zero is skipped because new items start with mark 0 and would pass as already visited.
    if (++mark_ == 0) {
        // The counter wrapped: old marks could collide with new ones.
        for (Item& item : items_)
            item.mark = 0;
        mark_ = 1;
    }
}

}  // namespace orc
