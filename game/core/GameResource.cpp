/*
 * Changes a resource's amount and notifies watchers after the new amount is stored, so a handler
 * already reads the current value. Adding and spending share one clamped sum, while setting
 * bypasses it.
 */
#include "game/core/GameResource.h"

#include <algorithm>
#include <limits>

namespace orc::game {

void GameResource::AddResource(int amount) {
    AddSaturated(amount);
    if (amount != 0) {
        OnResourceAmountChanged.Emit(*this);
    }
}

bool GameResource::SpendResource(int amount) {
    if (!HasEnoughResource(amount)) {
        return false;
    }
    // Negating in 64 bits keeps a spend of the most negative int well defined.
    const std::int64_t delta = -static_cast<std::int64_t>(amount);
    AddSaturated(delta);
    if (amount != 0) {
        OnResourceAmountChanged.Emit(*this);
    }
    return true;
}

bool GameResource::HasEnoughResource(int amount) const {
    return resourceAmount_ >= amount;
}

void GameResource::SetResourceAmount(int amount) {
    resourceAmount_ = amount;
    OnResourceAmountChanged.Emit(*this);
}

// The sum is formed in 64 bits because two ints can overflow one: 2147483647 plus 1 becomes
// 2147483648 and is clamped back to 2147483647.
void GameResource::AddSaturated(std::int64_t delta) {
    constexpr std::int64_t lowest = std::numeric_limits<int>::min();
    constexpr std::int64_t highest = std::numeric_limits<int>::max();
    resourceAmount_ = static_cast<int>(std::clamp(resourceAmount_ + delta, lowest, highest));
}

}  // namespace orc::game
