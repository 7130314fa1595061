#include "engine/nav/detail/ParkedAgentGrid.h"

namespace orc::nav_detail {

namespace {
// Keeps the cell table small on huge levels; the cells then just get coarser.
constexpr long long kMaxCells = 1 << 20;
}  // namespace

void ParkedAgentGrid::Reset(float minX, float minZ, float maxX, float maxZ, float cellSize) {
    float cell = std::max(cellSize, 0.01f);
    const float width = std::max(maxX - minX, cell);
    const float depth = std::max(maxZ - minZ, cell);
    while (static_cast<long long>(std::ceil(width / cell)) * static_cast<long long>(std::ceil(depth / cell)) >
           kMaxCells) {
        cell *= 2.0f;
    }
    minX_ = minX;
    minZ_ = minZ;
    inverseCell_ = 1.0f / cell;
    columns_ = std::max(1, static_cast<int>(std::ceil(width / cell)));
    rows_ = std::max(1, static_cast<int>(std::ceil(depth / cell)));
    cellStart_.assign(static_cast<std::size_t>(columns_) * rows_ + 1, 0);
    staged_.clear();
    sorted_.clear();
}

void ParkedAgentGrid::Begin() {
    staged_.clear();
    sorted_.clear();
}

void ParkedAgentGrid::Add(int item, float x, float z) {
    staged_.push_back({item, Row(z) * columns_ + Column(x)});
}

void ParkedAgentGrid::Finish() {
    // Counting sort: count per cell, turn the counts into range ends, then fill each range from its
    // end so that every entry of cellStart_ finishes as the start of its cell's range.
    const std::size_t cells = cellStart_.size() - 1;
    std::fill(cellStart_.begin(), cellStart_.end(), 0);
    for (const Entry& e : staged_) {
        ++cellStart_[e.cell];
    }
    for (std::size_t i = 1; i < cells; ++i) {
        cellStart_[i] += cellStart_[i - 1];
    }
    cellStart_[cells] = static_cast<int>(staged_.size());
    sorted_.resize(staged_.size());
    for (auto it = staged_.rbegin(); it != staged_.rend(); ++it) {
        sorted_[--cellStart_[it->cell]] = it->item;
    }
}

}  // namespace orc::nav_detail
