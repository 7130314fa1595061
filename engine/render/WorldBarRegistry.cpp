/*
 * Keeps an unordered list of bars in which each bar stores its own index, so adding and removing
 * need no search.
 */
#include "engine/render/WorldBarRegistry.h"

#include "engine/render/WorldBar.h"

namespace orc {

void WorldBarRegistry::Add(WorldBar& bar) {
    if (bar.listIndex_ != WorldBar::kUnlisted)
        return;
    bar.listIndex_ = bars_.size();
    bars_.push_back(&bar);
}

void WorldBarRegistry::Remove(WorldBar& bar) {
    const std::size_t index = bar.listIndex_;
    if (index == WorldBar::kUnlisted || index >= bars_.size() || bars_[index] != &bar)
        return;
    // The last bar takes the leaving one's place.
    WorldBar* last = bars_.back();
    bars_[index] = last;
    last->listIndex_ = index;
    bars_.pop_back();
    // Must come last: when the bar is itself the last one, the line above the pop has just
    // rewritten its index.
    bar.listIndex_ = WorldBar::kUnlisted;
}

}  // namespace orc
