/*
 * Stops the world's clock by setting its time scale to zero for the first holder and restores the
 * saved scale when the last holder leaves.
 */
#include "game/core/GameClockHolds.h"

#include <algorithm>

#include "engine/core/World.h"

namespace orc::game {

void GameClockHolds::Hold(const void* holder) {
    if (std::ranges::find(holders_, holder) != holders_.end())
        return;
    // Only the first holder saves the scale; a second would save the zero already set.
    if (holders_.empty())
        scaleBeforeHold_ = world_.time().timeScale;
    holders_.push_back(holder);
    world_.time().timeScale = 0.0f;
}

void GameClockHolds::Release(const void* holder) {
    const auto held = std::ranges::find(holders_, holder);
    if (held == holders_.end())
        return;
    holders_.erase(held);
    if (holders_.empty())
        world_.time().timeScale = scaleBeforeHold_;
}

}  // namespace orc::game
