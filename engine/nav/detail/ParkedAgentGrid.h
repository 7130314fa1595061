#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

namespace orc::nav_detail {

// A bucket grid over the ground plane, rebuilt whenever it is needed, that finds the agents near a
// walker. Items are small integers (slot indices); positions outside the bounds fall into the
// border cells.
class ParkedAgentGrid {
public:
    void Reset(float minX, float minZ, float maxX, float maxZ, float cellSize);

    void Begin();
    void Add(int item, float x, float z);
    void Finish();
    bool Empty() const { return sorted_.empty(); }

    // Calls `visit(item)` for every item in the cells touched by the square of half size `reach`
    // around (x, z); the caller checks actual distances.
    template <typename Visit>
    void ForEachNear(float x, float z, float reach, Visit&& visit) const {
        if (sorted_.empty()) {
            return;
        }
        const int x0 = Column(x - reach), x1 = Column(x + reach);
        const int z0 = Row(z - reach), z1 = Row(z + reach);
        // A row's cells are adjacent in the sorted items: one run per row.
        for (int row = z0; row <= z1; ++row) {
            const int end = cellStart_[row * columns_ + x1 + 1];
            for (int i = cellStart_[row * columns_ + x0]; i < end; ++i) {
                visit(sorted_[i]);
            }
        }
    }

private:
    struct Entry {
        int item;
        int cell;
    };
    int Column(float x) const {
        return std::clamp(static_cast<int>(std::floor((x - minX_) * inverseCell_)), 0, columns_ - 1);
    }
    int Row(float z) const {
        return std::clamp(static_cast<int>(std::floor((z - minZ_) * inverseCell_)), 0, rows_ - 1);
    }

    float minX_ = 0.0f;
    float minZ_ = 0.0f;
    float inverseCell_ = 1.0f;
    int columns_ = 1;
    int rows_ = 1;
    std::vector<Entry> staged_;
    std::vector<int> cellStart_;
    std::vector<int> sorted_;
};

}  // namespace orc::nav_detail
