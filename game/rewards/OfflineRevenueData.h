#pragma once

#include <map>
#include <vector>

#include "game/core/Enums.h"
#include "game/items/ItemInstance.h"

namespace orc::game {

// What the kingdom earned while the player was away. Not saved: it lives in the offline revenue
// window until the player collects it, and is lost when the window is closed without collecting.
struct OfflineRevenueData {
    // Only kinds with an amount above zero; crystals are never earned offline.
    std::map<Enums::ResourceType, int> resourcesEarned;
    // Only unit types with a building standing and an amount above zero.
    std::map<Enums::UnitNames, int> unitsXPGained;
    std::vector<ItemInstance> itemsReceived;

    bool IsEmpty() const { return resourcesEarned.empty() && unitsXPGained.empty() && itemsReceived.empty(); }
};

}  // namespace orc::game
