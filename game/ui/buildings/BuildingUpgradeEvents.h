#pragma once

#include <string_view>

#include "game/core/Enums.h"

namespace orc::game {

// What the upgrade panel reports after a level was added: the statistic's own event with the
// building type, then the button click ("upgrade_building", or "upgrade_building_for_ad" when
// an advertisement paid for it).
struct BuildingUpgradeEvents {
    // "strength_upgraded", "health_upgraded", "spawn_time_upgraded",
    // "gold_generation_amount_upgraded", "gold_generation_time_upgraded", each with the suffix
    // "_for_ad" when granted for an advertisement.
    static std::string_view EventName(Enums::BuildingUpgradeType upgradeType, bool upgradeForAd);
    static void SendBuildingUpgradedEvent(Enums::BuildingUpgradeType upgradeType,
                                          Enums::BuildingType buildingType, bool upgradeForAd);
};

}  // namespace orc::game
